/*
 * Runs the editor as a separate program on a copy of a sample workspace, feeds it a JSON script of
 * clicks and checks what it recorded. Both rows run the same clicks; the first row puts a step
 * before them that opens the options, where the prepared answer switches quick connection on.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Quick connection in the running editor: switched on in the options (the canvas options of the
// Workspace page), a click on an output port and a click on another node's input port connect them; off,
// as it starts, the same clicks select no port and connect nothing.
class TestQuickConnectProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoClicksConnect_data()
    {
        QTest::addColumn<bool>("switchedOn");
        QTest::newRow("switched on in the options") << true;
        QTest::newRow("off") << false;
    }

    void twoClicksConnect()
    {
        QFETCH(bool, switchedOn);
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        // The editor works on a copy in a temporary directory, so the example in the source tree
        // stays as it is.
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        QJsonArray script;
        if (switchedOn)
            script.append(QJsonObject{{"menu", "Utilities > ZYV Options"}});
        // The order matters: the selection is recorded between the two port clicks, while the
        // first port is still waiting for its partner, and the workspace after the second.
        for (const QJsonValue step :
             QJsonArray{QJsonObject{{"press", QJsonObject{{"point", QJsonArray{600, -250}}}}},
                        QJsonObject{{"press", QJsonObject{{"node", "UniqueRoads"}, {"output", "Unique"}}}},
                        QJsonObject{{"record", "selection"}},
                        QJsonObject{{"press", QJsonObject{{"node", "MinorRoads"}, {"input", "Input"}}}},
                        QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        zyvtest::ScriptedRun run;
        // The answers are matched by dialog: the options answer has no use in the "off" row, and
        // the repeated "No" turns down saving whenever it is asked.
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                         {QJsonObject{{"match", "ZYV Options"},
                                      {"answer", "Ok"},
                                      {"values", QJsonObject{{"QuickConnectOption", "Yes"}}}},
                          QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // One selected object, the output port, when switched on; none when off.
        QCOMPARE(run.recorded(QStringLiteral("selection")).value(0).value("count").toInt(), switchedOn ? 1 : 0);
        const QJsonObject connected{{"from", "UniqueRoads/Unique"}, {"to", "MinorRoads/Input"}};
        const QJsonObject record = run.recorded(QStringLiteral("workspace")).value(0);
        // contains() compares whole objects, so both ends of the link must match.
        QCOMPARE(record.value("links").toArray().contains(connected), switchedOn);
        // The connection must be one undo step, and the clicks must leave none when off.
        QCOMPARE(zyvtest::ScriptedRun::texts(record.value("undo")),
                 switchedOn ? QStringList{"Connect Port"} : QStringList());
    }
};

ZYV_TEST_MAIN(TestQuickConnectProgram)
#include "tst_quickconnectprogram.moc"
