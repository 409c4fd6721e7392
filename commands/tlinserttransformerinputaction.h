// Inserts a custom transformer's input node ("Insert Transformer Input").
#pragma once

#include "commands/tlinserttransformerioaction.h"

class TLInsertTransformerInputAction : public TLInsertTransformerIOAction
{
    Q_OBJECT

public:
    TLInsertTransformerInputAction(QWidget* target, const QPointF& point, QObject* parent);
};
