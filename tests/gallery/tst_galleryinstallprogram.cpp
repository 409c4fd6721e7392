// A catalogue transformer shown in the Transformer Gallery's ZYV Pellox folder, chosen there in the running
// editor (Return on its row, as a double-click does): it takes the road quick add takes, downloaded, checked
// against the catalogue's hash, installed and placed as one undo step; one whose download does not match is
// refused in the log, and nothing is placed.
#include "pelloxcataloguefixture.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The steps that open the gallery's ZYV Pellox > All > Official folder (Official (2): GridCellCounter,
// TrailSegmenter), choose GridCellCounter and then TrailSegmenter with Return, each followed by a record.
QJsonArray gipChooseBoth()
{
    return QJsonArray{QJsonObject{{"focus", "TransformerGalleryTree"}},
                      QJsonObject{{"key", "Home"}},
                      QJsonObject{{"type", "ZYV Pellox"}},
                      QJsonObject{{"key", "Right"}},
                      QJsonObject{{"key", "Down"}}, // All
                      QJsonObject{{"key", "Right"}},
                      QJsonObject{{"key", "Down"}}, // Official (2)
                      QJsonObject{{"key", "Right"}},
                      QJsonObject{{"key", "Down"}}, // GridCellCounter
                      QJsonObject{{"record", "TransformerGalleryTree"}},
                      QJsonObject{{"key", "Return"}},
                      QJsonObject{{"record", "workspace"}},
                      QJsonObject{{"focus", "TransformerGalleryTree"}},
                      QJsonObject{{"key", "Down"}}, // TrailSegmenter
                      QJsonObject{{"key", "Return"}},
                      QJsonObject{{"record", "workspace"}},
                      QJsonObject{{"quit", 0}}};
}

} // namespace

class TestGalleryInstallProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingACatalogueEntryInstallsAndPlacesIt()
    {
        QTemporaryDir dir;
        zyvtest::ScriptedRun run;
        const QString workspace = pelloxcataloguefixture::prepareRun(run, dir);
        QVERIFY(!workspace.isEmpty());
        const QJsonArray script = gipChooseBoth();
        const QJsonArray answers{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));

        // The gallery lists both under ZYV Pellox > All > Official, where they were chosen.
        const QList<QJsonObject> trees = run.recorded(QStringLiteral("TransformerGalleryTree"));
        QCOMPARE(trees.size(), 1);
        const QStringList rows = zyvtest::ScriptedRun::texts(trees.at(0).value("items"));
        const qsizetype official = rows.indexOf(QStringLiteral("Official (2)"), rows.indexOf(QStringLiteral("ZYV Pellox")));
        QVERIFY2(rows.indexOf(QStringLiteral("ZYV Pellox")) >= 0 && official > 0, qPrintable(rows.join('|')));
        QCOMPARE(rows.mid(official + 1, 2), (QStringList{"GridCellCounter", "TrailSegmenter"}));

        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 2);
        // The tampered one: refused, in words, in the log; nothing placed and no step added.
        QCOMPARE(pelloxcataloguefixture::transformersOfType(workspaces.at(0), QStringLiteral("GridCellCounter")), 0);
        QCOMPARE(workspaces.at(0).value("undo").toArray(), QJsonArray());
        QVERIFY(pelloxcataloguefixture::refusedInLog(run, QStringLiteral("GridCellCounter")));

        // The checked one: placed, as one step.
        QCOMPARE(pelloxcataloguefixture::transformersOfType(workspaces.at(1), QStringLiteral("TrailSegmenter")), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(1).value("undo")), QStringList{"Insert 'TrailSegmenter'"});
        // Installed among the user's transformers, as the catalogue's bytes; the tampered one nowhere.
        const QStringList found = pelloxcataloguefixture::installedDefinitions(run);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().endsWith(QLatin1String("/TrailSegmenter.zqx")), qPrintable(found.first()));
        QCOMPARE(zyvtest::readAll(found.first()), pelloxcataloguefixture::definition(QStringLiteral("TrailSegmenter")));
    }
};

ZYV_TEST_MAIN(TestGalleryInstallProgram)
#include "tst_galleryinstallprogram.moc"
