/*
 * Keeps the records in memory as one JSON object, state_, and the items' bytes as separate files.
 * open() comes first: it makes the content folder and fills state_, which the other methods rely
 * on. setList() goes through setState(), and that through write(), so memory and state.json change
 * together or not at all. Bytes take their own path: addContent() stores them under their hash, a
 * record names that hash later, and dropUnusedContent() compares the files with the records.
 */
#include "corvixstore.h"

#include "toolkit/atomicfile.h"
#include "toolkit/localservicefiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QSet>

#include <utility>

CorvixStore::CorvixStore(const QString& folder) : folder_(folder) { }

bool CorvixStore::open(QString* error)
{
    QDir dir(folder_);
    if (!dir.mkpath(QStringLiteral("content"))) {
        *error = QStringLiteral("cannot make the folder %1").arg(dir.filePath(QStringLiteral("content")));
        return false;
    }
    const QString path = dir.filePath(QStringLiteral("state.json"));
    if (!QFile::exists(path)) {
        state_ = QJsonObject();
        // A new store is written at once, so a folder that cannot be written shows at start and
        // not at the first change.
        return write() || (*error = QStringLiteral("cannot write %1").arg(path), false);
    }
    QJsonDocument doc;
    if (!vxk::localservice::readJsonFile(path, kMaxStateBytes, &doc, error))
        return false;
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return false;
    }
    state_ = doc.object();
    return true;
}

bool CorvixStore::setState(const QJsonObject& state)
{
    // write() serialises state_, so the new records must be in place before it runs; the old ones
    // are held to be put back if it fails.
    const QJsonObject before = std::exchange(state_, state);
    if (write())
        return true;
    state_ = before;
    return false;
}

// Compares exactly, case included, and gives the first match or -1. A record without a name reads
// as an empty one. The index holds only until the list changes.
int CorvixStore::indexOf(const QString& key, const QString& name) const
{
    const QJsonArray records = list(key);
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records.at(i).toObject().value(QStringLiteral("name")).toString() == name)
            return int(i);
    return -1;
}

bool CorvixStore::setList(const QString& key, const QJsonArray& records)
{
    // Works on a copy, so the other keys are carried over and a failed write leaves state_ to
    // setState().
    QJsonObject state = state_;
    state.insert(key, records);
    return setState(state);
}

bool CorvixStore::isSha256(const QString& text)
{
    // Exactly 64 characters of 0-9 and a-f: upper case is refused, and no dot or slash can get
    // into a file name built from the text.
    if (text.size() != 64)
        return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

QString CorvixStore::contentPath(const QString& sha256) const
{
    // The assertion is compiled out of release builds, so a caller checks the text first, as
    // hasContent() does.
    Q_ASSERT(isSha256(sha256));
    return QDir(folder_).filePath(QStringLiteral("content/") + sha256);
}

bool CorvixStore::hasContent(const QString& sha256) const
{
    return isSha256(sha256) && QFile::exists(contentPath(sha256));
}

QString CorvixStore::addContent(const QByteArray& bytes)
{
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // Equal bytes have an equal hash, so a file already there needs no second write.
    if (hasContent(sha))
        return sha;
    if (!vxk::AtomicFile::writeFile(contentPath(sha), bytes, &error_, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QString();
    return sha;
}

void CorvixStore::dropUnusedContent()
{
    QSet<QString> used;
    for (const QJsonValue repository : list(QStringLiteral("repositories")))
        for (const QJsonValue item : repository.toObject().value(QStringLiteral("items")).toArray())
            used.insert(item.toObject().value(QStringLiteral("sha256")).toString());
    // Bytes uploaded in the last hour may be waiting for the item that will name them.
    const QDateTime young = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QDir content(QDir(folder_).filePath(QStringLiteral("content")));
    // A file must pass all three tests to go: unused and written 90 minutes ago, it is removed;
    // written 30 minutes ago, it stays. Files with other names are left alone.
    for (const QFileInfo& file : content.entryInfoList(QDir::Files))
        if (isSha256(file.fileName()) && !used.contains(file.fileName()) && file.lastModified() < young)
            content.remove(file.fileName());
}

bool CorvixStore::write()
{
    return vxk::AtomicFile::writeFile(QDir(folder_).filePath(QStringLiteral("state.json")),
                                      QJsonDocument(state_).toJson(QJsonDocument::Indented), &error_,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
