/*
 * The action keeps a definition's name and whether it is embedded, and hands both to the gallery
 * when triggered.
 */
#include "gallery/deletedefinitiontransformeraction.h"

#include "catalogue/transformercfg.h"
#include "gallery/inserttransformerversionaction.h"
#include "gallery/qzyvtgutilities.h"
#include "wsmodel/subdoctransformercfg.h"

// Whether it is embedded is settled here from the object's dynamic type; a null definition counts
// as not embedded. The pointer is not kept, so the action does not depend on how long the
// definition lives.
DeleteDefinitionTransformerAction::DeleteDefinitionTransformerAction(const QString& name,
                                                                     const TransformerCfg* definition, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("DeleteTransformerDefinition"), parent),
      transformerName(name),
      embedded(dynamic_cast<const SubDocTransformerCfg*>(definition) != nullptr)
{
    setText(tr("&Delete Definition..."));
    // Gives the action its right state from the start.
    updateState();
}

DeleteDefinitionTransformerAction::~DeleteDefinitionTransformerAction() = default;

void DeleteDefinitionTransformerAction::updateState()
{
    const bool enable = !galleryCanvasReadOnly();
    if (isEnabled() != enable)
        setEnabled(enable);
}

void DeleteDefinitionTransformerAction::onTriggered()
{
    QZYVTgUtilities::instance()->deleteDefinition(transformerName, embedded);
}

#include "moc_deletedefinitiontransformeraction.cpp"
