/*
 * Opens a template archive in steps that depend on each other, and also builds the manifest for a
 * new one. readManifest comes first, as it stores the archive path and the workspace entry that
 * extract uses; extract then records the folder from which workspacePath and the resource paths
 * are formed. The list of unreferenced resources needs both steps and the document whose datasets
 * are compared. manifest() writes the keys that readManifest looks for, so the two must change
 * together.
 */
#include "ctrellantemplate.h"

#include "datasetmgr.h"
#include "tlmaindoc.h"
#include "tlsuperdoc.h"
#include "zqwtext.h"
#include "zyvarchive.h"

#include "toolkit/zyvdirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>

const QString CTrellanTemplate::kManifestName = QStringLiteral("manifest.json");

bool CTrellanTemplate::readManifest(const QString& path, QString& error)
{
    path_ = path;
    ZYVArchive archive(path);
    QByteArray text;
    // The size limit applies to the manifest alone. A failed read is reported as a file that is
    // not a template.
    if (!archive.read(kManifestName, kMaxManifestSize, text)) {
        error = QStringLiteral("The file is not a workspace template: %1").arg(archive.errorString());
        return false;
    }
    QJsonParseError parse;
    // object() on text that did not parse, or whose root is an array, gives an empty object, so
    // the format test below also turns away valid JSON of the wrong shape.
    const QJsonObject m = QJsonDocument::fromJson(text, &parse).object();
    if (parse.error != QJsonParseError::NoError
        || m.value(QStringLiteral("format")).toString() != QLatin1String("zyv-template")) {
        error = QStringLiteral("The template's manifest cannot be read.");
        return false;
    }
    const QJsonValue version = m.value(QStringLiteral("version"));
    // Kept as a double so that fractions and huge numbers can be judged before any conversion. The
    // string "2", 0 and 1.5 are all refused.
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 1 || number != std::floor(number)) {
        // A JSON document can hold only an array or an object, so the value is wrapped in an array
        // to print it and the brackets are cut off again: ["2"] becomes "2" with its quotes.
        error = QStringLiteral("The template's manifest has no valid version (a whole number from 1): %1.")
                    .arg(QString::fromUtf8(QJsonDocument(QJsonArray{version}).toJson(QJsonDocument::Compact))
                             .mid(1)
                             .chopped(1));
        return false;
    }
    // Checked before the other fields, whose meaning may differ in a newer form. It also bounds
    // the number, so the cast to int below cannot overflow.
    if (number > kFormatVersion) {
        error = QStringLiteral("The template was made by a newer version of the program (form %1).")
                    .arg(ZQWText::number(number));
        return false;
    }
    version_ = int(number);
    workspace_ = m.value(QStringLiteral("workspace")).toString();
    if (workspace_.isEmpty()) {
        error = QStringLiteral("The template's manifest names no workspace.");
        return false;
    }
    name_ = m.value(QStringLiteral("name")).toString();
    preview_ = m.value(QStringLiteral("preview")).toString();
    // Lists are emptied first so that reading a second manifest into the same object does not add
    // to the first.
    resources_.clear();
    for (const QJsonValue& r : m.value(QStringLiteral("resources")).toArray())
        resources_.append(r.toString());
    metadata_.clear();
    const QJsonObject metadata = m.value(QStringLiteral("metadata")).toObject();
    for (auto it = metadata.begin(); it != metadata.end(); ++it)
        metadata_.insert(it.key(), it.value().toString());
    dataCaches_ = m.value(QStringLiteral("dataCaches")).toBool();
    // The writer leaves this key out when it is false, so a missing key must read as false.
    runOnly_ = m.value(QStringLiteral("runOnly")).toBool(false);
    return true;
}

bool CTrellanTemplate::extract(const QString& folder, QString& error)
{
    ZYVArchive archive(path_);
    const vxk::ZYVDirectory directory(folder);
    const QStringList written = archive.extractAll(directory);
    // No file written counts as failure; the archive's own message is preferred, and an empty one
    // means there was nothing to unpack.
    if (written.isEmpty()) {
        error = archive.errorString().isEmpty() ? QStringLiteral("The template is empty.") : archive.errorString();
        return false;
    }
    // Set before the check below, because workspacePath() answers with an empty string while no
    // folder is known.
    folder_ = folder;
    if (!QFileInfo(workspacePath()).isFile()) {
        error = QStringLiteral("The template does not hold its workspace %1.").arg(workspace_);
        return false;
    }
    return true;
}

QString CTrellanTemplate::workspacePath() const
{
    if (folder_.isEmpty())
        return QString();
    return vxk::ZYVDirectory(folder_).filePathInside(workspace_);
}

void CTrellanTemplate::setUnreferencedResources(TLSuperDoc* superDoc)
{
    unreferenced_.clear();
    QStringList texts;
    // Without a main document there are no texts to search, and every resource ends up as
    // unreferenced.
    if (TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr)
        for (const QString& k : main->keywords())
            texts.append(main->datasetMgr(k)->dataset(TLParameterOwner::kUnpackDecoded));
    // The match looks for the bare file name anywhere in a dataset text, with case.
    // "data/roads.csv" counts as used when a text contains "roads.csv", whatever folder precedes
    // it. An entry ending in a slash has no file name and is listed as unreferenced.
    for (const QString& r : resources_) {
        const QString name = QFileInfo(r).fileName();
        bool used = false;
        for (const QString& t : texts)
            used = used || (!name.isEmpty() && t.contains(name));
        if (!used)
            unreferenced_.append(vxk::ZYVDirectory(folder_).filePathInside(r));
    }
}

QByteArray CTrellanTemplate::manifest(const QString& name, const QString& workspaceEntry, const QString& previewEntry,
                                      const QStringList& resources, const QHash<QString, QString>& metadata,
                                      bool dataCaches, bool runOnly)
{
    QJsonObject m;
    m.insert(QStringLiteral("format"), QStringLiteral("zyv-template"));
    m.insert(QStringLiteral("version"), kFormatVersion);
    m.insert(QStringLiteral("name"), name);
    m.insert(QStringLiteral("workspace"), workspaceEntry);
    // An absent preview is left out altogether; the reader then gets an empty string for it.
    if (!previewEntry.isEmpty())
        m.insert(QStringLiteral("preview"), previewEntry);
    m.insert(QStringLiteral("resources"), QJsonArray::fromStringList(resources));
    QJsonObject meta;
    // The order of the hash does not matter, since a JSON object keeps its keys sorted.
    for (auto it = metadata.cbegin(); it != metadata.cend(); ++it)
        meta.insert(it.key(), it.value());
    m.insert(QStringLiteral("metadata"), meta);
    m.insert(QStringLiteral("dataCaches"), dataCaches);
    if (runOnly)
        m.insert(QStringLiteral("runOnly"), true);
    return QJsonDocument(m).toJson(QJsonDocument::Indented);
}
