// "Set Creator Runtime Order..." of a transformer's menu and of the navigator's transformers folder: the
// document's creators, in two groups (those that run before the readers, and those that run after them),
// are put in a new order in a dialog; a changed order is one undoable step. Offered only when a group
// holds more than one creator: updateState() tells, run when the menu holding it opens.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class SetCreatorOrderAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    SetCreatorOrderAction(TLDoc* doc, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* doc_;
};
