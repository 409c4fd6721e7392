/*
 * Starts the editor as a separate process with a JSON script of user actions, then reads back what
 * the quick-add popup showed for each typed name. The script is built completely before the run,
 * and the recorded states come back in script order, so they are matched to the typed names by
 * position.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// A transformer's whole name typed on the canvas lists that transformer first in the quick-add popup, in
// camel case or lower case; the name of a deprecated transformer lists its successor. The real editor,
// driven from outside.
class TestQuickAddNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeNameListsItsTransformerFirst()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("roads.zqw");
        // The editor opens a copy, so the run cannot alter the workspace in the source tree.
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/tests/common/roads/roads.zqw", workspace));
        const QStringList typed{"AttributeFileReader", "attributefilereader", "attributemanager", "AttributeCreator"};
        QJsonArray script;
        // Each name takes four steps: focus the canvas, type, record the popup, press Escape. The
        // last one dismisses the popup, so the next name starts with an empty field.
        for (const QString& text : typed)
            for (const QJsonObject& step : {QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", text}},
                                            QJsonObject{{"record", "QuickSearch"}}, QJsonObject{{"key", "Escape"}}})
                script.append(step);
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QList<QJsonObject> shown = run.recorded("QuickSearch");
        // Must hold before the loop, which uses one index for the typed names, the records and the
        // expected names.
        QCOMPARE(shown.size(), typed.size());
        const QStringList first{"AttributeFileReader", "AttributeFileReader", "AttributeManager", "AttributeManager"};
        for (int i = 0; i < typed.size(); ++i) {
            // Confirms that the whole name had arrived in the field when the popup was recorded;
            // otherwise the list would belong to a shorter text.
            QCOMPARE(shown[i].value("fields").toObject().value("QuickSearchField").toString(), typed[i]);
            const QJsonArray items = shown[i].value("items").toArray();
            QVERIFY2(items.size() > 0 && items.first().toString() == first[i],
                     qPrintable(typed[i] + ": " + QJsonDocument(items).toJson(QJsonDocument::Compact)));
        }
    }
};

ZYV_TEST_MAIN(TestQuickAddNames)
#include "tst_quickaddnames.moc"
