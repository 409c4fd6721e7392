// The gallery transformer item as a node of the tree: making items from names, definitions and Pellox
// entries, and what activation and the context menu do.
#include "actions/edittransformeraction.h"
#include "actions/openworkspacefolderaction.h"
#include "gallery/qzyvtviduviformeritem.h"

#include "catalogue/itransformermgr.h"
#include "catalogue/transformercfg.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "gallery/inserttransformerversionaction.h"
#include "gallery/qzyvtgsubdocumentitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/transformergalleryhelpaction.h"
#include "gallery/deletedefinitiontransformeraction.h"
#include "params/qzyvpackagemanager.h"
#include "server/remotetransformermanager.h"
#include "app/tlapp.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvmessagebox.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>

using zyv::internal::_v0::telemetry::ActionContextComponent;

QZYVTvIduviformerItem::QZYVTvIduviformerItem(const QString& name, ItemType type, IconType icon, bool enabled,
                                             const QString& tooltip, const QString& mdText,
                                             const QList<QString>& aliases, const QString& displayText)
    : itemName(name),
      itemText(displayText.isEmpty() ? name : displayText),
      itemType(type),
      itemIcon(icon),
      itemEnabled(enabled),
      itemTooltip(TlTranslationComponentDescription::removeProductLinks(tooltip)),
      itemMdText(TlTranslationComponentDescription::removeProductLinks(mdText))
{
    itemFilterText = name + QLatin1Char(' ') + QStringList(aliases).join(QLatin1Char(' '));
    if (!displayText.isEmpty())
        itemFilterText += QLatin1Char(' ') + displayText;
}

QZYVTgItem::ItemType QZYVTvIduviformerItem::pelloxType(int trustLevel)
{
    switch (trustLevel) {
    case 1:
    case 2: return PelloxCommunityTransformer;
    case 3:
    case 4: return PelloxVerifiedTransformer;
    case 5: return PelloxOfficialTransformer;
    default: return NoType;
    }
}

QList<QZYVTgItem*> QZYVTvIduviformerItem::createList(const QList<QString>& names, bool sort,
                                                     const OptCatAddFunc& addToCategory)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    QList<QZYVTgItem*> items;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const TransformerCfg* cfg = gallery->transformerConfiguration(name);
        if (!cfg || !cfg->isVisible())
            continue;
        if (cfg->isRemote() && !gallery->isRemoteTransformerDeprecated(name))
            continue;
        if (QZYVTgItem* item = create(cfg, name, addToCategory))
            items.append(item);
    }
    if (sort)
        std::stable_sort(items.begin(), items.end(), [](const QZYVTgItem* a, const QZYVTgItem* b) {
            return ui::core::naturalStringCompare(a->text(), b->text());
        });
    return items;
}

QZYVTgItem* QZYVTvIduviformerItem::create(const TransformerCfg* cfg, QString name, const OptCatAddFunc& addToCategory)
{
    if (!cfg)
        return nullptr;
    QString display = name;
    bool packaged = false;
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (packages->isPackageTransformer(cfg->getIdentifier())) {
        const QString package = packages->packageInfo(cfg->getIdentifier(), QZYVPackageManager::TransformerResource).packageName();
        if (!package.isEmpty() && name.startsWith(package)) {
            display = name.mid(package.size() + 1);
            packaged = true;
        }
    }
    const int kind = cfg->transformerType();
    if (kind == 2)
        return QZYVTgSubDocumentItem::create(QZYVTgUtilities::instance()->subDocument(cfg->getName()), addToCategory);
    const IconType icon = (kind == 0 || kind == 1) ? NativeIcon : kind == 3 ? LinkedIcon : NoIcon;
    ItemType type = ItemType(int(icon));
    QString tooltip = cfg->getName();
    QString markdown;
    bool enabled = true;
    if (!cfg->dependenciesMet()) {
        tooltip = QCoreApplication::translate("QZYVTransformerGallery", "'%1' has unmet dependencies.").arg(cfg->getName());
        enabled = false;
    } else if (cfg->isRemote()) {
        using zyv::pellox_rest_api::RemoteTransformerManager;
        RemoteTransformerManager* manager = RemoteTransformerManager::instance();
        const auto document = manager ? manager->transformer(cfg->getName(), RemoteTransformerManager::kNewestVersion, 0)
                                      : std::nullopt;
        type = PelloxCommunityTransformer;
        if (document) {
            QString html;
            getPelloxTransformerDescriptions(*document, html, markdown, true);
            if (!html.isEmpty())
                tooltip = html;
            type = pelloxType(int(manager->publisher(*document).trustLevel));
        } else if (packaged) {
            markdown = getTransformerTitle(cfg->getIdentifier()) + getPelloxStatusBadges(1, 0, true)
                + QZYVTgUtilities::instance()->markdownHelpText(cfg);
        }
    } else if (kind == 3) {
        tooltip = QStringLiteral("<h3>%1</h3>").arg(display) + cfg->getDescription().join(QString());
    }
    auto* item = new QZYVTvIduviformerItem(cfg->getName(), type, icon, enabled, tooltip, markdown, cfg->getAliases(),
                                           display);
    addToCategories(addToCategory, cfg, item);
    return item;
}

