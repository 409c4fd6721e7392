/*
 * Presents an embedded definition as a gallery item and goes back to the workspace whenever it is
 * asked for its state or actions. create decides once whether a Pellox description is used;
 * otherwise the tooltip is composed from the metadata on each call. The item keeps a plain pointer
 * to the definition, so it must be gone, or its folder rebuilt, before the definition is
 * destroyed.
 */
#include "actions/editdocumentpropertiesaction.h"
#include "gallery/qzyvtgsubdocumentitem.h"

#include "catalogue/transformercfg.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "gallery/qzyvtgutilities.h"
#include "server/remotetransformermanager.h"
#include "telemetry/telemetryvocabulary.h"
#include "wsmodel/tlsubdoc.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

// An empty tooltip means that there is no Pellox description; tooltip() then composes a text
// itself.
QZYVTgSubDocumentItem::QZYVTgSubDocumentItem(const TLSubDoc* subDocument_, const QString& title, ItemType type,
                                             const QString& tooltip, const QString& mdText)
    : QZYVTvIduviformerItem(title, type, EmbeddedIcon, true, tooltip, mdText, {}, QString()),
      subDocument(subDocument_),
      hasPelloxDescription(!tooltip.isEmpty())
{
}

QList<QZYVTgItem*> QZYVTgSubDocumentItem::createList(const QList<TLSubDoc*>& subDocuments,
                                                     const OptCatAddFunc& addToCategory)
{
    QList<QZYVTgItem*> items;
    // Definitions for which create gives null are left out, so the list holds no null items.
    for (const TLSubDoc* sub : subDocuments)
        if (QZYVTgItem* item = create(sub, addToCategory))
            items.append(item);
    return items;
}

QZYVTgItem* QZYVTgSubDocumentItem::create(const TLSubDoc* sub, const OptCatAddFunc& addToCategory)
{
    if (!sub)
        return nullptr;
    const QString title = sub->title();
    ItemType type = EmbeddedTransformer;
    QString html, markdown;
    const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(title);
    using zyv::pellox_rest_api::RemoteTransformerManager;
    // Being remote is not enough: without the manager or a matching entry the item stays an
    // EmbeddedTransformer with empty texts.
    if (cfg && cfg->isRemote()) {
        if (RemoteTransformerManager* manager = RemoteTransformerManager::instance()) {
            if (const auto document = manager->transformer(title, RemoteTransformerManager::kNewestVersion, 0)) {
                getPelloxTransformerDescriptions(*document, html, markdown, true);
                type = PelloxCommunityTransformer;
            }
        }
    }
    auto* item = new QZYVTgSubDocumentItem(sub, title, type, html, markdown);
    addToCategories(addToCategory, cfg, item);
    return item;
}

bool QZYVTgSubDocumentItem::enabled() const
{
    return QZYVTgUtilities::instance()->canInsertIntoActiveDocument(name());
}

QString QZYVTgSubDocumentItem::tooltip() const
{
    if (hasPelloxDescription)
        return QZYVTvIduviformerItem::tooltip();
    // The title is plain text inside HTML, so it is escaped. The category and description lines
    // appear only if their metadata is not empty.
    QStringList lines{QStringLiteral("<b>%1</b>").arg(subDocument->title().toHtmlEscaped())};
    const QHash<QString, QString> metadata = subDocument->metadataValues();
    const QString category = metadata.value(QStringLiteral("CATEGORY"));
    if (!category.isEmpty())
        lines << QCoreApplication::translate("QZYVTgSubDocumentItem", "<b>Category:</b> %1").arg(category.toHtmlEscaped());
    const QString description = metadata.value(QStringLiteral("DESCRIPTION"));
    if (!description.isEmpty())
        lines << TlTranslationComponentDescription::removeProductLinks(description);
    return lines.join(QStringLiteral("<br>"));
}

void QZYVTgSubDocumentItem::onActionTriggered(Action action)
{
    // Applies to every action, deletion included: while the definition's own canvas is in front,
    // nothing happens.
    if (!enabled())
        return;
    if (action == DeleteDefinition)
        QZYVTgUtilities::instance()->deleteDefinition(name(), true);
    else if (action == Insert)
        QZYVTgUtilities::instance()->insertSubDocumentTransformer(
            name(), zyv::internal::_v0::telemetry::ActionContextComponent::Gallery);
    else
        QZYVTvIduviformerItem::onActionTriggered(action);
}

QList<QAction*> QZYVTgSubDocumentItem::actions() const
{
    // subDocumentConfiguration returns a new object, which lives only until the end of this
    // method, so the actions must not keep a pointer to it.
    std::unique_ptr<TransformerCfg> cfg(QZYVTgUtilities::instance()->subDocumentConfiguration(name()));
    if (!cfg)
        return {};
    QList<QAction*> list = QZYVTvIduviformerItem::actions(cfg.get());
    // Right after the edit entry.
    auto* properties = new EditDocumentPropertiesAction(const_cast<TLSubDoc*>(subDocument), nullptr);
    properties->setText(QCoreApplication::translate("QZYVTransformerGallery", "&Properties..."));
    // qMin keeps the index within the list: with five entries Properties goes to index 3, with two
    // entries to index 2, the end.
    list.insert(qMin(3, int(list.size())), properties);
    return list;
}
