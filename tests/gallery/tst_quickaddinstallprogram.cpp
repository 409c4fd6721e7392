#include "pelloxcataloguefixture.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>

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
        zyvtest::ScriptedRun run;
        const QString workspace = pelloxcataloguefixture::prepareRun(run, dir);
        QVERIFY(!workspace.isEmpty());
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
        QCOMPARE(pelloxcataloguefixture::transformersOfType(workspaces.at(0), QStringLiteral("TrailSegmenter")), 1);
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
        const QStringList found = pelloxcataloguefixture::installedDefinitions(run);
        QCOMPARE(found.size(), 1);
        QCOMPARE(zyvtest::readAll(found.first()), pelloxcataloguefixture::definition(QStringLiteral("TrailSegmenter")));

        // The tampered one: refused, in words, in the log; nothing placed.
        QCOMPARE(pelloxcataloguefixture::transformersOfType(workspaces.at(1), QStringLiteral("GridCellCounter")), 0);
        QCOMPARE(workspaces.at(1).value("undo"), workspaces.at(0).value("undo"));
        QVERIFY(pelloxcataloguefixture::refusedInLog(run, QStringLiteral("GridCellCounter")));
    }
};

ZYV_TEST_MAIN(TestQuickAddInstallProgram)
#include "tst_quickaddinstallprogram.moc"
