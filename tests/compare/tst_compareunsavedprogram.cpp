#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Compare Files on a workspace with unsaved changes asks to save them first; Cancel there keeps the
// workspace open with its changes and compares nothing, and Exit then asks again (answered No, the
// editor ends, leaving no changes behind for the next start to offer as a lost session).
class TestCompareUnsavedProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exitAsksAfterTheCompareQuestionWasCancelled()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        const QString other = dir.filePath(QStringLiteral("other.zqw"));
        for (const QString& copy : {workspace, other}) {
            QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), copy));
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const QJsonArray script{
            QJsonObject{{"drag", QJsonObject{{"node", "Rank"}}}, {"to", QJsonObject{{"node", "Rank"}, {"offset", QJsonArray{0, -120}}}}},
            QJsonObject{{"menu", "File > Compare Files"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+Q"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{
            QJsonObject{{"match", "Compare"}, {"values", QJsonObject{{"BEFORE", workspace}, {"AFTER", other}}}, {"answer", "Ok"}},
            QJsonObject{{"match", "Save changes"}, {"answer", "Cancel"}},
            QJsonObject{{"match", "Save changes"}, {"answer", "No"}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        QStringList questions;
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));
            if (dialog.value("text").toString().startsWith(QLatin1String("Save changes")))
                questions.append(dialog.value("answer").toString());
        }
        QCOMPARE(questions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("No")}));
        // After the cancelled question the edited workspace is still the one open; nothing was compared.
        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 1);
        QVERIFY(workspaces.first().value("modified").toBool());
        QCOMPARE(workspaces.first().value("undo").toArray(), QJsonArray{QStringLiteral("Move 'Rank'")});
        QVERIFY(run.lines(QStringLiteral("compare.jsonl")).isEmpty());
        // The answer No discarded the changes: nothing is kept for a recovery.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral(".sample.zqw.recover"))));
        QCOMPARE(zyvtest::readAll(workspace), zyvtest::readAll(other));
    }
};

ZYV_TEST_MAIN(TestCompareUnsavedProgram)
#include "tst_compareunsavedprogram.moc"
