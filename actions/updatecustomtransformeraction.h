// Takes a custom transformer on the canvas to the latest version of its definition. "Re&load Latest
// Version" for an embedded definition that the catalogue has a newer file of: the workspace's copy is
// read again, once for all of its uses. "U&pgrade To Latest Version" for a linked definition with a
// newer version: the transformer (and, when the user says so, every other use of the same version)
// takes the newest version, keeping its values and the links of ports that remain. One undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;
class TLTransformerNode;

class UpdateCustomTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UpdateCustomTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);

    void onTriggered() override;

private:
    void reloadEmbedded();
    void upgradeLinked();

    TLTransformerNode* node_ = nullptr;
};
