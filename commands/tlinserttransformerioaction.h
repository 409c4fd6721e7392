// Base of the custom-transformer input, output and loop insertion commands: offered (visible and
// enabled) only on the canvas of a custom transformer's document.
#pragma once

#include "commands/tlinsertnodeaction.h"

class TLInsertTransformerIOAction : public TLInsertNodeAction
{
    Q_OBJECT

public:
    // kind: 0 input, 1 output, 2 loop.
    TLInsertTransformerIOAction(const QString& iconKey, const QString& text, const QString& identifier, int kind,
                                QWidget* target, const QPointF& point, QObject* parent);

    int ioKind() const { return kind_; }
    void updateState() override;
    NodeInsertOperation* insertOp() override;

private:
    int kind_;
};
