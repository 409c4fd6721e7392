// "Paste User Parameter": pastes the user parameters on the clipboard into a group (top level when
// the group is empty), as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class PasteGlobalParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    PasteGlobalParameterAction(TLDoc* doc, const QString& group, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QString group_;
};
