// Help > Keyboard Shortcuts in the running editor: the menu command and its keys open the help window on a
// page that lists the menus' commands with their keys, the page made from the menus as they are.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QJsonArray>
#include <QJsonObject>

class TestKeyboardShortcutsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOpenTheListOfKeys_data();
    void keysOpenTheListOfKeys();
};

void TestKeyboardShortcutsProgram::keysOpenTheListOfKeys_data()
{
    QTest::addColumn<QJsonObject>("step");
    QTest::newRow("the menu command") << QJsonObject{{"menu", "Help > Keyboard Shortcuts"}};
    QTest::newRow("question mark") << QJsonObject{{"shortcut", "?"}};
    QTest::newRow("ctrl+slash") << QJsonObject{{"shortcut", "Ctrl+/"}};
}

void TestKeyboardShortcutsProgram::keysOpenTheListOfKeys()
{
    QFETCH(QJsonObject, step);
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                    QJsonArray{QJsonObject{{"focus", "MainWindow"}}, step,
                               QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    // The help window's page (test mode records it instead of showing the window).
    const QList<QJsonObject> shown = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().value("kind").toString(), QStringLiteral("help"));
    QCOMPARE(shown.first().value("text").toString(), QStringLiteral("tl_keyboard_shortcuts"));
    const QString page = shown.first().value("informative").toString();
    QVERIFY2(!page.contains(QLatin1String("No help is available")), qPrintable(page));
    const QStringList lines = page.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Keyboard Shortcuts"));
    // Each command is followed by its keys; a submenu's commands carry the submenu's name.
    for (const auto& [command, keys] : {std::pair{"Save", "Ctrl+S"}, std::pair{"Run Workspace", "F5"},
                                        std::pair{"Run Selected > Run From Selected", "F6"},
                                        std::pair{"Keyboard Shortcuts", "Ctrl+/, ?"}}) {
        const qsizetype at = lines.lastIndexOf(QLatin1String(command));
        QVERIFY2(at > 0, command);
        QCOMPARE(lines.value(at + 1), QLatin1String(keys));
    }
}

ZYV_TEST_MAIN(TestKeyboardShortcutsProgram)
#include "tst_keyboardshortcutsprogram.moc"
