/*
 * Holds the common behaviour of the rows in the quick-add tree: ownership of children, identity,
 * descriptions, ranking, and package and publisher details. An item's source record is either
 * local data or Pellox data, and data() and pelloxData() return null for the kind that does not
 * apply; many methods choose their path by that. Ids and HTML descriptions are computed at first
 * use and cached, so what they are derived from must be settled before, or changed through the
 * setters. The ranking methods also depend on static maximum ranks shared by all items.
 */
#include "tltranslationcomponentitem.h"

#include "componentindex/tltranslationcomponentdescription.h"
#include "gallery/qzyvtgutilities.h"
#include "params/qzyvpackagemanager.h"
#include "server/remotepackagemanager.h"
#include "uicore/naturalsort.h"
#include "uicore/version.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <climits>

// INT_MAX stands until the real maximum is set. Until then popularityFactor() gives almost 10 for
// small ranks, because the divisor is huge, and rank() gives 2147483640 for unranked items.
int TLTranslationComponentItem::maxTransformerRank_ = INT_MAX;
int TLTranslationComponentItem::maxReaderRank_ = INT_MAX;
int TLTranslationComponentItem::maxWriterRank_ = INT_MAX;

namespace {

QString packageLink(const char* action, const QString& packageId)
{
    QUrl url(QStringLiteral("zyv://") + QLatin1String(action));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("package"), packageId);
    url.setQuery(query);
    // Full encoding turns characters such as blanks into percent sequences ("a b" becomes
    // "a%20b"), so the result can stand in the href attribute of the message templates.
    return url.toString(QUrl::FullyEncoded);
}

QString trItemText(const char* text)
{
    // Looks the text up in the "QObject" translation context. The translation files must list
    // these strings there; otherwise the English text is shown.
    return QCoreApplication::translate("QObject", text);
}

} // namespace

TLTranslationComponentItem::PelloxData::PelloxData(const zyv::pellox_rest_api::Cache::Document& document,
                                                   const zyv::pellox_rest_api::Cache::Publisher& publisher_)
    : packageId(document.packageName),
      packageVersion(document.packageVersion),
      publisher(publisher_),
      helpUrl(document.helpUrl),
      markdownDescription(document.markdownDescription),
      htmlDescription(document.htmlDescription),
      downloadCount(document.downloadCount)
{ }

// Translates the five numeric trust levels into the three filters: 1 and 2, then 3 and 4, then 5.
// It gives no component type; any other number yields NoFilters, which getPublisher() treats as
// having no publisher when the item reports it.
TLQuickAddFilters TLTranslationComponentItem::PelloxData::typeTrust() const
{
    switch (int(publisher.trustLevel)) {
    case 1:
    case 2: return Community;
    case 3:
    case 4: return Verified;
    case 5: return Official;
    default: return NoFilters;
    }
}

// Stores the parent without entering the item in the parent's list. Whoever creates the item must
// also pass it to appendChild() of that same parent, or row() returns -1.
TLTranslationComponentItem::TLTranslationComponentItem(TLTranslationComponentItem* parent_) : parent(parent_) { }

TLTranslationComponentItem::~TLTranslationComponentItem()
{
    // Deletes the children from the last to the first. std::vector's own destructor leaves the
    // order open.
    while (!children.empty())
        children.pop_back();
}

