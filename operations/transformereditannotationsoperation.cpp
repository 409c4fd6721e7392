#include "operations/transformereditannotationsoperation.h"

#include "catalogue/transformercfg.h"
#include "uicore/version.h"
#include "wsmodel/tlsuperdoc.h"

TransformerEditAnnotationsOperation::TransformerEditAnnotationsOperation(TLTransformerNode* node,
                                                                         const Annotations& before,
                                                                         const Annotations& after,
                                                                         const QSet<QString>& changed,
                                                                         int previousBuild)
    : NodeOperation<TLTransformerNode>(node->document(), node),
      before_(before),
      after_(after),
      changed_(changed),
      previousBuild_(previousBuild)
{ }

void TransformerEditAnnotationsOperation::apply(TLTransformerNode* node, const Annotations& from, const Annotations& to)
{
    TLDoc* doc = node->document();
    const TLObjectID id = node->id();
    const QSet<QString> names = changed_;
    auto put = [doc, id, names](const Annotations& values) {
        if (auto* t = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(id))) {
            for (const QString& name : names)
                t->transformerCfg()->setParameterAnnotation(name, values.value(name));
            t->notifyOfChange(TLObjProps::ParameterModified);
        }
    };
    put(to);
    // Annotations live in the configuration outside the journal: record the change so that the step
    // counts as one and a rollback restores it.
    superDoc().recordChange([put, from] { put(from); }, [put, to] { put(to); });
}

void TransformerEditAnnotationsOperation::doOperation(TLTransformerNode* node)
{
    node->setLastEditBuild(ui::core::kBuildNumber);
    apply(node, before_, after_);
}

void TransformerEditAnnotationsOperation::undoOperation(TLTransformerNode* node)
{
    apply(node, after_, before_);
    node->setLastEditBuild(previousBuild_);
}
