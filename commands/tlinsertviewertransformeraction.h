// Inserts an Inspector (newest version) at a point, connected to the canvas selection.
#pragma once

#include "commands/tlinserttransformeraction.h"

class TLInsertViewerTransformerAction : public TLInsertTransformerAction
{
    Q_OBJECT

public:
    TLInsertViewerTransformerAction(QWidget* target, const QPointF& point, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
