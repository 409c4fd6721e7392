/*
 * Builds a QMenu from a flat list of rows and checks what came out, once per data row. A recursive
 * walk turns the finished menu into text lines, which are compared with the expected ones, and two
 * out-pointers passed with the rows show whether their submenu and separator were made.
 */
#include "zyvtest.h"

#include "mainwindow/tlmainmenus.h"

#include <QAction>
#include <QMenu>

namespace {

// The menu as text: "name" per command, "---" per separator, "[title]" then the indented entries of a
// submenu.
void menuText(const QMenu* menu, const QString& indent, QStringList& lines)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            lines << indent + QStringLiteral("---");
        else if (const QMenu* sub = action->menu()) {
            lines << indent + QLatin1Char('[') + sub->title() + QLatin1Char(']');
            menuText(sub, indent + QStringLiteral("  "), lines);
        } else
            lines << indent + action->text();
    }
}

} // namespace

// A menu's table: rows in order, a left-out row leaving nothing behind (a submenu with all it holds).
class TestMainMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsBecomeTheMenu_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all shown") << true << true
                                   << QStringList{"a", "---", "[Sub]", "  b", "  [Inner]", "    c", "  d", "e", "---"};
        QTest::newRow("an inner submenu left out") << true << false
                                                   << QStringList{"a", "---", "[Sub]", "  b", "  d", "e", "---"};
        // The inner flag stays true here, so "c" can disappear only because the submenu around its
        // own is left out.
        QTest::newRow("the submenu left out, what it holds with it")
            << false << true << QStringList{"a", "---", "e"};
    }
    void rowsBecomeTheMenu()
    {
        QFETCH(bool, second);
        QFETCH(bool, inner);
        QFETCH(QStringList, expected);
        QMenu menu;
        // Each call returns a factory, not an action. The QAction it makes is a child of the local
        // menu and goes with it.
        const auto named = [&menu](const char* text) {
            return [&menu, text] { return new QAction(QString::fromLatin1(text), &menu); };
        };
        QMenu* kept = nullptr;
        QAction* separator = nullptr;
        using M = TLMainMenus;
        // Nesting comes from position alone: the first end() closes Inner, the second closes Sub,
        // so "d" lands in Sub and "e" at the top.
        M::fill(&menu, {M::command(named("a")), M::separator(), M::submenu(QStringLiteral("Sub"), &kept, second, QStringLiteral("SubMenu")),
                        M::command(named("b")), M::submenu(QStringLiteral("Inner"), nullptr, inner), M::command(named("c")),
                        M::end(), M::command(named("d")), M::end(), M::command(named("e")),
                        M::command(named("never"), false), M::command([]() -> QAction* { return nullptr; }),
                        M::separator(second, &separator), M::separator(false)});
        QStringList lines;
        menuText(&menu, QString(), lines);
        QCOMPARE(lines, expected);
        // The out-pointers start as null and must stay null when their row is left out.
        QCOMPARE(kept != nullptr, second);
        if (kept)
            QCOMPARE(kept->objectName(), QStringLiteral("SubMenu"));
        QCOMPARE(separator != nullptr, second);
        if (separator)
            QVERIFY(menu.actions().contains(separator));
    }
};

ZYV_TEST_MAIN(TestMainMenus)
#include "tst_mainmenus.moc"
