// Two linked transformers ("A", an AttributeManager, into "B", a Sorter) on a shown canvas whose
// documents carry the canvas's change notifier, as the editor's controller gives them.
#pragma once

#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include <memory>

class ActionCanvasNotifierDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

struct LinkedActionCanvas
{
    LinkedActionCanvas()
    {
        a = doc.mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        link = doc.mainDocument()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~LinkedActionCanvas() { canvas.reset(); }
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* link = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};
