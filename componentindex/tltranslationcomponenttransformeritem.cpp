/*
 * Builds a transformer leaf either from a local configuration or from a Pellox catalogue document,
 * and derives its filter flags and icon from that origin. The constructors fill the source record,
 * processing types, aliases and enabled state. typeTrust() and decoration() then branch on data()
 * and pelloxData() to tell the two origins apart.
 */
#include "tltranslationcomponenttransformeritem.h"

#include "catalogue/transformercfg.h"
#include "gallery/qzyvtgutilities.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QCoreApplication>

namespace {

const QIcon& cachedTransformerIcon(const char* path)
{
    // The key is the pointer itself and not the text, so callers must pass constants whose address
    // stays the same. Callers should copy the returned icon at once, as a later insert may move
    // the entries.
    static QHash<const char*, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QZYVResourceManager::getResourceIcon(QLatin1String(path)));
    return *it;
}

} // namespace

// Types 0 and 1 share the native icon; an unknown type gives a null icon.
QIcon transformerKindIcon(int kind)
{
    switch (kind) {
    case 0:
    case 1: return cachedTransformerIcon(qzyvres::Icon::kTransformerNative);
    case 2: return cachedTransformerIcon(qzyvres::Icon::kTransformerEmbedded);
    case 3: return cachedTransformerIcon(qzyvres::Icon::kTransformerLinked);
    default: return QIcon();
    }
}

TLTranslationComponentTransformerItem::TLTranslationComponentTransformerItem(const TransformerCfg& cfg,
                                                                             TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      displayText(cfg.getDisplayName()),
      transformerName(cfg.getName()),
      processingTypes{cfg.getDataProcessingType()}
{
    sourceRecord = Data{};
    const QStringList cfgCategories = cfg.getCategories();
    categories = QSet<QString>(cfgCategories.begin(), cfgCategories.end());
    keywords = cfg.getKeywords();
    // A transformer with unmet dependencies stays in the tree, but disabled and with a message
    // that errorMessages() adds to those of the base class.
    if (!cfg.dependenciesMet()) {
        errorList.append(QCoreApplication::translate("TLTranslationComponentTransformerItem",
                                                     "This transformer has unmet dependencies."));
        itemEnabled = false;
    }
    aliases = cfg.getAliases();
    aliases.append(transformerName);
    if (!displayText.isEmpty())
        aliases.append(displayText);
}

TLTranslationComponentTransformerItem::TLTranslationComponentTransformerItem(
    const zyv::pellox_rest_api::Cache::Document& document, const zyv::pellox_rest_api::Cache::Publisher& publisher,
    TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      displayText(document.title),
      transformerName(document.name),
      processingTypes{3}
{
    // The list starts with 3, which sets no direction flag in typeTrust(), so a document without a
    // recognised word counts as neither. The words source and destination give 3, 0, 1, which
    // yields both flags, just as the single word both does.
    for (const QString& word : document.dataProcessing) {
        if (word == QLatin1String("both"))
            processingTypes.append(2);
        else if (word == QLatin1String("source"))
            processingTypes.append(0);
        else if (word == QLatin1String("destination"))
            processingTypes.append(1);
        else if (word == QLatin1String("neither"))
            processingTypes.append(3);
    }
    sourceRecord = PelloxData(document, publisher);
    categories = QSet<QString>(document.categories.begin(), document.categories.end());
    // Cuts the package name and the one separator after it: for package abc.def (7 characters) the
    // name abc.def.Clip is cut at 8 and shows as Clip. This must come before the aliases are
    // built, since they include the display text.
    if (document.inPackage)
        displayText = transformerName.mid(document.packageName.size() + 1);
    installed = QZYVTgUtilities::instance()->transformerConfiguration(transformerName) != nullptr;
    // Only an installed transformer can be disabled here; one that is not installed yet stays
    // enabled so that it can still be chosen.
    if (installed && !document.packageName.isEmpty()
        && QZYVPackageManager::instance()->incompatibleInstalled(document.packageName))
        itemEnabled = false;
    // Markdown is preferred; the HTML text is used when there is none.
    if (!document.markdownDescription.isEmpty())
        setMarkdownDescription(document.markdownDescription);
    else
        setHtmlDescription(document.htmlDescription);
    aliases = QList<QString>{displayText} + document.aliases;
}

TLTranslationComponentTransformerItem::~TLTranslationComponentTransformerItem() = default;

TLQuickAddFilters TLTranslationComponentTransformerItem::typeTrust() const
{
    TLQuickAddFilters flags;
    if (data())
        flags = Official;
    else if (const PelloxData* pellox = pelloxData())
        flags = pellox->typeTrust();
    flags |= Transformer;
    // The flags add up over the types, so 0 and 1 together equal a single 2. Type 3 adds nothing.
    for (const int type : processingTypes) {
        if (type == 0)
            flags |= Source;
        else if (type == 1)
            flags |= Destination;
        else if (type == 2)
            flags |= TLQuickAddFilters(Source) | Destination;
    }
    return flags;
}

QIcon TLTranslationComponentTransformerItem::decoration() const
{
    if (data())
        return cachedTransformerIcon(qzyvres::Icon::kTransformerNative);
    const PelloxData* pellox = pelloxData();
    if (!pellox)
        return QIcon();
    // Looked up on every call, unlike the installed member set at construction, so the icon
    // follows a later installation without rebuilding the item.
    const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(transformerName);
    const int trust = int(pellox->publisher.trustLevel);
    // An installed transformer shows the icon of its type at any trust from 1 to 5. Trust only
    // matters before installation, where level 5 has its own remote and packaged icons; other
    // levels give a null icon.
    if (trust >= 1 && trust <= 4) {
        if (cfg)
            return transformerKindIcon(cfg->transformerType());
        return cachedTransformerIcon(pellox->packageId.isEmpty() ? qzyvres::Icon::kTransformerRemote
                                                                 : qzyvres::Icon::kTransformerPackaged);
    }
    if (trust == 5) {
        if (cfg)
            return transformerKindIcon(cfg->transformerType());
        return cachedTransformerIcon(pellox->packageId.isEmpty() ? qzyvres::Icon::kTransformerRemoteOfficial
                                                                 : qzyvres::Icon::kTransformerPackagedOfficial);
    }
    return QIcon();
}

QList<QString> TLTranslationComponentTransformerItem::errorMessages() const
{
    return TLTranslationComponentItem::errorMessages() + errorList;
}
