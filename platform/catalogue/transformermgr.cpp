/*
 * Builds the transformer catalogue from definition files on disk and answers lookups on it by
 * name, version, GUID, alias and category. A load fills a separate Catalogue without holding the
 * lock, first the categories, then the files, then the aliases and replacements that need every
 * name, and finally moves it into the members under the write lock. Until that moment readers see
 * the previous catalogue. Problems in files are collected as read errors and do not stop the load.
 * Most queries take lock_ themselves, so a method must not call them while it holds the lock; find
 * is the lock-free helper for that case.
 */
#include "transformermgr.h"

#include "cataloguejsonfile.h"
#include "compoundtransformercfg.h"
#include "externaltransformernetwork.h"
#include "transformercfg.h"
#include "transformerdefinitionreader.h"

#include <xformdef/zqxreader.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

// Collects the result of one load aside from the live members. The order of the map matters:
// walking it by name makes alias conflicts come out the same way at each load.
struct TransformerMgr::Catalogue
{
    std::map<QString, Versions> transformers;
    QHash<QString, QString> aliases;
    QMap<QString, Category> categories;
    QList<TransformerReadError> errors;
    bool categoriesRead = false; // categories.json was read as a list of categories
};

namespace {

constexpr const char* kCategoryContext = "TransformerCategories";

// Transformer files as last read, by path: a reload reads again only the files that changed since (a
// user's folder of large custom transformers is read once, not at every reload). A file counts as
// unchanged while its size, modification time and inode stay.
class ZqxFileCache
{
public:
    // Returns the parsed file, from the cache if its stamp still matches. The mutex is released
    // while the file is parsed, so a large file does not hold up other readers; two threads may
    // then parse the same file, and the later insert replaces the earlier one.
    ui::xform::def::ZqxFile read(const QString& path)
    {
        // The stamp is taken before the file is read. If the file changes in between, the newer
        // content is stored under the older stamp, so the next call sees a mismatch and reads it
        // again.
        struct stat st{};
        const bool known = ::stat(QFile::encodeName(path).constData(), &st) == 0;
        // Seconds and nanoseconds are joined into one number, so two writes within the same second
        // still differ: 5 s and 250 ns give 5000000250.
        const Stamp stamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                          quint64(st.st_ino)};
        {
            QMutexLocker locker(&mutex_);
            const auto it = files_.constFind(path);
            if (known && it != files_.cend() && it->stamp == stamp)
                return it->file;
        }
        ui::xform::def::ZqxFile file = ui::xform::def::ZqxReader().read(path);
        QMutexLocker locker(&mutex_);
        // A full cache is emptied as a whole rather than entry by entry; this costs only a fresh
        // parse of each file at its next use.
        if (files_.size() >= kMaxFiles)
            files_.clear();
        // A file whose status could not be read has no usable stamp, so its result is returned but
        // not kept.
        if (known)
            files_.insert(path, {stamp, file});
        return file;
    }

private:
    static constexpr qsizetype kMaxFiles = 4096;
    // What must stay equal for a cached file to be used again. The defaulted comparison covers all
    // three members, so a member added here also takes part in it.
    struct Stamp
    {
        qint64 size = -1;
        qint64 modified = 0;
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry
    {
        Stamp stamp;
        ui::xform::def::ZqxFile file;
    };
    QMutex mutex_;
    QHash<QString, Entry> files_;
};

ZqxFileCache& zqxFileCache()
{
    static ZqxFileCache cache;
    return cache;
}

// Translates each part of a category path by itself, so "Data/Quality" needs entries for "Data"
// and "Quality", not for the whole path. A part without a translation keeps its source text.
QString translatedCategory(const QString& category)
{
    QStringList parts = category.split(QLatin1Char('/'));
    for (QString& part : parts)
        part = QCoreApplication::translate(kCategoryContext, part.toUtf8().constData());
    return parts.join(QLatin1Char('/'));
}

// Checks that a version's upgrade mappings name parameters and ports of the next newer version.
void checkUpgradeMappings(const TransformerDefinitionReader::Definitions& versions, const CatalogueJsonFile& file,
                          QList<TransformerReadError>& errors)
{
    // The newest version has nothing newer to map to, so the loop starts at 1. With versions 3, 2,
    // 1 it checks 2 against 3, then 1 against 2. A version the reader left out is not in the list,
    // so its neighbours are compared with each other.
    for (qsizetype i = 1; i < versions.size(); ++i) { // versions are newest first
        const TransformerDefinition& older = *versions.at(i);
        const TransformerDefinition& newer = *versions.at(i - 1);
        // With a replacement named, the successor is not the next version in this file, so the
        // mappings are not checked against it.
        if (!older.upgradeProperties || older.upgradeProperties->replacedBy)
            continue;
        for (const auto& mapping : older.upgradeProperties->parameterMappings) {
            if (!newer.types.contains(mapping.newName))
                errors.append({file.path(),
                               older.info->name,
                               file.lineOfString(mapping.newName),
                               {QStringLiteral("Version %1 maps to parameter '%2', which version %3 does not have")
                                    .arg(older.number)
                                    .arg(mapping.newName)
                                    .arg(newer.number)}});
        }
        for (const auto& mapping : older.upgradeProperties->portMappings) {
            // Any direction other than Out is looked up among the input ports.
            const bool known = mapping.direction != ui::xform::def::UpgradeProperties::PortMapping::Direction::Out
                ? newer.inputPort(mapping.newName) != nullptr
                : newer.outputPort(mapping.newName) != nullptr;
            if (!known)
                errors.append({file.path(),
                               older.info->name,
                               file.lineOfString(mapping.newName),
                               {QStringLiteral("Version %1 maps to port '%2', which version %3 does not have")
                                    .arg(older.number)
                                    .arg(mapping.newName)
                                    .arg(newer.number)}});
        }
    }
}

} // namespace

