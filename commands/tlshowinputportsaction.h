// View > Show Transformer Input Ports: gives back the input port of every transformer that hides it.
// Transformers of this build never hide their input port, so the command stays hidden.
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
