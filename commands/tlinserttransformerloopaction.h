// Inserts a custom transformer's loop node ("Insert Transformer Loop...").
#pragma once

#include "commands/tlinserttransformerioaction.h"

class TLInsertTransformerLoopAction : public TLInsertTransformerIOAction
{
    Q_OBJECT

public:
    TLInsertTransformerLoopAction(QWidget* target, const QPointF& point, QObject* parent);
};