Qt::ItemFlags TLTranslationComponentItem::flags() const
{
    // Only groups hold children: the view then keeps no expansion state for the components, which
    // every re-sort would otherwise carry over row by row.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QString TLTranslationComponentItem::name() const
{
    return QString();
}

bool TLTranslationComponentItem::enabled() const
{
    return true;
}

const QString& TLTranslationComponentItem::htmlDescription() const
{
    // Converts once and keeps the result. HTML that is already present wins over the markdown, so
    // the markdown is used just when no HTML was set or when setMarkdownDescription() has cleared
    // it.
    if (descriptionHtml.isEmpty() && !markdownDescription.isEmpty()) {
        QString markdown = markdownDescription;
        TlTranslationComponentDescription::adjustMarkdownDescription(markdown, display());
        // Text with both angle brackets may contain embedded HTML and takes the external
        // converter. "a < b" has just one of them and goes through QTextDocument.
        if (markdown.contains(QLatin1Char('<')) && markdown.contains(QLatin1Char('>'))) {
            descriptionHtml = QZYVTgUtilities::instance()->htmlFromMarkdown(markdown);
        } else {
            QTextDocument document;
            document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
            descriptionHtml = document.toHtml();
        }
        // Lowered once, when converted: asking again must not lower the headings further.
        TlTranslationComponentDescription::adjustHTMLDescription(descriptionHtml);
    }
    return descriptionHtml;
}

QFont TLTranslationComponentItem::font() const
{
    QFont result;
    if (!enabled())
        result.setStyle(QFont::StyleItalic);
    return result;
}

TLQuickAddFilters TLTranslationComponentItem::typeTrust() const
{
    return NoFilters;
}

bool TLTranslationComponentItem::isGroup() const
{
    return false;
}

int TLTranslationComponentItem::groupType() const
{
    return 0;
}

// Takes ownership and ignores null. The child's parent pointer is not changed, so it must already
// point to this item.
void TLTranslationComponentItem::appendChild(std::unique_ptr<TLTranslationComponentItem> child)
{
    if (child)
        children.push_back(std::move(child));
}

TLTranslationComponentItem* TLTranslationComponentItem::childItem(int row) const
{
    // The range is checked before the cast, since a negative row would become a huge index. The
    // returned pointer stays owned by this item.
    if (row < 0 || row >= childCount())
        return nullptr;
    return children[size_t(row)].get();
}

int TLTranslationComponentItem::childCount() const
{
    return int(children.size());
}

// Searches the parent's children from the start, so the cost grows with the number of siblings. An
// item without a parent answers 0, and one that its parent does not hold answers -1.
int TLTranslationComponentItem::row() const
{
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this)
            return int(i);
    }
    return -1;
}

const QString& TLTranslationComponentItem::id() const
{
    // The type and trust names keep a reader and a transformer of the same name apart. The id is
    // fixed at the first call, so name() and typeTrust() must have their final values by then. An
    // item with neither name nor flags has an empty id, which is simply built again each time.
    if (idCache.isEmpty())
        idCache = QStringLiteral("%0%1").arg(name(), typeTrustString());
    return idCache;
}

QString TLTranslationComponentItem::typeTrustString() const
{
    const TLQuickAddFilters flags = typeTrust();
    QString result;
    // Walks a fixed order so that equal flags always give the same string. The string is part of
    // id(), so changing the order or the filter names changes the ids.
    for (const TLQuickAddFilter flag : kQuickAddFilterOrder) {
        if (flags.testFlags(flag))
            result += quickAddFilterName(flag);
    }
    return result;
}

QString TLTranslationComponentItem::filterText() const
{
    return (aliases + keywords).join(QLatin1Char(' '));
}

bool TLTranslationComponentItem::isPellox() const
{
    return !isGroup() && pelloxData() != nullptr;
}

QList<QString> TLTranslationComponentItem::localizedCategories() const
{
    QList<QString> result;
    for (const QString& category : categories)
        result.append(QZYVTgUtilities::instance()->localizedTransformerCategoryName(category));
    // Sorted after translation, because the order of the English names says nothing about that of
    // the localized ones.
    std::sort(result.begin(), result.end(), ui::core::naturalStringCompare);
    return result;
}

QString TLTranslationComponentItem::description() const
{
    // Prefers markdown over HTML and returns the text as delivered, without the adjustments that
    // htmlDescription() makes. The index uses it for the description field of Pellox items.
    if (const PelloxData* pellox = pelloxData())
        return pellox->markdownDescription.isEmpty() ? pellox->htmlDescription : pellox->markdownDescription;
    return QString();
}

// Items without a rank of their own share one value: the maximum of their type rounded down to a
// multiple of ten. With a maximum of 437 they get 430. Items with no type flag get INT_MAX and
// sort last in ascending order.
int TLTranslationComponentItem::rank() const
{
    if (itemRank)
        return *itemRank;
    const TLQuickAddFilters flags = typeTrust();
    int maximum = INT_MAX;
    if (flags.testFlag(Transformer))
        maximum = maxTransformerRank_;
    else if (flags.testFlag(Source))
        maximum = maxReaderRank_;
    else if (flags.testFlag(Destination))
        maximum = maxWriterRank_;
    else
        return INT_MAX;
    return maximum / 10 * 10;
}

int TLTranslationComponentItem::downloadCount() const
{
    const PelloxData* pellox = pelloxData();
    return pellox ? pellox->downloadCount : 0;
}

