// The editor's right-hand docks opened from their menu entries in the running editor: each opens at least
// as wide as its contents need (their captions whole), and opening the parameter editor puts no stray
// window of the document properties' captions on the screen.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

class TestDockProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightHandDocksOpenWideEnough_data();
    void rightHandDocksOpenWideEnough();
};

void TestDockProgram::rightHandDocksOpenWideEnough_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dock");
    QTest::newRow("parameter editor") << "Build > Show Parameter Editor" << "parameter editor";
    QTest::newRow("schema preview") << "Run > Show Schema Preview" << "schema preview";
    QTest::newRow("breakpoint inspector") << "Run > Show Breakpoint Inspector" << "feature inspector";
}

void TestDockProgram::rightHandDocksOpenWideEnough()
{
    QFETCH(QString, command);
    QFETCH(QString, dock);
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace},
                    QJsonArray{QJsonObject{{"menu", command}}, QJsonObject{{"record", dock}},
                               QJsonObject{{"record", "categories_label"}}, QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> shown = run.recorded(dock);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().value("visible").toBool());
    const int width = shown.first().value("size").toArray().at(0).toInt();
    const int needed = shown.first().value("minimum").toArray().at(0).toInt();
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 wide, needs %2").arg(width).arg(needed)));
    // The document properties' caption of its categories is no window of its own.
    const QList<QJsonObject> caption = run.recorded(QStringLiteral("categories_label"));
    QCOMPARE(caption.size(), 1);
    QVERIFY(!caption.first().value("visible").toBool());
}

ZYV_TEST_MAIN(TestDockProgram)
#include "tst_dockprogram.moc"
