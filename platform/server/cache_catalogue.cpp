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
    document.minimumBuild = object.value(QStringLiteral("minimumBuild")).toInt();
    document.transformerIdentity = object.value(QStringLiteral("identity")).toString();
    document.file = object.value(QStringLiteral("file")).toString();
    document.sha256 = object.value(QStringLiteral("sha256")).toString();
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

constexpr int kMaxTemplates = 100000;

} // namespace

bool Cache::isSha256Text(const QString& text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

bool Cache::isDepotFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

namespace {

// One example entry; false (with why) when it cannot be offered.
bool catalogueTemplate(const QJsonValue& value, TemplateInfo& info, QString& why)
{
    if (!value.isObject()) {
        why = QStringLiteral("not an object");
        return false;
    }
    const QJsonObject object = value.toObject();
    info.name = object.value(QStringLiteral("name")).toString();
    if (info.name.isEmpty()) {
        why = QStringLiteral("no name");
        return false;
    }
    info.reference = object.value(QStringLiteral("file")).toString();
    if (!Cache::isDepotFileName(info.reference)) {
        why = QStringLiteral("'%1': no usable file name").arg(info.name);
        return false;
    }
    info.sha256 = object.value(QStringLiteral("sha256")).toString().toLower();
    if (!Cache::isSha256Text(info.sha256)) {
        why = QStringLiteral("'%1': no SHA-256").arg(info.name);
        return false;
    }
    info.publisherId = object.value(QStringLiteral("publisher")).toString();
    info.description = object.value(QStringLiteral("description")).toString();
    const QJsonObject metadata = object.value(QStringLiteral("metadata")).toObject();
    for (auto it = metadata.constBegin(); it != metadata.constEnd(); ++it)
        if (it.value().isString())
            info.metadata.insert(it.key(), it.value().toString());
    if (!info.metadata.contains(QStringLiteral("TITLE")))
        info.metadata.insert(QStringLiteral("TITLE"), info.name);
    if (!info.metadata.contains(QStringLiteral("PUBLISHER_UID")))
        info.metadata.insert(QStringLiteral("PUBLISHER_UID"), info.publisherId);
    if (!info.metadata.contains(QStringLiteral("DESCRIPTION")) && !info.description.isEmpty())
        info.metadata.insert(QStringLiteral("DESCRIPTION"), info.description);
    return true;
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
    int skipped = 0;
    QString firstReason;
    for (const QJsonValue& value : root.value(QStringLiteral("templates")).toArray()) {
        TemplateInfo info;
        QString why;
        if (cache->templates_.size() >= kMaxTemplates) {
            why = QStringLiteral("more than %1 examples").arg(kMaxTemplates);
        } else if (catalogueTemplate(value, info, why)) {
            info.trustLevel = quint8(qBound(0, int(cache->publisher(info.publisherId).trustLevel), 255));
            cache->templates_.append(std::move(info));
            continue;
        }
        if (skipped++ == 0)
            firstReason = why;
    }
    if (skipped > 0)
        logCatalogueProblem(QStringLiteral("%1: %2 example entries left out (the first: %3)")
                                .arg(path)
                                .arg(skipped)
                                .arg(firstReason));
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