double TLTranslationComponentItem::popularityFactor() const
{
    if (itemRank) {
        const TLQuickAddFilters flags = typeTrust();
        int maximum = 0;
        if (flags.testFlag(Transformer))
            maximum = maxTransformerRank_;
        else if (flags.testFlag(Source))
            maximum = maxReaderRank_;
        else if (flags.testFlag(Destination))
            maximum = maxWriterRank_;
        else
            return 1.0;
        // With a maximum of 1 the division below would be by zero.
        if (maximum < 2)
            return 1.0;
        // Falls in a straight line from 10 for rank 1 to 1 for the last rank. With a maximum of
        // 401, rank 201 gives 10 - 9 * 200 / 400 = 5.5. Ranks must lie between 1 and the maximum
        // to stay in that range.
        return 10.0 - 9.0 * double(*itemRank - 1) / double(maximum - 1);
    }
    const double downloads = double(downloadCount());
    const int largest =
        zyv::pellox_rest_api::Cache::instance_ ? zyv::pellox_rest_api::Cache::instance_->maxDownloadCount() : 0;
    // Unranked items use downloads on the same scale of 1 to 10: 500 downloads against a largest
    // count of 2000 give 3.25. When the cache is absent or its largest count is 0, the result is
    // 10.
    return largest > 0 ? downloads / double(largest) * 9.0 + 1.0 : 10.0;
}

QString TLTranslationComponentItem::pelloxHelpUrl() const
{
    const PelloxData* pellox = pelloxData();
    return pellox ? pellox->helpUrl : QString();
}

void TLTranslationComponentItem::packageInfo(QString& packageId, QString& version, QString& packageName,
                                             QList<QString>& transformers, QList<QString>& formats,
                                             QList<QString>& webServices, QList<QString>& pythonPackages,
                                             QList<QString>& webFilesystems) const
{
    // The lists are emptied on every path, but the three strings are written just when a source
    // supplies them. A caller that reuses its variables must clear the strings itself.
    transformers.clear();
    formats.clear();
    webServices.clear();
    pythonPackages.clear();
    webFilesystems.clear();
    if (const Data* local = data()) {
        if (!local->packageInfo)
            return;
        const zyv::internal::_v0::pkg::PackageInfo& info = *local->packageInfo;
        packageId = QStringLiteral("%1.%2").arg(info.vendor, info.name);
        version = info.version;
        packageName = info.packageName();
        transformers += info.transformers;
        formats += info.formats;
        webServices += info.webServices;
        pythonPackages += info.pythonPackages;
        webFilesystems += info.webFilesystems;
    } else if (const PelloxData* pellox = pelloxData()) {
        packageId = pellox->packageId;
        version = pellox->packageVersion;
        if (pellox->packageId.isEmpty())
            return;
        // If there is no package manager, the document stays in its default state; title and
        // component lists then come back empty, while id and version are still filled from the
        // item.
        zyv::pellox_rest_api::Cache::Document document;
        if (auto* packages = zyv::pellox_rest_api::RemotePackageManager::instance())
            packages->package(pellox->packageId, pellox->packageVersion, document);
        packageName = document.title;
        using CT = zyv::pellox_rest_api::Cache;
        transformers = document.components.value(CT::kTransformerComponent);
        formats = document.components.value(CT::kFormatComponent);
        webServices = document.components.value(CT::kWebServiceComponent);
        pythonPackages = document.components.value(CT::kPythonPackageComponent);
        webFilesystems = document.components.value(CT::kWebFilesystemComponent);
    }
}

zyv::pellox_rest_api::Cache::Publisher TLTranslationComponentItem::getPublisher() const
{
    using zyv::pellox_rest_api::Cache;
    // Items without a trust flag, such as groups with the default typeTrust(), get an empty
    // publisher.
    if (!(typeTrust() & TrustLevel))
        return Cache::Publisher();
    static const QString defaultVornixPublisherName = QStringLiteral("Vornix Software");
    if (const PelloxData* pellox = pelloxData()) {
        Cache::Publisher publisher = pellox->publisher;
        const int trust = int(publisher.trustLevel);
        // For these levels the display name is replaced by the fixed one; levels 1 and 3 keep the
        // name the publisher has in the record.
        if (trust == 2 || trust == 4 || trust == 5)
            publisher.name = defaultVornixPublisherName;
        return publisher;
    }
    if (!data())
        return Cache::Publisher();
    static Cache::Publisher kVornixPublisher;
    // The first official publisher found among the cached packages is kept for later calls. While
    // none has been found the id stays empty and each call searches again, so a cache that is
    // filled later is still picked up. Until then the result carries little more than the name set
    // below.
    if (kVornixPublisher.id.isEmpty() && Cache::instance_) {
        for (const Cache::Document& document : Cache::instance_->documents(Cache::kPackageDocument)) {
            const Cache::Publisher publisher = Cache::instance_->publisher(document);
            if (publisher.trustLevel == Cache::kTrustOfficial) {
                kVornixPublisher = publisher;
                break;
            }
        }
    }
    kVornixPublisher.name = defaultVornixPublisherName;
    return kVornixPublisher;
}

