/*
 * Wraps document calls with fixed defaults so that a test can build a graph by node and read it
 * back as text.
 */
#include "opsfixture.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tltransformernode.h"

#include <memory>

namespace opsfixture {

SelectionProbe* installProbe(TLDoc* doc)
{
    auto probe = std::make_unique<SelectionProbe>(doc);
    // Kept before the move, which empties `probe`; the document then owns the notifier, so the
    // pointer must not be deleted.
    SelectionProbe* result = probe.get();
    doc->setAppNotifier(std::move(probe));
    return result;
}

TLTransformerNode* node(TLDoc* doc, const QString& name, double x, int inputs, int outputs)
{
    return doc->addTransformer(QStringLiteral("AttributeManager"), name, QPointF(x, 0), TLObject::INVALID_ID, inputs,
                               outputs);
}

TLFeatLink* link(TLDoc* doc, TLTransformerNode* from, TLTransformerNode* to)
{
    // Needs an output on `from` and an input on `to`, as first() must not be called on an empty
    // list.
    return doc->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id());
}

TLFeatPort* in(TLTransformerNode* node, int i)
{
    return node->inputs().at(i);
}

TLFeatPort* out(TLTransformerNode* node, int i)
{
    return node->outputs().at(i);
}

QStringList linkNames(TLDoc* doc)
{
    QStringList result;
    for (TLFeatLink* l : doc->featureLinks())
        result.append(l->fromPort()->parentNode()->name() + QLatin1Char('>') + l->toPort()->parentNode()->name());
    // Makes the result independent of link order; two links from A to B give "A>B" twice.
    result.sort();
    return result;
}

} // namespace opsfixture
