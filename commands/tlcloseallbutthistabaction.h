// "Close Other Tabs": closes every tab but one, leaving the primary document's canvas open; the hidden
// custom-transformer tabs are one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCloseAllButThisTabAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLCloseAllButThisTabAction(int tabIndex, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    int index_;
};
