// Closes one tab of the current tab view: the tab at its index, or the current tab for index -1.
// Closing is the view's (the start page goes at once, a custom transformer's tab is hidden as an
// undoable step, the main document's tab closes the workspace).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCloseTabAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLCloseTabAction(QObject* parent, int tabIndex);
    int tabIndex() const { return index_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    int index_;
};
