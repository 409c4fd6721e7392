/*
 * Checks that a workspace naming a transformer version the catalogue lacks makes the running
 * editor ask for another, and that the picked version reaches the saved file. A copy of the sample
 * gets one version stamp altered, is opened by a scripted run and is saved there with Ctrl+S. The
 * dialog log then proves the question and its answer, the two workspace records the modified state
 * before and after saving, and the file itself the written version.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace docfixture;

// The sample workspace as a build with another AttributeManager would have saved it (version 7, which the
// catalogue lacks while it holds 1 to 3), opened in the running editor: the editor asks which version to
// use, the workspace reads the one chosen and is modified, and Ctrl+S writes that version into the file.
class TestVersionChoiceProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosenVersionSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sample.zqw"));
        QString text = QString::fromUtf8(zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw")));
        // Ends just after the opening quote of the version, so appending 3 or 7 with a closing
        // quote gives the complete attribute. The name limits the change to one transformer.
        const QString stamp = QStringLiteral("type=\"AttributeManager\" name=\"LaneKilometres\" version=\"");
        // replace() leaves the text alone when nothing matches, so the expected stamp is confirmed
        // first.
        QVERIFY(text.contains(stamp + QStringLiteral("3\"")));
        text.replace(stamp + QStringLiteral("3\""), stamp + QStringLiteral("7\""));
        // The altered copy goes to the temporary folder because Ctrl+S overwrites the opened file.
        QVERIFY(zyvtest::writeAll(path, text.toUtf8()));
        QVERIFY(QString::fromUtf8(zyvtest::readAll(path)).contains(QStringLiteral("name=\"LaneKilometres\" version=\"7\"")));

        zyvtest::ScriptedRun run;
        const QJsonArray script{QJsonObject{{"record", "workspace"}}, QJsonObject{{"focus", "GraphicsView_Main"}},
                                QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"quit", 0}}};
        // Picks 2 although the catalogue also holds 3, so the result cannot come from simply
        // taking the newest version.
        const QJsonArray answers{QJsonObject{{"match", "Select Transformer Version"},
                                             {"answer", "Ok"},
                                             {"values", QJsonObject{{"versioncmb", "2"}}}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {path}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        QList<QJsonObject> asked;
        for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
            // Applies to every logged dialog, so a box that no scripted answer covered fails the
            // test under its title.
            QVERIFY2(line.value("scripted").toBool(), qPrintable(line.value("title").toString()));
            if (line.value("title").toString() == QLatin1String("Select Transformer Version"))
                asked.append(line);
        }
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().value("values").toObject().value("versioncmb").toInt(), 2);
        QVERIFY(asked.first().value("values").toObject().value("message").toString().contains(
            QStringLiteral("transformer 'AttributeManager'")));

        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 2);
        // Modified with an empty undo list: reading another version counts as a change but is not
        // a step the user can undo.
        QCOMPARE(workspaces[0].value("modified").toBool(), true);
        QCOMPARE(workspaces[0].value("undo").toArray(), QJsonArray());
        QCOMPARE(workspaces[1].value("modified").toBool(), false);
        const QString saved = QString::fromUtf8(zyvtest::readAll(path));
        QVERIFY(saved.contains(QStringLiteral("type=\"AttributeManager\" name=\"LaneKilometres\" version=\"2\"")));
        // The file's values are kept at the version chosen.
        QVERIFY(saved.contains(QStringLiteral("@Evaluate(@Value(lanes)*@Value(length_km))")));
    }
};

ZYV_TEST_MAIN(TestVersionChoiceProgram)
#include "tst_versionchoiceprogram.moc"
