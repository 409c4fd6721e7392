/*
 * Converts between a viewspace and its JSON text. Saving builds the whole text first and hands it
 * to an atomic write. Loading checks the file's size, then parses, and gives up at the first
 * structural fault instead of returning part of a viewspace. The loading functions are static and
 * report through an optional string, while saveToFile keeps its reason in the object.
 */
#include "viewer/qzyvjsonviewspacesaver.h"

#include "toolkit/atomicfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

constexpr int kViewspaceVersion = 1;
// 16 MiB, 16,777,216 bytes; a file of exactly this size is still read.
constexpr qint64 kMaxViewspaceSize = qint64(16) << 20;

// Accepts a null error pointer, so callers that don't want the reason need no check of their own.
bool setViewspaceError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QZYVJsonViewspaceSaver::QZYVJsonViewspaceSaver(QObject* parent)
    : QObject(parent)
{
}

QByteArray QZYVJsonViewspaceSaver::toJson(const QZYVViewspace& viewspace)
{
    QJsonArray views;
    // No view number is written: a view's place in the array is its number, and fromJson adds the
    // views in the same order.
    for (int view = 0; view < viewspace.viewCount(); ++view) {
        QJsonArray datasets;
        for (const QZYVViewspace::Dataset& dataset : viewspace.datasets(view))
            datasets.append(QJsonObject{{QStringLiteral("format"), dataset.format},
                                        {QStringLiteral("dataset"), dataset.dataset},
                                        {QStringLiteral("parameters"), QJsonArray::fromStringList(dataset.parameters)}});
        views.append(QJsonObject{{QStringLiteral("datasets"), datasets}});
    }
    const QJsonObject root{{QStringLiteral("version"), kViewspaceVersion},
                           {QStringLiteral("workingDirectory"), viewspace.workingDirectory()},
                           {QStringLiteral("cleanupDatasets"), viewspace.cleanupDatasets()},
                           {QStringLiteral("views"), views}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool QZYVJsonViewspaceSaver::saveToFile(const QUrl& file, const QZYVViewspace& viewspace)
{
    error_.clear();
    if (!file.isLocalFile()) {
        error_ = tr("Not a local file: %1").arg(file.toString());
        return false;
    }
    return vxk::AtomicFile::writeFile(file.toLocalFile(), toJson(viewspace), &error_,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<QZYVViewspace> QZYVJsonViewspaceSaver::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        setViewspaceError(error, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // A missing version, or one that is not a number, reads as 0 and so fails the same comparison
    // as a wrong version.
    if (!document.isObject() || root.value(QStringLiteral("version")).toInt() != kViewspaceVersion
        || !root.value(QStringLiteral("views")).isArray()) {
        setViewspaceError(error, QStringLiteral("not a viewspace of version %1").arg(kViewspaceVersion));
        return std::nullopt;
    }
    QZYVViewspace viewspace;
    viewspace.setWorkingDirectory(root.value(QStringLiteral("workingDirectory")).toString());
    viewspace.setCleanupDatasets(root.value(QStringLiteral("cleanupDatasets")).toBool());
    for (const QJsonValue& viewValue : root.value(QStringLiteral("views")).toArray()) {
        const int view = viewspace.addView();
        const QJsonValue datasets = viewValue.toObject().value(QStringLiteral("datasets"));
        if (!viewValue.isObject() || !datasets.isArray()) {
            // Views count from 0 in the code and from 1 in messages: the first view is reported as
            // "view 1".
            setViewspaceError(error, QStringLiteral("view %1 has no dataset list").arg(view + 1));
            return std::nullopt;
        }
        for (const QJsonValue& value : datasets.toArray()) {
            const QJsonObject dataset = value.toObject();
            const QString path = dataset.value(QStringLiteral("dataset")).toString();
            // An array entry that is not an object becomes an empty object above, so it has no
            // path and is refused here as well.
            if (path.isEmpty()) {
                setViewspaceError(error, QStringLiteral("a dataset of view %1 has no path").arg(view + 1));
                return std::nullopt;
            }
            QStringList parameters;
            // A missing parameter list gives no parameters; an entry that is not a string is kept
            // as an empty text, so the others hold their positions.
            for (const QJsonValue& parameter : dataset.value(QStringLiteral("parameters")).toArray())
                parameters.append(parameter.toString());
            viewspace.addDataset(view, dataset.value(QStringLiteral("format")).toString(), path, parameters);
        }
    }
    return viewspace;
}

std::optional<QZYVViewspace> QZYVJsonViewspaceSaver::loadFromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setViewspaceError(error, file.errorString());
        return std::nullopt;
    }
    // Tested before readAll, so that an oversized file is never loaded into memory.
    if (file.size() > kMaxViewspaceSize) {
        setViewspaceError(error, QStringLiteral("the file is too large for a viewspace"));
        return std::nullopt;
    }
    return fromJson(file.readAll(), error);
}

#include "moc_qzyvjsonviewspacesaver.cpp"