// Returns at most one message, for an installed package that does not work with this build. If an
// update exists the link offers it; otherwise the link offers removal and the text names the build
// from which support ends.
QList<QString> TLTranslationComponentItem::errorMessages() const
{
    const PelloxData* pellox = pelloxData();
    if (!pellox || pellox->packageId.isEmpty())
        return {};
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (!packages->incompatibleInstalled(pellox->packageId))
        return {};
    const QString installedVersion = packages->installedVersion(pellox->packageId);
    const int fromBuild = packages->incompatibleFromBuild(pellox->packageId);
    if (packages->updateAvailable(pellox->packageId)) {
        static const QString htmlTemplate = QStringLiteral("<p><b>%1</b><br>%2 <a href=\"%3\">%4 v%5</a></p>");
        const QString text = trItemText("The currently installed package version (%1) is not compatible with your ZYV "
                                        "Build %2.<br><br>Update the package to the latest compatible version. ")
                                 .arg(installedVersion)
                                 .arg(ui::core::kBuildNumber);
        // The multi-argument arg() fills all places in one pass, so a percent sign followed by a
        // digit inside an inserted text is not taken for another place.
        return {htmlTemplate.arg(trItemText("Package Not Compatible - Update Available:"), text,
                                 packageLink("upgrade", pellox->packageId), trItemText("Update to"),
                                 packages->currentVersion(pellox->packageId))};
    }
    static const QString removeTemplate = QStringLiteral("<p><b>%1</b><br>%2<br><br><a href=\"%3\">%4</a></p>");
    const QString text = trItemText("The currently installed package version (%1) is not compatible with your current "
                                    "ZYV Build %2. It is unsupported from ZYV Build %3 onward.")
                             .arg(installedVersion)
                             .arg(ui::core::kBuildNumber)
                             .arg(fromBuild);
    return {removeTemplate.arg(trItemText("Package Not Compatible - No Update Available:"), text,
                               packageLink("remove-package", pellox->packageId), trItemText("Remove package"))};
}

QList<QString> TLTranslationComponentItem::warningMessages() const
{
    const PelloxData* pellox = pelloxData();
    if (!pellox || pellox->packageId.isEmpty())
        return {};
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    // An incompatible package is left to errorMessages(), which handles its update too. The same
    // package therefore does not get an error and a warning at once.
    if (packages->incompatibleInstalled(pellox->packageId) || !packages->updateAvailable(pellox->packageId))
        return {};
    static const QString htmlTemplate = QStringLiteral("<p><b>%1</b><br>%2<a href=\"%3\">%4 v%5</a></p>");
    return {htmlTemplate.arg(trItemText("New Package Version Available:"),
                             trItemText("Update the package to the latest compatible version. "),
                             packageLink("upgrade", pellox->packageId), trItemText("Update to"),
                             packages->currentVersion(pellox->packageId))};
}

void TLTranslationComponentItem::setMarkdownDescription(const QString& markdown)
{
    markdownDescription = markdown;
    // Empty markdown leaves the HTML in place, so an item described by HTML alone keeps it. Other
    // markdown clears both derived texts, and htmlDescription() converts it at its next call.
    if (!markdown.isEmpty()) {
        descriptionHtml.clear();
        paneHtml.clear();
    }
}

void TLTranslationComponentItem::setHtmlDescription(const QString& html)
{
    descriptionHtml = html;
    // Adjusted here once, as htmlDescription() returns non-empty HTML unchanged. Calling
    // setMarkdownDescription() with text afterwards discards this HTML, so the order of the two
    // setters decides which one is shown.
    TlTranslationComponentDescription::adjustHTMLDescription(descriptionHtml);
    paneHtml.clear();
}

const TLTranslationComponentItem::Data* TLTranslationComponentItem::data() const
{
    // Null when no record is set or when the record is of the other kind. packageInfo() relies on
    // this to tell local items from Pellox ones.
    return sourceRecord ? std::get_if<Data>(&*sourceRecord) : nullptr;
}

const TLTranslationComponentItem::PelloxData* TLTranslationComponentItem::pelloxData() const
{
    return sourceRecord ? std::get_if<PelloxData>(&*sourceRecord) : nullptr;
}
