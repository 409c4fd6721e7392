// "Link" for an embedded custom transformer on the canvas whose name the catalogue also has as a
// linked definition: the transformer (and, when the user says so, every other use of the embedded
// definition) takes the linked definition instead, keeping its values and following the definition's
// ports, and the embedded copy goes once nothing uses it. One undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <memory>

class TLSubDoc;
class TLTransformerNode;
class TransformerCfg;

class LinkTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    LinkTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);
    ~LinkTransformerAction() override;

    void onTriggered() override;

private:
    TLTransformerNode* node_ = nullptr;
    // The linked counterpart; handed to the node when the link is made.
    std::unique_ptr<TransformerCfg> linked_;
};