QZYVTgItem* QZYVTvIduviformerItem::createStoreItem(const QString& name, const OptCatAddFunc& addToCategory)
{
    using zyv::pellox_rest_api::RemoteTransformerManager;
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!manager)
        return nullptr;
    const auto document = manager->transformer(name, RemoteTransformerManager::kNewestVersion, 0);
    if (!document)
        return nullptr;
    const ItemType type = pelloxType(int(manager->publisher(*document).trustLevel));
    QString display = name;
    IconType icon = RemoteIcon;
    if (document->inPackage) {
        display = name.mid(document->packageName.size() + 1);
        icon = PackagedIcon;
    }
    QString html, markdown;
    getPelloxTransformerDescriptions(*document, html, markdown,
                                     QZYVTgUtilities::instance()->transformerConfiguration(name) != nullptr);
    auto* item = new QZYVTvIduviformerItem(name, type, icon, true, html, markdown, {}, display);
    if (addToCategory)
        for (const QString& tag : document->categories)
            (*addToCategory)(tag, item);
    return item;
}

void QZYVTvIduviformerItem::addToCategories(const OptCatAddFunc& addToCategory, const TransformerCfg* cfg,
                                            QZYVTgItem* item)
{
    if (!addToCategory || !cfg)
        return;
    for (const QString& category : cfg->getCategories())
        (*addToCategory)(category, item);
}

void QZYVTvIduviformerItem::onActionTriggered(Action action)
{
    if (action == DeleteDefinition) {
        QZYVTgUtilities::instance()->deleteDefinition(itemName, false);
        return;
    }
    if (action != Insert)
        return;
    if (itemType >= PelloxOfficialTransformer && itemType <= PelloxCommunityTransformer) {
        const TransformerCfg* existing = QZYVTgUtilities::instance()->transformerConfiguration(itemName);
        if (existing && !existing->isRemote()) {
            QZYVMessageBox::showError(
                TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, QObject::tr("Name Conflict"),
                {.informativeText =
                     QObject::tr("Transformer %0 already exists on your system.  You must rename the existing transformer "
                                 "before downloading <br> the ZYV Pellox transformer.  Transformer is in file: %1")
                         .arg(itemName, existing->getFilePath())});
            return;
        }
    }
    InsertTransformerVersionAction insert(itemName, ITransformerMgr::NEWEST_VERSION, true,
                                          ActionContextComponent::Gallery, nullptr);
    insert.onTriggered();
}

QList<QAction*> QZYVTvIduviformerItem::actions(const TransformerCfg* cfg) const
{
    QList<QAction*> list;
    const auto separator = [] {
        auto* action = new QAction(nullptr);
        action->setSeparator(true);
        return action;
    };
    list << new InsertTransformerVersionAction(itemName, cfg->getVersion(), true, ActionContextComponent::Gallery, nullptr);
    list << separator();
    list << new EditTransformerAction(cfg, nullptr);
    if (cfg->isDeletable())
        list << new DeleteDefinitionTransformerAction(itemName, cfg, nullptr);
    if (cfg->transformerType() != 1) {
        if (const QString path = cfg->getFilePath(); !path.isEmpty())
            list << new OpenWorkspaceFolderAction(path, nullptr);
        if (cfg->transformerType() == 2)
            return list;
    }
    list << separator();
    list << new InsertTransformerVersionAction(itemName, cfg->getVersion(), false, ActionContextComponent::Gallery,
                                               nullptr);
    list << separator();
    list << new TransformerGalleryHelpAction(itemName, ItemType(itemType), nullptr);
    return list;
}

QList<QAction*> QZYVTvIduviformerItem::actions() const
{
    if (const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(itemName))
        return actions(cfg);
    auto* separator = new QAction(nullptr);
    separator->setSeparator(true);
    return {new InsertTransformerVersionAction(itemName, ITransformerMgr::NEWEST_VERSION, true,
                                               ActionContextComponent::Gallery, nullptr),
            separator, new TransformerGalleryHelpAction(itemName, ItemType(itemType), nullptr)};
}
