// zyvmodrake driven from outside as a user meets it: the start page names its files as transformers, the
// New dialog's problems read one to a line and its categories by name, the first Save As proposes the
// transformer's name, the Configuration dock opens as wide as its form needs, a port pasted with the keys
// keeps the keys on the port list (Ctrl+Z takes the paste back), a classification chosen counts at once,
// and the View menu ticks only the docks that show.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <params/categories.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

const QByteArray kShCleaner = R"({"info": {"name": "Cleaner", "categories": ["Attributes"]}, "minimumBuild": 26270,
    "versions": [{"version": 1, "changeLog": ["First."], "inputPorts": [{"name": "CLEAN", "displayName": "Cleaned"}],
                  "outputPorts": [{"name": "OUTPUT"}]}]})";

QJsonObject shStep(const char* key, const QJsonValue& value)
{
    return QJsonObject{{QString::fromLatin1(key), value}};
}

// A screen of that size for the offscreen platform.
QString shScreenOf(const QTemporaryDir& dir, int width, int height)
{
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    const QJsonObject screen{{"name", "Screen"}, {"x", 0}, {"y", 0}, {"width", width}, {"height", height},
                             {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}};
    zyvtest::writeAll(path, QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    return path;
}

} // namespace

class TestModrakeShellProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startPageAndNewTransformer();
    void configurationDockReads_data();
    void configurationDockReads();
    void pasteKeepsTheKeysOnThePortList();
    void dockEditsCountAtOnce();
};

void TestModrakeShellProgram::startPageAndNewTransformer()
{
    QTemporaryDir dir;
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {},
                    QJsonArray{shStep("record", "StartPage"), shStep("menu", "File > New"), shStep("press", "header"),
                               shStep("record", "transformerCategories"), shStep("menu", "File > Save As"),
                               shStep("quit", 0)},
                    QJsonArray{QJsonObject{{"match", "New Transformer"},
                                           {"answer", "Ok"},
                                           {"values", QJsonObject{{"transformerPackName", "acme.demo"},
                                                                  {"transformerName", "Greeter"},
                                                                  {"transformerCategories", "Attributes"}}}},
                               QJsonObject{{"match", "Save Transformer as"}, {"answer", ""}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    const QStringList start = zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("StartPage")).value(0).value("texts"));
    QVERIFY2(start.contains(QStringLiteral("Recent Transformers")) && !start.contains(QStringLiteral("Recent Workspaces")),
             qPrintable(start.join('|')));
    // The categories are listed by name.
    const QStringList listed =
        zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("transformerCategories")).value(0).value("items"));
    for (const QString& category : ui::param::model::Categories::instance().values())
        QVERIFY2(listed.contains(category), qPrintable(category + ": " + listed.join('|')));
    // The first Save As proposes the transformer's file.
    QString proposed;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        if (dialog.value("title").toString() == QLatin1String("Save Transformer as"))
            proposed = dialog.value("text").toString();
    QCOMPARE(proposed, QStringLiteral("Greeter.zqxj"));
}

void TestModrakeShellProgram::configurationDockReads_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1600x1000") << 1600 << 1000;
    QTest::newRow("1200x800") << 1200 << 800;
}

// The header's form and a port's form in the Configuration dock: nothing cut, nothing to scroll sideways.
void TestModrakeShellProgram::configurationDockReads()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cleaner.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kShCleaner));
    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + shScreenOf(dir, width, height));
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{shStep("press", "header"), shStep("record", "Configuration"),
                               shStep("press", QJsonObject{{"port", "CLEAN"}, {"input", true}}),
                               shStep("record", "Configuration"), shStep("quit", 0)}));
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> docks = run.recorded(QStringLiteral("Configuration"));
    QCOMPARE(docks.size(), 2);
    for (const QJsonObject& dock : docks) {
        QVERIFY(dock.value("visible").toBool());
        QVERIFY2(dock.value("cut").toArray().isEmpty(), QJsonDocument(dock.value("cut").toArray()).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(dock.value("sideways").toInt(), 0);
    }
}

// Ctrl+C and Ctrl+V on a port chosen with the mouse paste a copy; Ctrl+Z right after takes it back.
void TestModrakeShellProgram::pasteKeepsTheKeysOnThePortList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cleaner.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kShCleaner));
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{shStep("press", QJsonObject{{"port", "CLEAN"}, {"input", true}}), shStep("shortcut", "Ctrl+C"),
                               shStep("shortcut", "Ctrl+V"), shStep("record", "ports"), shStep("shortcut", "Ctrl+Z"),
                               shStep("record", "ports"), shStep("quit", 0)}));
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> ports = run.recorded(QStringLiteral("ports"));
    QCOMPARE(ports.size(), 2);
    QCOMPARE(zyvtest::ScriptedRun::texts(ports[0].value("inputs")), (QStringList{"CLEAN", "CLEAN_1"}));
    QCOMPARE(zyvtest::ScriptedRun::texts(ports[1].value("inputs")), QStringList{"CLEAN"});
}

// A classification chosen in the Configuration dock makes Save available at once, before the user leaves
// the dock; the View menu ticks the docks that show and only those (Execution Instructions starts hidden).
void TestModrakeShellProgram::dockEditsCountAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cleaner.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kShCleaner));
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{shStep("record", "definition"), shStep("press", "header"),
                               shStep("focus", "transformerDataProcessingType"), shStep("key", "Down"),
                               shStep("record", "definition"), shStep("menu", "View > Execution Instructions"),
                               shStep("record", "definition"), shStep("quit", 0)}));
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> states = run.recorded(QStringLiteral("definition"));
    QCOMPARE(states.size(), 3);
    QVERIFY(!states[0].value("save").toBool());
    QVERIFY(states[1].value("pending").toBool());
    QVERIFY(states[1].value("save").toBool());
    for (const QJsonObject& state : states)
        QCOMPARE(state.value("ticked").toArray(), state.value("docks").toArray());
    QVERIFY(!zyvtest::ScriptedRun::texts(states[0].value("ticked")).contains(QStringLiteral("Execution Instructions")));
    QVERIFY(zyvtest::ScriptedRun::texts(states[2].value("ticked")).contains(QStringLiteral("Execution Instructions")));
}

ZYV_TEST_MAIN(TestModrakeShellProgram)
#include "tst_shellprogram.moc"