// The object is created at the first call, which C++ makes thread-safe, and is not destroyed at
// exit, so code that runs during static destruction can still use it.
TransformerMgr& TransformerMgr::instance()
{
    static TransformerMgr* mgr = new TransformerMgr; // lives as long as the process
    return *mgr;
}

namespace zyv::internal::_v0::statics::detail {

// Callers that go through the plugin interface reach the same object as those that call
// instance(), so both see one catalogue.
ITransformerMgr& PluginStatic<ITransformerMgr>::getRef()
{
    return TransformerMgr::instance();
}

} // namespace zyv::internal::_v0::statics::detail

TransformerMgr::TransformerMgr() = default;

TransformerMgr::~TransformerMgr() = default;

// Only stores the folders. They take effect at the next load, and once a catalogue is loaded that
// means reloadTransformers, since loadTransformers then returns at once.
void TransformerMgr::setFolders(const QString& bundledCatalogue, const QString& userTransformers)
{
    folders_.set(bundledCatalogue, userTransformers);
}

QString TransformerMgr::bundledCatalogueFolder() const
{
    return folders_.bundled();
}

QString TransformerMgr::userTransformerFolder() const
{
    return folders_.user();
}

// True once a load has run to its end, even if it found errors or no transformers at all.
bool TransformerMgr::transformersLoaded() const
{
    QReadLocker locker(&lock_);
    return loaded_;
}

void TransformerMgr::loadTransformers()
{
    load(false);
}

void TransformerMgr::reloadTransformers()
{
    load(true);
}

