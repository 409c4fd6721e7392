// Catalogue transformers placed in a document for tests.
#pragma once

#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

#include "catalogue/transformercfg.h"

#include <QPointF>
#include <QString>

namespace zyvtest {

// A transformer of the catalogue (of the given version, or its newest) with the feature types its ports name.
inline TLTransformerNode* catalogueTransformer(TLDoc* doc, const QString& type, const QString& name, int version = -1)
{
    TLTransformerNode* node = doc->addTransformer(type, name, QPointF(), TLObject::INVALID_ID, 0, 0);
    if (version > 0)
        node->setVersion(version);
    for (const QString& tag : node->transformerCfg()->getInputTags())
        node->addFeatureType(tag, TLObjProps::InputPort);
    for (const QString& tag : node->transformerCfg()->getOutputTags())
        node->addFeatureType(tag, TLObjProps::OutputPort);
    return node;
}

} // namespace zyvtest
