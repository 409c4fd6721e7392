// The downloaded-catalogue half of the Pellox cache: reading catalogue.json into Cache::instance_.
#include "cache.h"

#include "log/qzyvlogmanager.h"
#include "toolkit/throwable.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

namespace zyv::pellox_rest_api {

Cache* Cache::instance_ = nullptr;

namespace {

constexpr qint64 kMaxCatalogueBytes = 16 * 1024 * 1024;

std::unique_ptr<Cache>& currentCatalogue()
{
    static std::unique_ptr<Cache> catalogue;
    return catalogue;
}

void logCatalogueProblem(const QString& text)
{
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, QStringLiteral("Pellox"));
    else
        qWarning("%s", qPrintable(text));
}

QStringList stringList(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString())
            result.append(item.toString());
    }
    return result;
}

Cache::Document catalogueDocument(Cache::DocumentType type, const QJsonObject& object)
{
    Cache::Document document;
    document.type = type;
    document.name = object.value(QStringLiteral("name")).toString();
    document.title = object.value(QStringLiteral("title")).toString(document.name);
    const QJsonValue version = object.value(QStringLiteral("version"));
    document.version = version.isDouble() ? QString::number(version.toInt()) : version.toString();
    document.htmlDescription = object.value(QStringLiteral("htmlDescription")).toString();
    document.markdownDescription = object.value(QStringLiteral("markdownDescription")).toString();
    document.helpUrl = object.value(QStringLiteral("helpUrl")).toString();
    document.categories = stringList(object.value(QStringLiteral("categories")));
    document.dataProcessing = stringList(object.value(QStringLiteral("dataProcessing")));
    document.downloadCount = qMax(0, object.value(QStringLiteral("downloads")).toInt());
    document.aliases = stringList(object.value(QStringLiteral("aliases")));
    document.packageName = object.value(QStringLiteral("packageId")).toString();
    document.packageVersion = object.value(QStringLiteral("packageVersion")).toString();
    document.inPackage = object.value(QStringLiteral("packaged")).toBool(!document.packageName.isEmpty());
    document.hidden = object.value(QStringLiteral("hidden")).toBool();
    const QJsonValue limit = object.value(QStringLiteral("buildLimit"));
    if (limit.isDouble())
        document.buildLimit = limit.toInt();
    document.publisherId = object.value(QStringLiteral("publisher")).toString();
    const QJsonObject components = object.value(QStringLiteral("components")).toObject();
    static const std::pair<const char*, Cache::ComponentType> kComponentKeys[] = {
        {"transformers", Cache::kTransformerComponent},
        {"formats", Cache::kFormatComponent},
        {"pythonPackages", Cache::kPythonPackageComponent},
        {"webServices", Cache::kWebServiceComponent},
        {"webFilesystems", Cache::kWebFilesystemComponent}};
    for (const auto& [key, component] : kComponentKeys) {
        if (components.contains(QLatin1String(key)))
            document.components.insert(component, stringList(components.value(QLatin1String(key))));
    }
    return document;
}

} // namespace

std::unique_ptr<Cache> Cache::readCatalogue(const QString& path, QString* error)
{
    auto fail = [error, &path](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return std::unique_ptr<Cache>();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot be read"));
    if (file.size() > kMaxCatalogueBytes)
        return fail(QStringLiteral("larger than 16 MiB"));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.read(kMaxCatalogueBytes + 1), &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        return fail(QStringLiteral("not a catalogue: %1").arg(parseError.errorString()));
    const QJsonObject root = json.object();

    std::unique_ptr<Cache> cache(new Cache);
    for (const QJsonValue& value : root.value(QStringLiteral("publishers")).toArray()) {
        const QJsonObject object = value.toObject();
        Publisher publisher;
        publisher.id = object.value(QStringLiteral("id")).toString();
        publisher.name = object.value(QStringLiteral("name")).toString();
        publisher.link = object.value(QStringLiteral("link")).toString();
        publisher.trustLevel = PublisherTrustLevel(object.value(QStringLiteral("trust")).toInt());
        if (!publisher.id.isEmpty())
            cache->publishers_.insert(publisher.id, publisher);
    }
    cache->deprecated_ = stringList(root.value(QStringLiteral("deprecatedTransformers")));
    static const std::pair<const char*, DocumentType> kSections[] = {
        {"transformers", kTransformerDocument}, {"formats", kFormatDocument}, {"packages", kPackageDocument}};
    for (const auto& [key, type] : kSections) {
        QList<Document>& documents = cache->documents_[type];
        for (const QJsonValue& value : root.value(QLatin1String(key)).toArray()) {
            if (!value.isObject())
                continue;
            Document document = catalogueDocument(type, value.toObject());
            if (document.name.isEmpty())
                continue;
            cache->maxDownloadCount_ = qMax(cache->maxDownloadCount_, document.downloadCount);
            cache->positionsByName_[type][document.name].append(documents.size());
            documents.append(std::move(document));
        }
    }
    return cache;
}

bool Cache::loadCatalogue()
{
    unloadCatalogue();
    if (!isEnabled())
        return false;
    QString path;
    try {
        path = folder() + QStringLiteral("/catalogue.json");
    } catch (const vxk::Throwable&) {
        return false;
    }
    if (!QFile::exists(path))
        return false;
    QString error;
    std::unique_ptr<Cache> catalogue = readCatalogue(path, &error);
    if (!catalogue) {
        logCatalogueProblem(QStringLiteral("ZYV Pellox catalogue left out: %1").arg(error));
        return false;
    }
    currentCatalogue() = std::move(catalogue);
    instance_ = currentCatalogue().get();
    return true;
}

void Cache::unloadCatalogue()
{
    instance_ = nullptr;
    currentCatalogue().reset();
}

const QList<Cache::Document>& Cache::documents(DocumentType type) const
{
    static const QList<Document> kNone;
    const auto it = documents_.constFind(type);
    return it == documents_.constEnd() ? kNone : *it;
}

QList<const Cache::Document*> Cache::documentsNamed(DocumentType type, const QString& name) const
{
    QList<const Document*> found;
    const auto positions = positionsByName_.constFind(type);
    if (positions == positionsByName_.constEnd())
        return found;
    const QList<Document>& all = documents(type);
    for (const qsizetype position : positions->value(name))
        found.append(&all.at(position));
    return found;
}

Cache::Publisher Cache::publisher(const Document& document) const
{
    return publisher(document.publisherId);
}

Cache::Publisher Cache::publisher(const QString& id) const
{
    return publishers_.value(id);
}

QStringList Cache::searchTransformers(const QString& text) const
{
    QStringList names;
    QSet<QString> seen;
    for (const Document& document : documents(kTransformerDocument)) {
        if ((document.name.contains(text, Qt::CaseInsensitive) || document.title.contains(text, Qt::CaseInsensitive))
            && !seen.contains(document.name)) {
            seen.insert(document.name);
            names.append(document.name);
        }
    }
    return names;
}

} // namespace zyv::pellox_rest_api
