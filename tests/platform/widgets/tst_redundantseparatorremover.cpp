/*
 * Builds tool bars from short layout strings, lets the separator remover work on them and compares
 * what stays visible, again as a string. One test attaches the remover before the bar is filled
 * and the other afterwards, so both actions that exist already and actions that arrive later have
 * to be handled.
 */
#include "zyvtest.h"

#include "widgets/redundantseparatorremover.h"

#include <QAction>
#include <QToolBar>

// Separators of a tool bar show only between visible actions.
class TestRedundantSeparatorRemover : public QObject
{
    Q_OBJECT

private slots:
    void separatorsBetweenVisibleActionsOnly_data();
    void separatorsBetweenVisibleActionsOnly();
    void followsActionsShownLater();
};

namespace {

// "a|b" makes actions a and b with a separator between; an upper-case letter is a hidden action. The
// answer lists what shows, in order.
QString shown(QToolBar& bar)
{
    // Reads the visible flag of each action, so the bar itself need not be on screen.
    QString text;
    for (const QAction* action : bar.actions())
        if (action->isVisible())
            text += action->isSeparator() ? QStringLiteral("|") : action->text();
    return text;
}

// A hidden action still gets its lower-case text, so B reads as "b" once it is shown.
void fill(QToolBar& bar, const QString& layout)
{
    for (const QChar c : layout) {
        if (c == QLatin1Char('|')) {
            bar.addSeparator();
            continue;
        }
        QAction* action = bar.addAction(c.toLower());
        action->setVisible(c.isLower());
    }
}

} // namespace

void TestRedundantSeparatorRemover::separatorsBetweenVisibleActionsOnly_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("visible");
    QTest::newRow("between two") << "a|b" << "a|b";
    QTest::newRow("leading and trailing") << "|a|b|" << "a|b";
    QTest::newRow("doubled") << "a||b" << "a|b";
    // With B hidden the two separators meet, and just one of them may stay.
    QTest::newRow("next to a hidden action") << "a|B|c" << "a|c";
    QTest::newRow("only hidden after it") << "a|B" << "a";
    QTest::newRow("only separators") << "||" << "";
    QTest::newRow("no separators") << "abc" << "abc";
}

void TestRedundantSeparatorRemover::separatorsBetweenVisibleActionsOnly()
{
    QFETCH(QString, layout);
    QFETCH(QString, visible);
    QToolBar bar;
    ui::ext::RedundantSeparatorRemover::attachTo(&bar);
    fill(bar, layout);
    QCOMPARE(shown(bar), visible);
    // Attached once only.
    ui::ext::RedundantSeparatorRemover::attachTo(&bar);
    // The remover is a child of the bar, which is how a second call can be seen to add nothing.
    QCOMPARE(bar.findChildren<ui::ext::RedundantSeparatorRemover*>().size(), 1);
}

void TestRedundantSeparatorRemover::followsActionsShownLater()
{
    QToolBar bar;
    fill(bar, QStringLiteral("a|B|C"));
    ui::ext::RedundantSeparatorRemover::attachTo(&bar);
    QCOMPARE(shown(bar), QStringLiteral("a"));
    // Indexes count separators too: a is 0, b is 2 and c is 4.
    bar.actions().at(4)->setVisible(true);
    QCOMPARE(shown(bar), QStringLiteral("a|c"));
    bar.actions().at(2)->setVisible(true);
    QCOMPARE(shown(bar), QStringLiteral("a|b|c"));
    // Without a, the first separator would lead the bar, so it has to hide.
    bar.removeAction(bar.actions().at(0));
    QCOMPARE(shown(bar), QStringLiteral("b|c"));
}

ZYV_TEST_MAIN(TestRedundantSeparatorRemover)
#include "tst_redundantseparatorremover.moc"
