// zyvmodrake's Help > Help, chosen from the menu as a user does: the definition editor's help page, from
// the installed help files.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Runs the program with a script of steps and judges it by its exit code, its step errors and the
// dialogs it logged.
class TestModrakeHelpProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpOpensTheDefinitionEditorsPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("varied.zqxj"));
        // The program gets a copy, so the shared test data stays as it is whatever the run does to
        // the file.
        QVERIFY(QFile::copy(zyvtest::dataDir() + QStringLiteral("/varied.zqxj"), path));
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                        QJsonArray{QJsonObject{{"menu", "Help > Help"}}, QJsonObject{{"quit", 0}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QStringList topics;
        QString page;
        // Collects every help topic but keeps just the last page text. Comparing the topics with a
        // one-element list proves there was a single help record, so the page checked is the one
        // for that topic.
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("kind").toString() == QLatin1String("help")) {
                topics << line.value("text").toString();
                page = line.value("informative").toString();
            }
        QCOMPARE(topics, QStringList{QStringLiteral("qt_contents")});
        QVERIFY2(page.contains(QStringLiteral("Definition editor help")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("No help is available")), qPrintable(page));
    }
};

ZYV_TEST_MAIN(TestModrakeHelpProgram)
#include "tst_helpprogram.moc"
