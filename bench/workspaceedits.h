#pragma once
// The edits the comparison benchmarks make to one side of a generated workspace.

#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <algorithm>

// Edits 1 % of the nodes: a quarter each added, deleted, parameter-edited, and an attribute added to
// writer feature types for the rest.
inline void editOnePercent(TLSuperDoc& sd, int nodes)
{
    TLMainDoc* main = sd.mainDocument();
    const int edits = std::max(4, nodes / 100);
    const QList<TLTransformerNode*> transformers = main->nonJunctionTransformerNodes();
    int t = 0;
    for (int i = 0; i < edits / 4; ++i)
        main->addTransformer(QStringLiteral("Tester"), QStringLiteral("Added%1").arg(i));
    for (int i = 0; i < edits / 4 && t < transformers.size(); ++i)
        main->deleteObject(transformers[t++]->id());
    for (int i = 0; i < edits / 4 && t < transformers.size(); ++i, ++t) {
        TLTransformerNode* node = transformers[t];
        const QStringList names = node->parameterNames();
        if (!names.isEmpty())
            node->setParameterValue(names.first(), QStringLiteral("edited %1").arg(i));
    }
    int added = 0;
    for (TLRecordNode* r : main->recordNodes()) {
        if (r->isSourceNode() || added >= edits - 3 * (edits / 4))
            continue;
        r->recordFeatureType()->addAttribute(
            zqw::AttributeDef{QStringLiteral("bench_extra"), QStringLiteral("zyv_int32"), {}, {}});
        ++added;
    }
}
