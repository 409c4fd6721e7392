// "Embed" for a linked custom transformer on the canvas: its definition is copied into the workspace as
// a custom transformer of its own, and the transformer (and, when the user says so, every other use of
// the same version of the definition) uses that copy, keeping its name, links and values. One undoable
// step; nothing is recorded when the definition cannot be copied.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;
class TLSubDoc;
class TLTransformerNode;

class EmbedTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EmbedTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);

    void onTriggered() override;

    // Switches one transformer to the embedded definition `sub` inside the caller's step: its ports
    // follow the definition's input and output nodes, and its values (with the user-parameter
    // references they hold) stay.
    static void embedInstance(TLTransformerNode* node, TLSubDoc* sub);

private:
    TLTransformerNode* node_ = nullptr;
};
