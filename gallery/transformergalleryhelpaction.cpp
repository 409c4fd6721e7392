/*
 * Remembers a transformer's name and item type and decides only when triggered which help to open,
 * so the definition is looked up as it stands at that moment.
 */
#include "gallery/transformergalleryhelpaction.h"

#include "gallery/qzyvtgutilities.h"

TransformerGalleryHelpAction::TransformerGalleryHelpAction(const QString& name, QZYVTgItem::ItemType type,
                                                           QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("TransformerGalleryHelp"), parent),
      transformerName(name),
      itemType(type)
{
    setText(tr("&Help..."));
}

TransformerGalleryHelpAction::~TransformerGalleryHelpAction() = default;

void TransformerGalleryHelpAction::onTriggered()
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    const TransformerCfg* cfg = gallery->transformerConfiguration(transformerName);
    // This relies on the enumerators between the two named ones being Pellox types as well. The
    // type is tested before the definition, so a Pellox item needs no installed one; for other
    // types without a definition, nothing opens.
    if (itemType >= QZYVTgItem::PelloxOfficialTransformer && itemType <= QZYVTgItem::PelloxCommunityTransformer)
        gallery->showRemoteTransformerHelp(transformerName);
    else if (cfg)
        gallery->showTransformerHelp(cfg);
}

#include "moc_transformergalleryhelpaction.cpp"
