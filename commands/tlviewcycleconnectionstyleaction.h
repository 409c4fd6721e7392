// The key that switches the connection line style of the canvas to the next one (0, 1, 2, then 0
// again). It has no menu entry: the main window holds it for its shortcut.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLViewCycleConnectionStyleAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLViewCycleConnectionStyleAction(QObject* parent);

    // The style after `style`: 1 after 0, 2 after 1, 0 after anything else.
    static int nextStyle(int style);

public Q_SLOTS:
    void onTriggered() override;
};
