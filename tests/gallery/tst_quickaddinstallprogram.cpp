#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>

namespace {

QByteArray definition(const QString& name)
{
    return QStringLiteral("ZQX0001\n#! TITLE=\"%1\"\n\n# TRANSFORMER_BEGIN %1\nVERSION 1\nINPUT_PORT INPUT\n"
                          "OUTPUT_PORT OUTPUT\n# TRANSFORMER_END\n")
        .arg(name)
        .toUtf8();
}

// A catalogue of the run's own: one transformer whose checked definition waits in the depot, and one
// whose depot file was tampered with.
void writeCatalogue(const QString& cache)
{
    const QString depot = cache + QStringLiteral("/pellox/depot");
    QVERIFY(QDir().mkpath(depot));
    const QByteArray segmenter = definition(QStringLiteral("TrailSegmenter"));
    QVERIFY(zyvtest::writeAll(depot + QStringLiteral("/TrailSegmenter.zqx"), segmenter));
    QVERIFY(zyvtest::writeAll(depot + QStringLiteral("/GridCellCounter.zqx"), definition(QStringLiteral("Tampered"))));
    const QJsonObject catalogue{
        {"publishers", QJsonArray{QJsonObject{{"id", "fieldnotes"}, {"name", "Field Notes"}, {"trust", 5}}}},
        {"transformers",
         QJsonArray{QJsonObject{{"name", "TrailSegmenter"}, {"version", 1}, {"publisher", "fieldnotes"},
                                {"markdownDescription", "Cuts hiking trails into segments of equal length."},
                                {"file", "TrailSegmenter.zqx"},
                                {"sha256", QString::fromLatin1(QCryptographicHash::hash(segmenter, QCryptographicHash::Sha256).toHex())}},
                    QJsonObject{{"name", "GridCellCounter"}, {"version", 1}, {"publisher", "fieldnotes"},
                                {"markdownDescription", "Counts features per cell of a regular grid."},
                                {"file", "GridCellCounter.zqx"},
                                {"sha256", QString::fromLatin1(QCryptographicHash::hash(definition("GridCellCounter"),
                                                                                         QCryptographicHash::Sha256)
                                                                   .toHex())}}}}};
    QVERIFY(zyvtest::writeAll(cache + QStringLiteral("/pellox/catalogue.json"), QJsonDocument(catalogue).toJson()));
}

int countOfType(const QJsonObject& workspace, const QString& type)
{
    int count = 0;
    for (const QJsonValue& node : workspace.value("transformers").toArray())
        count += node.toObject().value("type").toString() == type;
    return count;
}

} // namespace

// A catalogue transformer quick add offers as "Available To Install", chosen in the running editor: it is
// downloaded, checked against the catalogue's hash, installed and placed, as one undo step; one whose
// download does not match its hash is refused in the log, and nothing is placed.
class TestQuickAddInstallProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingAnEntryToInstallPlacesIt()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        const QString cache = run.home.filePath(QStringLiteral("cache"));
        writeCatalogue(cache);
        run.extra.insert(QStringLiteral("ZYV_CACHE_DIR"), cache);
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"type", "TrailSegmenter"}},
            QJsonObject{{"record", "QuickAddDescription"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"type", "GridCellCounter"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));

        const QString pane = QJsonDocument(run.recorded(QStringLiteral("QuickAddDescription")).value(0)).toJson();
        QVERIFY2(pane.contains(QStringLiteral("Available To Install")), qPrintable(pane));

        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 2);
        QCOMPARE(countOfType(workspaces.at(0), QStringLiteral("TrailSegmenter")), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(0).value("undo")).value(0),
                 QStringLiteral("Insert 'TrailSegmenter'"));
        // Placed clear of the nodes already there.
        QJsonObject placed;
        for (const QJsonValue& node : workspaces.at(0).value("nodes").toArray())
            if (node.toObject().value("name").toString() == QLatin1String("TrailSegmenter"))
                placed = node.toObject();
        QVERIFY(!placed.isEmpty());
        const QRectF mine(placed.value("x").toDouble(), placed.value("y").toDouble(), placed.value("w").toDouble(),
                          placed.value("h").toDouble());
        for (const QJsonValue& node : workspaces.at(0).value("nodes").toArray()) {
            const QJsonObject other = node.toObject();
            if (other == placed)
                continue;
            const QRectF theirs(other.value("x").toDouble(), other.value("y").toDouble(), other.value("w").toDouble(),
                                other.value("h").toDouble());
            QVERIFY2(!mine.intersects(theirs), qPrintable(other.value("name").toString()));
        }
        // Installed among the user's transformers, as the catalogue's bytes.
        QStringList found;
        QDirIterator files(run.home.path(), {QStringLiteral("TrailSegmenter.zqx")}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            found << files.next();
        found.removeAll(cache + QStringLiteral("/pellox/depot/TrailSegmenter.zqx"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(zyvtest::readAll(found.first()), definition(QStringLiteral("TrailSegmenter")));

        // The tampered one: refused, in words, in the log; nothing placed.
        QCOMPARE(countOfType(workspaces.at(1), QStringLiteral("GridCellCounter")), 0);
        QCOMPARE(workspaces.at(1).value("undo"), workspaces.at(0).value("undo"));
        bool refused = false;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            refused = refused
                || line.value("text").toString().contains(
                    QStringLiteral("The download of 'GridCellCounter' was refused: its checksum does not match the catalogue."));
        QVERIFY(refused);
    }
};

ZYV_TEST_MAIN(TestQuickAddInstallProgram)
#include "tst_quickaddinstallprogram.moc"
