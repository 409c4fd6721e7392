// "Duplicate" of user parameters: copies of them beside the originals as one undo step, then each copy
// opens in its editor in turn, until the user cancels one.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DuplicateGlobalParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DuplicateGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    QList<QString> names_;
};
