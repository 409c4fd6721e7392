/*
 * Gathers names from the FeatureWriter nodes that a network traversal hands to it, all into one
 * set, so a name shared by two writers is kept once.
 */
#include "parameters/tlfeaturewriterattributes.h"

#include "catalogue/featurewritertransformercfg.h"
#include "catalogue/transformercfg.h"
#include "wsmodel/tltransformernode.h"

bool TLFeatureWriterAttributes::visit(TLNetworkNode* node)
{
    auto* transformer = dynamic_cast<TLTransformerNode*>(node);
    const TransformerCfg* cfg = transformer ? transformer->transformerCfg() : nullptr;
    if (cfg && FeatureWriterTransformerCfg::isFeatureWriter(*cfg))
        for (const QString& name : FeatureWriterTransformerCfg(*cfg).allUserAttributes())
            attributes_.insert(name);
    return true;
}
