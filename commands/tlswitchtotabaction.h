// Ctrl+1 ... Ctrl+9: makes tab n of the current tab view current; a number past the last tab does
// nothing. Records whether the start page is shown or left.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLSwitchToTabAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLSwitchToTabAction(int number, QObject* parent);
    int tabIndex() const { return index_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    int index_;
};
