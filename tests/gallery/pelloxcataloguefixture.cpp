/*
 * Builds a two-entry catalogue on disk for a scripted run of the editor and reads afterwards what
 * that run left behind. prepareRun has to come before the run, since it puts the folders the
 * editor is to use into run.extra; the last three functions look at the results. The bytes from
 * definition() serve both as depot file and as the source of the catalogue's hash, so a download
 * matches exactly when the depot holds what definition() gives for that name.
 */
#include "pelloxcataloguefixture.h"

#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace pelloxcataloguefixture {

QByteArray definition(const QString& name)
{
    // One arg() call fills both %1 markers, as QString::arg replaces each occurrence of the
    // lowest-numbered marker.
    return QStringLiteral("ZQX0001\n#! TITLE=\"%1\"\n\n# TRANSFORMER_BEGIN %1\nVERSION 1\nCHANGE_LOG First.\n"
                          "INPUT_PORT INPUT\nOUTPUT_PORT OUTPUT\n# TRANSFORMER_END\n")
        .arg(name)
        .toUtf8();
}

bool writeCatalogue(const QString& cache)
{
    const QString depot = cache + QStringLiteral("/pellox/depot");
    // GridCellCounter.zqx gets the text made for the name "Tampered", while its hash below comes
    // from definition("GridCellCounter"), so the two differ. mkpath also creates the pellox folder
    // that catalogue.json needs.
    if (!QDir().mkpath(depot)
        || !zyvtest::writeAll(depot + QStringLiteral("/TrailSegmenter.zqx"), definition(QStringLiteral("TrailSegmenter")))
        || !zyvtest::writeAll(depot + QStringLiteral("/GridCellCounter.zqx"), definition(QStringLiteral("Tampered"))))
        return false;
    const QJsonObject descriptions{{"GridCellCounter", "Counts features per cell of a regular grid."},
                                   {"TrailSegmenter", "Cuts hiking trails into segments of equal length."}};
    QJsonArray transformers;
    for (auto it = descriptions.begin(); it != descriptions.end(); ++it)
        transformers.append(QJsonObject{
            {"name", it.key()}, {"version", 1}, {"publisher", "fieldnotes"}, {"markdownDescription", it.value()},
            {"file", it.key() + ".zqx"},
            {"sha256", QString::fromLatin1(
                           QCryptographicHash::hash(definition(it.key()), QCryptographicHash::Sha256).toHex())}});
    const QJsonObject catalogue{
        {"publishers", QJsonArray{QJsonObject{{"id", "fieldnotes"}, {"name", "Field Notes"}, {"trust", 5}}}},
        {"transformers", transformers}};
    return zyvtest::writeAll(cache + QStringLiteral("/pellox/catalogue.json"), QJsonDocument(catalogue).toJson());
}

QString prepareRun(zyvtest::ScriptedRun& run, const QTemporaryDir& dir)
{
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    // QFile::copy does not overwrite, so a second call with the same dir answers an empty path. It
    // also copies the permissions, and a read-only source would leave a copy the editor can't save
    // without the second step.
    if (!QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace)
        || !QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QString();
    const QString cache = run.home.filePath(QStringLiteral("cache"));
    if (!writeCatalogue(cache))
        return QString();
    run.extra.insert(QStringLiteral("ZYV_CACHE_DIR"), cache);
    // Keeps the data folder below run.home, where installedDefinitions searches.
    run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
    return workspace;
}

QStringList installedDefinitions(const zyvtest::ScriptedRun& run)
{
    const QString depot = run.home.filePath(QStringLiteral("cache/pellox/depot"));
    QStringList found;
    // QDir::Hidden is needed to descend into .local, which the iterator would otherwise skip.
    QDirIterator files(run.home.path(), {QStringLiteral("TrailSegmenter.zqx"), QStringLiteral("GridCellCounter.zqx")},
                       QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The slash keeps a sibling whose name merely begins with "depot" from being left out too.
    while (files.hasNext())
        if (const QString path = files.next(); !path.startsWith(depot + QLatin1Char('/')))
            found << path;
    return found;
}

bool refusedInLog(const zyvtest::ScriptedRun& run, const QString& name)
{
    const QString refusal =
        QStringLiteral("The download of '%1' was refused: its checksum does not match the catalogue.").arg(name);
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
        if (line.value("text").toString().contains(refusal))
            return true;
    return false;
}

int transformersOfType(const QJsonObject& workspace, const QString& type)
{
    int count = 0;
    // The comparison adds 1 or 0; a record without a "transformers" array gives 0.
    for (const QJsonValue& node : workspace.value("transformers").toArray())
        count += node.toObject().value("type").toString() == type;
    return count;
}

} // namespace pelloxcataloguefixture