// Reads one file into the catalogue being built, choosing the reader by suffix. The first file to
// define a name keeps it, so the order in which load calls this method decides which of two
// definitions is used. Takes no lock, as it works on the caller's Catalogue alone.
void TransformerMgr::loadFile(const QString& path, bool remote, Catalogue& into) const
{
    TransformerDefinitionReader::Definitions definitions;
    bool compound = false;
    // Declared outside the branch because the loop at the end builds a network from it for each
    // version.
    std::optional<ui::xform::def::ZqxFile> zqx;
    // The comparison is case-sensitive, and a file with another suffix is passed over without an
    // error.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("json")) {
        CatalogueJsonFile file;
        if (!file.load(path)) {
            into.errors.append(file.error());
            return;
        }
        definitions = TransformerDefinitionReader::readJson(file, remote, into.errors);
        checkUpgradeMappings(definitions, file, into.errors);
        // Without a readable list of categories there is nothing to check them against: that file's
        // own error says so, once, rather than every transformer.
        if (!definitions.isEmpty() && into.categoriesRead) {
            // Only the first definition, the newest version, has its categories checked. An
            // unknown category is reported, but the transformer still loads.
            for (const QString& category : definitions.first()->info->categories) {
                if (!into.categories.contains(category))
                    into.errors.append({path,
                                        definitions.first()->info->name,
                                        file.lineOfString(category),
                                        {QStringLiteral("Unknown category '%1'").arg(category)}});
            }
        }
    } else if (suffix == QLatin1String(ui::xform::def::ZqxReader::kExtension)) {
        zqx = zqxFileCache().read(path);
        definitions = TransformerDefinitionReader::fromZqx(*zqx, remote, into.errors);
        compound = true;
    } else {
        return;
    }
    // No version could be used; the reader has already appended the reasons.
    if (definitions.isEmpty())
        return;

    const QString name = definitions.first()->info->name;
    const auto existing = into.transformers.find(name);
    if (existing != into.transformers.end() && !existing->second.empty()) {
        // All versions of a name come from a single file, so any of them can supply the path for
        // the message.
        const TransformerCfg& other = *existing->second.begin()->second;
        into.errors.append({path,
                            name,
                            -1,
                            {QStringLiteral("Transformer '%1' is already defined in %2; this definition is ignored")
                                 .arg(name, other.getFilePath())}});
        return;
    }
    Versions& versions = into.transformers[name];
    for (const auto& definition : definitions) {
        std::unique_ptr<TransformerCfg> cfg;
        // Each version of a compound transformer gets a network of its own, built from the same
        // parsed file and picked by version number.
        if (compound)
            cfg = std::make_unique<CompoundTransformerCfg>(
                definition, std::make_unique<ExternalTransformerNetwork>(*zqx, definition->number));
        else
            cfg = std::make_unique<TransformerCfg>(definition);
        versions.emplace(definition->number, std::move(cfg));
    }
}

