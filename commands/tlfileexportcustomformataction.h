// File > Export As Custom Format: saves a workspace with readers and at most one writer as a custom format.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileExportCustomFormatAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileExportCustomFormatAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
