#include "operations/transformereditparmsoperation.h"

#include "catalogue/transformercfg.h"
#include "uicore/version.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdoc.h"

TransformerEditParmsOperation::TransformerEditParmsOperation(
    TLTransformerNode* node, const QHash<QString, QString>& oldValues, const QHash<QString, QString>& newValues,
    const QHash<QString, QString>& extraValues, const QHash<QString, QString>& renamedInputs,
    const QHash<QString, QString>& renamedOutputs, bool direct)
    : NodeOperation<TLTransformerNode>(node->document(), node),
      extraValues_(extraValues),
      oldValues_(oldValues),
      newValues_(newValues),
      objectInfo_(node->document()),
      direct_(direct),
      renamedOutputs_(renamedOutputs),
      renamedInputs_(renamedInputs),
      oldBuild_(node->lastEditBuild()),
      oldEdited_(node->parmsEdited())
{
    objectInfo_.saveObjectInfo(true, true, true);
}

void TransformerEditParmsOperation::renamePorts(TLTransformerNode* node, const QHash<QString, QString>& renames,
                                                TLObjProps::PortType side, bool back)
{
    for (auto it = renames.cbegin(); it != renames.cend(); ++it) {
        const QString& from = back ? it.value() : it.key();
        const QString& to = back ? it.key() : it.value();
        if (TLFeatureType* featureType = node->featureType(from, side))
            featureType->setName(to);
    }
}

void TransformerEditParmsOperation::setValues(TLTransformerNode* node, const QHash<QString, QString>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!direct_) {
            node->setParameterValue(it.key(), it.value(), true);
            continue;
        }
        // Straight into the configuration: the change is recorded here so that a rollback finds it.
        TransformerCfg* cfg = node->transformerCfg();
        const QString before = cfg->getParameterValue(it.key());
        if (before == it.value())
            continue;
        cfg->setParameterValue(it.key(), it.value(), false);
        TLDoc* doc = node->document();
        const TLObjectID id = node->id();
        const QString name = it.key();
        const QString after = it.value();
        auto put = [doc, id, name](const QString& value) {
            if (auto* t = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(id)))
                t->transformerCfg()->setParameterValue(name, value, false);
        };
        superDoc().recordChange([put, before] { put(before); }, [put, after] { put(after); });
    }
}

void TransformerEditParmsOperation::doOperation(TLTransformerNode* node)
{
    objectInfo_.setDocument(node->document());
    objectInfo_.noteObjectsInPlace();
    node->setLastEditBuild(ui::core::kBuildNumber);
    node->setParmsEdited(true);
    renamePorts(node, renamedInputs_, TLObjProps::InputPort, false);
    renamePorts(node, renamedOutputs_, TLObjProps::OutputPort, false);
    setValues(node, newValues_);
    setValues(node, extraValues_);
    node->refreshInputs(true);
    node->notifyOfChange(TLObjProps::ParameterModified | TLObjProps::PropertiesModified);
}

void TransformerEditParmsOperation::undoOperation(TLTransformerNode* node)
{
    node->setLastEditBuild(oldBuild_);
    node->setParmsEdited(oldEdited_);
    renamePorts(node, renamedOutputs_, TLObjProps::OutputPort, true);
    renamePorts(node, renamedInputs_, TLObjProps::InputPort, true);
    objectInfo_.setDocument(node->document());
    objectInfo_.updatedObjectInfo();
    setValues(node, oldValues_);
    node->refreshInputs(true);
    // The ports the edit removed are back: so are the links they took with them.
    if (!oldValues_.isEmpty())
        objectInfo_.loadObjects();
    node->notifyOfChange(TLObjProps::ParameterModified | TLObjProps::PropertiesModified);
}
