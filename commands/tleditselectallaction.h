// Edit > Select All: selects every object of the current canvas.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLEditSelectAllAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLEditSelectAllAction(QObject* parent);

    // Enabled exactly when the current tab is no start page.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
