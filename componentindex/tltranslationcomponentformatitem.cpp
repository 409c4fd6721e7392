/*
 * Builds the reader and writer leaves for data formats and answers for their icon, trust flags,
 * description, file filters and error text. A leaf starts either from a name in the format
 * catalogue or from a Pellox document, and the constructor notes which in sourceRecord; later
 * methods branch on data() and pelloxData(). Direction is not stored: the two subclasses pass it
 * to the constructor as a bool and afterwards report it through typeTrust(), which decoration()
 * and errorMessages() test. Format facts are looked up in FormatUtil by short name.
 */
#include "tltranslationcomponentformatitem.h"

#include "catalogue/formatutil.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Loads an icon on first use and keeps it until the program ends. The result refers into the hash,
// and a later insert may move it, so callers copy it at once. There is no lock, so calls must stay
// on one thread.
const QIcon& cachedFormatIcon(const char* path)
{
    // The key is the pointer, not the text it points to, so pass the shared qzyvres::Icon
    // constants and never a temporary buffer.
    static QHash<const char*, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QZYVResourceManager::getResourceIcon(QLatin1String(path)));
    return *it;
}

QString trFormat(const char* text)
{
    // Translations are looked up in the "QObject" context; a text without one comes back
    // unchanged.
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// The direction comes in as an argument because typeTrust() cannot supply it here: while the base
// is being constructed, a virtual call does not reach the reader or writer override.
TLTranslationComponentFormatItem::TLTranslationComponentFormatItem(ui::param::model::FormatUtil& formats,
                                                                   const QString& shortName_, bool writer,
                                                                   TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      shortName(shortName_),
      longName(formats.longName(shortName_))
{
    // This value stands only for formats that come from no package; a package resource is hidden
    // from the stats whatever isZDSFormat() answers.
    hiddenFromStats = formats.isZDSFormat(shortName);
    sourceRecord = Data{};
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (packages->isPackageResource(shortName, QZYVPackageManager::FormatResource)) {
        hiddenFromStats = true;
        sourceRecord = Data{packages->packageInfo(shortName, QZYVPackageManager::FormatResource)};
    }
    categories = formats.formatCategories(shortName);
    fileExtensions = formats.formatExtensions(shortName);
    // The second argument is true for a reader and false for a writer. Either failed check
    // disables the item; nothing in this class enables it again.
    if (!formats.formatDependenciesMet(shortName, !writer) || !formats.isPlatformSupported(shortName))
        itemEnabled = false;
    // Left empty on purpose, so that htmlDescription() builds the extension list when it is first
    // asked for.
    setHtmlDescription(QString());
    initRelatedKeywords(writer);
}

TLTranslationComponentFormatItem::TLTranslationComponentFormatItem(
    ui::param::model::FormatUtil& formats, const zyv::pellox_rest_api::Cache::Document& document,
    const zyv::pellox_rest_api::Cache::Publisher& publisher, bool writer, TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      shortName(document.name),
      longName(formats.longName(document.name))
{
    sourceRecord = PelloxData(document, publisher);
    categories = formats.formatCategories(shortName);
    // The local catalogue's categories win; those of the document fill in only when the catalogue
    // has none for this format.
    if (categories.isEmpty())
        categories = QSet<QString>(document.categories.begin(), document.categories.end());
    fileExtensions = formats.formatExtensions(shortName);
    // Markdown is preferred when a document carries both descriptions. With neither, nothing is
    // set and htmlDescription() can fall back to the extension list.
    if (!document.markdownDescription.isEmpty())
        setMarkdownDescription(document.markdownDescription);
    else if (!document.htmlDescription.isEmpty())
        setHtmlDescription(document.htmlDescription);
    installed = ui::param::model::FormatUtil::instance().formatInstalled(shortName);
    // Incompatibility disables only an entry that is installed and names a package. An entry not
    // yet installed stays enabled.
    if (installed && !document.packageName.isEmpty()
        && QZYVPackageManager::instance()->incompatibleInstalled(document.packageName))
        itemEnabled = false;
    initRelatedKeywords(writer);
}

TLTranslationComponentFormatItem::~TLTranslationComponentFormatItem() = default;

// Replaces the whole keyword list, so a repeated call adds no duplicates. The list has six entries
// in all cases, and a key missing from the format info leaves an empty string in its place. Needs
// shortName and longName to be set.
void TLTranslationComponentFormatItem::initRelatedKeywords(bool writer)
{
    const QHash<QString, QString> info = ui::param::model::FormatUtil::instance().formatInfo(shortName);
    keywords = QList<QString>{shortName,
                              longName,
                              info.value(QStringLiteral("FORMAT_TYPE")),
                              formatType(),
                              info.value(QStringLiteral("FILE_EXTENSIONS")),
                              writer ? trFormat("Writer") : trFormat("Reader")};
}

QString TLTranslationComponentFormatItem::formatType() const
{
    return ui::param::model::FormatUtil::instance().formatInfo(shortName).value(QStringLiteral("DATASET_TYPE"));
}

// Reads the value in steps of two. "CSV_Files (*.csv)|*.csv;*.txt" gives one filter with the
// description "CSV Files" and the patterns "*.csv" and "*.txt". Text without a "|" gives an empty
// list, and an unpaired last part is dropped: "A|*.a|B" yields only A.
QList<TLComponentFileFilter> TLTranslationComponentFormatItem::toFilterList(const QString& value)
{
    // Takes out each bracketed part together with the blanks before it, since the patterns are
    // kept separately.
    static const QRegularExpression kFilterInDesc(QStringLiteral("\\s*\\([^)]*\\)"));
    QList<TLComponentFileFilter> filters;
    const QStringList parts = value.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        TLComponentFileFilter filter;
        filter.description = QString(parts[i]).replace(QLatin1Char('_'), QLatin1Char(' ')).remove(kFilterInDesc);
        // Both spellings of the catch-all become "*" before the split, so "*.*;*.csv" gives "*"
        // and "*.csv".
        filter.patterns =
            QString(parts[i + 1]).replace(QStringLiteral("*.*"), QStringLiteral("*")).split(QLatin1Char(';'));
        filters.append(filter);
    }
    return filters;
}

QList<TLComponentFileFilter> TLTranslationComponentFormatItem::fileFilters() const
{
    return toFilterList(
        ui::param::model::FormatUtil::instance().formatInfo(shortName).value(QStringLiteral("FILE_EXTENSIONS")));
}

// Returns the stored description if there is one; otherwise builds a list of extensions from the
// file filters and stores it. The result is a reference, so the text has to live in the base item
// and not in a local variable.
const QString& TLTranslationComponentFormatItem::htmlDescription() const
{
    const QString& base = TLTranslationComponentItem::htmlDescription();
    if (!base.isEmpty())
        return base;
    QStringList lines;
    for (const TLComponentFileFilter& filter : fileFilters()) {
        // One specific pattern is enough to keep a filter, and then its patterns are listed in
        // full: "*.csv" with "*" stays, while "*" alone is left out.
        const bool specific = std::any_of(filter.patterns.begin(), filter.patterns.end(), [](const QString& pattern) {
            return pattern != QLatin1String("*") && pattern != QLatin1String("*.*");
        });
        if (specific)
            lines << QStringLiteral("<li>") + filter.description + QStringLiteral(" (")
                    + filter.patterns.join(QLatin1Char(',')) + QStringLiteral(") </li>");
    }
    // The second prepend lands before the first, so the heading comes ahead of the opening list
    // tag. Without any lines no heading is written, and the description stays empty.
    if (!lines.isEmpty()) {
        lines.prepend(QStringLiteral("<ul>"));
        lines.prepend(trFormat("Supported Extensions:"));
        lines.append(QStringLiteral("</ul>"));
    }
    const_cast<TLTranslationComponentFormatItem*>(this)->setHtmlDescription(lines.join(QLatin1Char(' ')));
    return TLTranslationComponentItem::htmlDescription();
}

// Gives only the trust part of the flags; the subclasses add the direction to it.
TLQuickAddFilters TLTranslationComponentFormatItem::typeTrust() const
{
    if (data())
        return Official;
    if (const PelloxData* pellox = pelloxData())
        return pellox->typeTrust();
    return NoFilters;
}

QIcon TLTranslationComponentFormatItem::decoration() const
{
    const bool writer = typeTrust().testFlag(Destination);
    if (data())
        return cachedFormatIcon(writer ? qzyvres::Icon::kWriterOrange : qzyvres::Icon::kReaderOrange);
    const PelloxData* pellox = pelloxData();
    if (!pellox)
        return QIcon();
    // Asks for the current state instead of reading the installed field, which was set at
    // construction. An installed entry gets the same icon as a catalogue format.
    if (ui::param::model::FormatUtil::instance().formatInstalled(shortName))
        return cachedFormatIcon(writer ? qzyvres::Icon::kWriterOrange : qzyvres::Icon::kReaderOrange);
    const bool packaged = !pellox->packageId.isEmpty();
    const int trust = int(pellox->publisher.trustLevel);
    // Levels 1 to 4 take the plain icons and any other value takes the official ones. A reader
    // with a package id shows kReaderPackaged at level 3 and kReaderPackagedOfficial at level 0.
    if (trust >= 1 && trust <= 4) {
        if (writer)
            return cachedFormatIcon(packaged ? qzyvres::Icon::kWriterPackaged : qzyvres::Icon::kWriterRemote);
        return cachedFormatIcon(packaged ? qzyvres::Icon::kReaderPackaged : qzyvres::Icon::kReaderRemote);
    }
    if (writer)
        return cachedFormatIcon(packaged ? qzyvres::Icon::kWriterPackagedOfficial
                                         : qzyvres::Icon::kWriterRemoteOfficial);
    return cachedFormatIcon(packaged ? qzyvres::Icon::kReaderPackagedOfficial : qzyvres::Icon::kReaderRemoteOfficial);
}

// Items without data() leave the answer to the base class. For the others the missing dependencies
// come first and the platform problem second, each only if FormatUtil reports it.
QList<QString> TLTranslationComponentFormatItem::errorMessages() const
{
    if (!data())
        return TLTranslationComponentItem::errorMessages();
    // Both places are filled by one two-argument arg() call, so a "%1" or "%2" inside a problem
    // text is not replaced in turn.
    static const QString errorTemplate = QStringLiteral("<p><b>%1</b></p><p>%2</p>");
    const auto problems =
        ui::param::model::FormatUtil::instance().errorMessages(shortName, !typeTrust().testFlag(Destination));
    QList<QString> messages;
    if (problems.contains(ui::param::model::FormatUtil::MissingDependencies))
        messages << errorTemplate.arg(trFormat("Missing Dependencies"),
                                      problems.value(ui::param::model::FormatUtil::MissingDependencies));
    if (problems.contains(ui::param::model::FormatUtil::PlatformNotSupported))
        messages << errorTemplate.arg(trFormat("Platform Not Supported"),
                                      problems.value(ui::param::model::FormatUtil::PlatformNotSupported));
    return messages;
}

TLTranslationComponentReaderItem::TLTranslationComponentReaderItem(ui::param::model::FormatUtil& formats,
                                                                   const QString& shortName,
                                                                   TLTranslationComponentItem* parent)
    : TLTranslationComponentFormatItem(formats, shortName, false, parent)
{ }

TLTranslationComponentReaderItem::TLTranslationComponentReaderItem(
    ui::param::model::FormatUtil& formats, const zyv::pellox_rest_api::Cache::Document& document,
    const zyv::pellox_rest_api::Cache::Publisher& publisher, TLTranslationComponentItem* parent)
    : TLTranslationComponentFormatItem(formats, document, publisher, false, parent)
{ }

TLTranslationComponentReaderItem::~TLTranslationComponentReaderItem() = default;

// Adds Source to whatever trust the base finds, so the flags tell a reader even when the trust
// part is NoFilters.
TLQuickAddFilters TLTranslationComponentReaderItem::typeTrust() const
{
    return TLTranslationComponentFormatItem::typeTrust() | Source;
}

TLTranslationComponentWriterItem::TLTranslationComponentWriterItem(ui::param::model::FormatUtil& formats,
                                                                   const QString& shortName,
                                                                   TLTranslationComponentItem* parent)
    : TLTranslationComponentFormatItem(formats, shortName, true, parent)
{ }

TLTranslationComponentWriterItem::TLTranslationComponentWriterItem(
    ui::param::model::FormatUtil& formats, const zyv::pellox_rest_api::Cache::Document& document,
    const zyv::pellox_rest_api::Cache::Publisher& publisher, TLTranslationComponentItem* parent)
    : TLTranslationComponentFormatItem(formats, document, publisher, true, parent)
{ }

TLTranslationComponentWriterItem::~TLTranslationComponentWriterItem() = default;

// Destination is the flag that the base class tests to choose writer icons and to ask for writer
// problems; without it this item would be treated as a reader.
TLQuickAddFilters TLTranslationComponentWriterItem::typeTrust() const
{
    return TLTranslationComponentFormatItem::typeTrust() | Destination;
}
