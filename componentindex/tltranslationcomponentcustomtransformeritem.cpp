/*
 * Fills a quick-add leaf from either a catalogue definition or an embedded sub-document. The
 * constructors do all the work, and typeTrust later turns the stored processing type into filter
 * flags. The codes from getDataProcessingType and subDocProcessingType must therefore mean the
 * same.
 */
#include "tltranslationcomponentcustomtransformeritem.h"

#include "catalogue/transformercfg.h"
#include "componentindex/tltranslationcomponenttransformeritem.h"
#include "params/qzyvpackagemanager.h"
#include "uicore/textutil.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"

namespace {

// What a custom transformer's network does with data: 0 reads, 1 writes, 2 both, 3 neither.
int subDocProcessingType(const TLSubDoc& subDocument)
{
    // Each node can set either flag and none resets it, so one reading and one writing node give
    // 2, and a network without nodes gives 3.
    bool reads = false;
    bool writes = false;
    for (const TLRecordNode* node : subDocument.recordNodes()) {
        reads = reads || node->isSourceDataProcessingType();
        writes = writes || node->isDestinationDataProcessingType();
    }
    if (reads && writes)
        return 2;
    return reads ? 0 : writes ? 1 : 3;
}

} // namespace

TLTranslationComponentCustomTransformerItem::TLTranslationComponentCustomTransformerItem(
    const TransformerCfg& cfg, TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      displayText(cfg.getDisplayName()),
      transformerName(cfg.getName()),
      processingType(cfg.getDataProcessingType())
{
    hiddenFromStats = true;
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (packages->isPackageTransformer(transformerName)) {
        const zyv::internal::_v0::pkg::PackageInfo info =
            packages->packageInfo(transformerName, QZYVPackageManager::TransformerResource);
        sourceRecord = Data{info};
        // Only the display text loses the package prefix: with package name a.b, a.b.Clip shows as
        // Clip while name() keeps the full form.
        displayText = QString(transformerName).remove(QStringLiteral("%0.").arg(info.packageName()));
        setMarkdownDescription(
            packages->markDownHelpText(transformerName, QZYVPackageManager::TransformerResource, QString()));
        icon = transformerKindIcon(0);
    }
    const QStringList cfgCategories = cfg.getCategories();
    categories = QSet<QString>(cfgCategories.begin(), cfgCategories.end());
    keywords = cfg.getKeywords();
    // Types 1 to 3 replace the icon set for a packaged transformer above; other types keep it.
    switch (cfg.transformerType()) {
    case 1: icon = transformerKindIcon(1); break;
    case 2:
        icon = transformerKindIcon(2);
        embedded = true;
        break;
    case 3:
        // display() must already return its final text here, which is why the package prefix is
        // cut first.
        setHtmlDescription(QStringLiteral("<h3>%1</h3>").arg(display()) + cfg.getDescription().join(QString()));
        icon = transformerKindIcon(3);
        break;
    default: break;
    }
    aliases = QList<QString>{display()};
}

TLTranslationComponentCustomTransformerItem::TLTranslationComponentCustomTransformerItem(
    const TLSubDoc& subDocument, TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      displayText(subDocument.title()),
      transformerName(subDocument.title()),
      embedded(true),
      processingType(subDocProcessingType(subDocument))
{
    hiddenFromStats = true;
    icon = transformerKindIcon(2);
    const QHash<QString, QString> metadata = subDocument.metadataValues();
    const QString category = metadata.value(QStringLiteral("CATEGORY"));
    if (!category.isEmpty())
        categories = QSet<QString>{category};
    // The metadata holds the keywords as one string separated by blanks.
    keywords = ui::core::stringToList(metadata.value(QStringLiteral("KEYWORDS")), QStringLiteral(" "));
    setHtmlDescription(metadata.value(QStringLiteral("DESCRIPTION")));
    aliases = QList<QString>{display()};
}

TLTranslationComponentCustomTransformerItem::~TLTranslationComponentCustomTransformerItem() = default;

TLQuickAddFilters TLTranslationComponentCustomTransformerItem::typeTrust() const
{
    // No trust flag is set here, so these items count as neither official, verified nor community.
    // Code 2 gives 0x100 | 0x200 | 0x400 = 0x700, and an unknown code counts as 3.
    switch (processingType) {
    case 0: return TLQuickAddFilters(Transformer) | Source;
    case 1: return TLQuickAddFilters(Transformer) | Destination;
    case 2: return TLQuickAddFilters(Transformer) | Source | Destination;
    default: return Transformer;
    }
}
