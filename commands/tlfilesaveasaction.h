// File > Save As: saves the active workspace under a new name.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileSaveAsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileSaveAsAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
