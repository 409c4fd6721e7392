// A chain of `n` transformers ("T0", "T1", ... AttributeManagers, each linked to the next), shown on a
// canvas whose documents carry the canvas's change notifier, as the editor's controller gives them.
#pragma once

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QCoreApplication>

#include <memory>
#include <vector>

class ChainCanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

struct ChainCanvas
{
    explicit ChainCanvas(int n)
    {
        TLMainDoc* doc = superDoc.mainDocument();
        TLTransformerNode* previous = nullptr;
        for (int i = 0; i < n; ++i) {
            TLTransformerNode* node = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("T%1").arg(i),
                                                          QPointF((i % 100) * 200.0, (i / 100) * -150.0));
            if (previous)
                links.push_back(doc->addFeatureLink(previous->outputs().first()->id(), node->inputs().first()->id()));
            nodes.push_back(node);
            previous = node;
        }
        canvas = std::make_unique<TLCanvas>(doc);
        canvas->resize(1200, 800);
        canvas->show();
        QCoreApplication::processEvents();
    }
    ~ChainCanvas() { canvas.reset(); }
    TLSuperDocOperationStack& stack() { return superDoc.operationStack(); }

    ChainCanvasDelegate delegate;
    TLSuperDoc superDoc{&delegate};
    std::vector<TLTransformerNode*> nodes;
    std::vector<TLFeatLink*> links;
    std::unique_ptr<TLCanvas> canvas;
};