// Runs the whole load. Without force it returns if a catalogue is already there; with force it
// rebuilds everything from the folders and the remembered remote sources.
void TransformerMgr::load(bool force)
{
    if (!force && transformersLoaded())
        return;
    const QString bundled = bundledCatalogueFolder();
    const QString user = userTransformerFolder();
    QStringList remoteSources;
    {
        QReadLocker locker(&lock_);
        // Copied so that the files can be read without the lock, while other threads go on
        // querying or adding sources.
        remoteSources = remoteSources_;
    }

    Catalogue c;
    // The categories are read before any transformer, because loadFile checks each JSON
    // transformer's categories against them.
    const QString categoriesPath = bundled + QStringLiteral("/categories.json");
    CatalogueJsonFile categoriesFile;
    if (!categoriesFile.load(categoriesPath)) {
        c.errors.append(categoriesFile.error());
    } else if (!categoriesFile.document().object().value(QStringLiteral("categories")).isArray()) {
        c.errors.append({categoriesPath,
                         QString(),
                         qMax(1, categoriesFile.lineOfKey(QStringLiteral("categories"))),
                         {QStringLiteral("'categories' must be a list of categories, each with a 'name'")}});
    } else {
        // Set even if single entries below turn out to be bad: those are reported and skipped, and
        // the others still count.
        c.categoriesRead = true;
        for (const QJsonValue& value :
             categoriesFile.document().object().value(QStringLiteral("categories")).toArray()) {
            if (!value.isObject()) {
                c.errors.append({categoriesPath,
                                 QString(),
                                 categoriesFile.lineOfKey(QStringLiteral("categories")),
                                 {QStringLiteral("A category must be an object with a 'name'")}});
                continue;
            }
            const QJsonObject o = value.toObject();
            // A name that is not a JSON string converts to an empty one and is reported as missing
            // below. If two entries share a name, the later one replaces the earlier.
            const Category category{o.value(QStringLiteral("name")).toString(),
                                    o.value(QStringLiteral("description")).toString()};
            if (category.name.isEmpty())
                c.errors.append({categoriesPath,
                                 QString(),
                                 categoriesFile.lineOfKey(QStringLiteral("categories")),
                                 {QStringLiteral("A category has no name")}});
            else
                c.categories.insert(category.name, category);
        }
    }

    const QDir transformerDir(bundled + QStringLiteral("/transformers"));
    // Bundled files come first, so a user or remote file cannot take over a bundled name. Sorting
    // by file name keeps the outcome of duplicates the same on every load.
    for (const QString& entry : transformerDir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        loadFile(transformerDir.filePath(entry), false, c);
    // An empty path would make QDir stand for the current working directory, so it must not be
    // read as a user folder.
    if (!user.isEmpty()) {
        const QDir userDir(user);
        for (const QString& entry : userDir.entryList({QStringLiteral("*.zqx")}, QDir::Files, QDir::Name))
            loadFile(userDir.filePath(entry), false, c);
        // What was downloaded from the component catalogue stays a catalogue (remote) definition.
        const QDir pelloxDir(userDir.filePath(QStringLiteral("Pellox")));
        // A file that is also a remote source is left to the loop below. Loading it in both places
        // would report it as a duplicate of itself. Paths are compared as text, so they must be
        // spelled alike to match.
        for (const QString& entry :
             pelloxDir.entryList({QStringLiteral("*.zqx"), QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            if (!remoteSources.contains(pelloxDir.filePath(entry)))
                loadFile(pelloxDir.filePath(entry), true, c);
    }
    for (const QString& path : remoteSources)
        loadFile(path, true, c);

    // Aliases name other transformers only when no transformer has that name.
    for (const auto& [name, versions] : c.transformers) {
        if (versions.empty())
            continue;
        // Versions are ordered by number, so the last one is the newest; aliases of older versions
        // are ignored.
        const TransformerCfg& newest = *versions.rbegin()->second;
        for (const QString& alias : newest.getAliases()) {
            // Without this a transformer that lists its own name would be reported as clashing
            // with itself.
            if (alias == name)
                continue;
            if (c.transformers.count(alias)) {
                // A deprecated transformer kept for old workspaces may give its name to its successor.
                if (!c.transformers.at(alias).empty() && c.transformers.at(alias).rbegin()->second->isDeprecated()) {
                    // The deprecated transformer stays in the catalogue and is still found under
                    // its own name; only getTransformerNameFromAlias leads to the successor.
                    c.aliases.insert(alias, name);
                    continue;
                }
                c.errors.append({newest.getFilePath(),
                                 name,
                                 -1,
                                 {QStringLiteral("Alias '%1' is the name of another transformer").arg(alias)}});
            } else if (c.aliases.contains(alias) && c.aliases.value(alias) != name) {
                // The first name in map order keeps a shared alias: if A and B both list X, X
                // leads to A and an error is recorded for B.
                c.errors.append(
                    {newest.getFilePath(),
                     name,
                     -1,
                     {QStringLiteral("Alias '%1' is also an alias of '%2'").arg(alias, c.aliases.value(alias))}});
            } else {
                c.aliases.insert(alias, name);
            }
        }
        // A replacement must exist in the catalogue.
        for (const auto& [number, cfg] : versions) {
            // Unlike the aliases, this is checked for each version. Only the name is looked up,
            // and the version stays usable when the replacement is unknown.
            const auto& upgrade = cfg->definition().upgradeProperties;
            if (upgrade && upgrade->replacedBy && !c.transformers.count(upgrade->replacedBy->name))
                c.errors.append({cfg->getFilePath(),
                                 name,
                                 -1,
                                 {QStringLiteral("Version %1 is replaced by unknown transformer '%2'")
                                      .arg(number)
                                      .arg(upgrade->replacedBy->name)}});
        }
    }

    // The only point where a load changes what readers see. Pointers handed out earlier by
    // getTransformer and similar methods belong to the catalogue replaced here and must not be
    // used afterwards; a caller that needs a transformer beyond a reload takes getTransformerCopy.
    QWriteLocker locker(&lock_);
    transformers_ = std::move(c.transformers);
    aliases_ = std::move(c.aliases);
    categories_ = std::move(c.categories);
    errors_ = std::move(c.errors);
    // The names were a snapshot of the replaced catalogue. A running iteration ends here, and
    // getNextTransformer returns null until restartTransformerIteration is called.
    iteration_.clear();
    iterationIndex_ = 0;
    loaded_ = true;
}

// Adds the definition files below a folder to the remembered remote sources and rebuilds the
// catalogue. The sources are kept, so later reloads read them too.
void TransformerMgr::loadTransformersFromSubdirs(const QString& path)
{
    QStringList found;
    QDirIterator it(path, {QStringLiteral("*.json"), QStringLiteral("*.zqx")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    // The directory iterator promises no order, and the order of the sources decides which of two
    // files with the same name for a transformer is used.
    found.sort();
    {
        QWriteLocker locker(&lock_);
        for (const QString& file : found) {
            if (!remoteSources_.contains(file))
                remoteSources_.append(file);
        }
    }
    load(true);
}

// Registers a file as a remote source, reloads, and returns the transformer that came from it. The
// result is null if the file gave no transformer, for instance because its name was already
// defined elsewhere, or if it lacks the requested version.
const TransformerCfg* TransformerMgr::loadRemoteTransformer(const QString& path, int version)
{
    // Made absolute so that the same file is registered once and can be compared with the paths of
    // the loaded transformers below.
    const QString file = QFileInfo(path).absoluteFilePath();
    {
        QWriteLocker locker(&lock_);
        if (!remoteSources_.contains(file))
            remoteSources_.append(file);
    }
    // The write lock above has to be released by now, since load takes the lock itself.
    load(true);
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        // The name inside the file may differ from the file name, so the transformer is found by
        // its path.
        if (!versions.empty() && QFileInfo(versions.begin()->second->getFilePath()).absoluteFilePath() == file)
            return find(name, version);
    }
    return nullptr;
}

// The caller must hold lock_, for reading at least. With versions 1, 2 and 4, NEWEST_VERSION gives
// 4, 2 gives 2, and 3 gives null: there is no fallback to a neighbouring version. Aliases are not
// resolved here.
const TransformerCfg* TransformerMgr::find(const QString& name, int version) const
{
    const auto it = transformers_.find(name);
    if (it == transformers_.end() || it->second.empty())
        return nullptr;
    if (version == NEWEST_VERSION)
        return it->second.rbegin()->second.get();
    const auto v = it->second.find(version);
    return v == it->second.end() ? nullptr : v->second.get();
}

// The catalogue keeps ownership of the result, which lasts until the next load that replaces it.
const TransformerCfg* TransformerMgr::getTransformer(const QString& name, int version) const
{
    QReadLocker locker(&lock_);
    return find(name, version);
}

std::unique_ptr<TransformerCfg> TransformerMgr::getTransformerCopy(const QString& name, int version) const
{
    QReadLocker locker(&lock_);
    const TransformerCfg* cfg = find(name, version);
    // Cloned while the lock is held, so a reload cannot replace the original halfway through. The
    // caller owns the copy.
    return cfg ? cfg->clone() : nullptr;
}

bool TransformerMgr::transformerExists(const QString& name, int version) const
{
    return getTransformer(name, version) != nullptr;
}

const TransformerCfg* TransformerMgr::getTransformerWithGUID(const QString& guid) const
{
    // Otherwise an empty GUID would match the first transformer that has none.
    if (guid.isEmpty())
        return nullptr;
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        // Only the newest version is compared, so the GUID of an older version gives null.
        if (!versions.empty() && versions.rbegin()->second->getGUID() == guid)
            return versions.rbegin()->second.get();
    }
    return nullptr;
}

// Returns an empty string for an unknown alias, and also for a transformer's own name unless that
// name is registered as an alias.
QString TransformerMgr::getTransformerNameFromAlias(const QString& alias) const
{
    QReadLocker locker(&lock_);
    return aliases_.value(alias);
}

// Returns -1 if no transformer has this name.
int TransformerMgr::currentTransformerVersion(const QString& name) const
{
    QReadLocker locker(&lock_);
    const TransformerCfg* cfg = find(name, NEWEST_VERSION);
    return cfg ? cfg->getVersion() : -1;
}

QList<int> TransformerMgr::getTransformerVersions(const QString& name) const
{
    QList<int> versions;
    QReadLocker locker(&lock_);
    const auto it = transformers_.find(name);
    if (it != transformers_.end()) {
        // Walks backwards to list the newest version first; an unknown name gives an empty list.
        for (auto v = it->second.rbegin(); v != it->second.rend(); ++v)
            versions.append(v->first);
    }
    return versions;
}

QStringList TransformerMgr::getTransformerNames() const
{
    QStringList names;
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        if (!versions.empty())
            names.append(name);
    }
    return names;
}

QStringList TransformerMgr::getVisibleTransformers() const
{
    QStringList names;
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        // The newest version alone decides whether a transformer is visible.
        if (!versions.empty() && versions.rbegin()->second->isVisible())
            names.append(name);
    }
    return names;
}

void TransformerMgr::restartTransformerIteration()
{
    // Must come before the write lock, because getTransformerNames takes the read lock and the two
    // would block each other.
    const QStringList names = getTransformerNames();
    QWriteLocker locker(&lock_);
    iteration_ = names;
    iterationIndex_ = 0;
}

// Steps through the names taken by restartTransformerIteration and returns null at the end. The
// position is shared by all callers, so two loops at the same time would each get only part of the
// transformers.
const TransformerCfg* TransformerMgr::getNextTransformer()
{
    // A write lock although it looks like a query, because the position advances.
    QWriteLocker locker(&lock_);
    while (iterationIndex_ < iteration_.size()) {
        if (const TransformerCfg* cfg = find(iteration_.at(iterationIndex_++), NEWEST_VERSION))
            return cfg;
    }
    return nullptr;
}

// Lists the categories that visible transformers really use. One from categories.json without a
// visible transformer is missing, and one that is used but unknown to that file is included.
QStringList TransformerMgr::getCategories() const
{
    QSet<QString> used;
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        if (versions.empty() || !versions.rbegin()->second->isVisible())
            continue;
        for (const QString& category : versions.rbegin()->second->getCategories())
            used.insert(category);
    }
    QStringList categories(used.begin(), used.end());
    categories.sort();
    return categories;
}

// The category must match in full: asking for "Data" does not return transformers filed only under
// "Data/Quality".
QStringList TransformerMgr::getCategoryTransformers(const QString& category) const
{
    QStringList names;
    QReadLocker locker(&lock_);
    for (const auto& [name, versions] : transformers_) {
        if (!versions.empty() && versions.rbegin()->second->isVisible()
            && versions.rbegin()->second->getCategories().contains(category))
            names.append(name);
    }
    return names;
}

QString TransformerMgr::getLocalizedCategoryName(const QString& category) const
{
    return translatedCategory(category);
}

// Translation cannot be reversed directly, so each known category is translated and compared with
// the given text. If nothing matches, the text is returned unchanged.
QString TransformerMgr::getCategoryNameFromLocalizedCategoryName(const QString& localized) const
{
    QSet<QString> known;
    {
        QReadLocker locker(&lock_);
        for (auto it = categories_.cbegin(); it != categories_.cend(); ++it)
            known.insert(it.key());
    }
    // Called after the lock above is released, since getCategories takes it again. It adds
    // categories that transformers use but categories.json does not list.
    for (const QString& category : getCategories())
        known.insert(category);
    QStringList sorted(known.cbegin(), known.cend());
    sorted.sort();
    // Full paths are tried first, so a top-level category wins over a nested one that ends in the
    // same text.
    for (const QString& category : std::as_const(sorted)) {
        if (translatedCategory(category) == localized)
            return category;
    }
    // A folder of a nested category shows only the last parts of its path ("Quality: Checks" under
    // "Data"): the category whose localized path ends with them, the first in sorted order.
    const QString tail = QLatin1Char('/') + localized;
    for (const QString& category : std::as_const(sorted)) {
        if (translatedCategory(category).endsWith(tail))
            return category;
    }
    return localized;
}

QString TransformerMgr::getLocalizedCategoryDesc(const QString& category) const
{
    QReadLocker locker(&lock_);
    const auto it = categories_.constFind(category);
    // An unknown category and one without a description both give an empty string, so no empty
    // text is passed to the translator.
    if (it == categories_.constEnd() || it->description.isEmpty())
        return QString();
    return QCoreApplication::translate(kCategoryContext, it->description.toUtf8().constData());
}

// Replaces the whole set rather than adding to it. A reload leaves it untouched.
void TransformerMgr::setZYVParsableTextNamedConnections(const QSet<QString>& names)
{
    QWriteLocker locker(&lock_);
    namedConnections_ = names;
}

QSet<QString> TransformerMgr::getZYVParsableTextNamedConnections() const
{
    QReadLocker locker(&lock_);
    return namedConnections_;
}

QList<TransformerReadError> TransformerMgr::transformerReadErrors() const
{
    QReadLocker locker(&lock_);
    return errors_;
}

// Empties the list only until the next load, which reports again whatever problems the files still
// have.
void TransformerMgr::clearTransformerReadErrors()
{
    QWriteLocker locker(&lock_);
    errors_.clear();
}
