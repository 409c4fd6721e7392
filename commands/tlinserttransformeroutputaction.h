// Inserts a custom transformer's output node ("Insert Transformer Output").
#pragma once

#include "commands/tlinserttransformerioaction.h"

class TLInsertTransformerOutputAction : public TLInsertTransformerIOAction
{
    Q_OBJECT

public:
    TLInsertTransformerOutputAction(QWidget* target, const QPointF& point, QObject* parent);
};
