// "Show Changes": the change log of a transformer that can be upgraded, in the help viewer.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class ShowTransformerChangesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ShowTransformerChangesAction(TLDoc* doc, unsigned long long nodeId, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    unsigned long long nodeId_;
};
