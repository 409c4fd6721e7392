// File > Close: closes the current workspace through its controller (which asks to save changes).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileCloseAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileCloseAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
