// View > Show Transformer Input Ports: gives back, as one undo step, the input port of every transformer
// of the workspace that hides it. Shown only while some transformer hides its input port.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLShowInputPortsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLShowInputPortsAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
