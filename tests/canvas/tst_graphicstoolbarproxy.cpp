/*
 * Tests the floating toolbar on a bare scene, with a plain rectangle in place of a canvas node.
 * One test follows a shortcut from a key event through the toolbar to an action inside a "more"
 * action; the other checks that the toolbar appears only when it has a real action to show.
 */
#include "zyvtest.h"

#include "canvas/tlgraphicpopmoreaction.h"
#include "canvas/tlgraphicstoolbarproxy.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QToolBar>

// The floating canvas toolbar: "more" actions belong to it, their grouped actions answer shortcuts,
// and separators alone show nothing.
class TestGraphicsToolbarProxy : public QObject
{
    Q_OBJECT

private slots:
    void moreActionsJoinTheGroupAndLendTheirShortcuts();
    void separatorsAloneShowNothing();
};

void TestGraphicsToolbarProxy::moreActionsJoinTheGroupAndLendTheirShortcuts()
{
    QGraphicsScene scene;
    auto* node = scene.addRect(0, 0, 100, 40);
    auto* proxy = new TLGraphicsToolbarProxy(node, QPointF(0, -20), true, false);
    scene.addItem(proxy);
    auto* plain = new QAction(QStringLiteral("Bold"), proxy);
    plain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto* more = new TLGraphicPopMoreAction(QStringLiteral(":/images/font_select.svg"), QStringLiteral("More"));
    more->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    auto* italic = new QAction(QStringLiteral("Italic"));
    italic->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    more->addAction(italic);
    proxy->addAction(plain);
    proxy->addAction(more);
    // Only the "more" action joins the group; the plain Bold stays out of it.
    QCOMPARE(proxy->actionGroup()->actions(), QList<QAction*>{more});
    QCOMPARE(more->parent(), proxy->toolBar());

    // Only looks the action up and does not trigger it. Each key is sent with Ctrl.
    const auto lookUp = [proxy](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        return proxy->getActionForShortcut(&event);
    };
    QCOMPARE(lookUp(Qt::Key_B), plain);
    QCOMPARE(lookUp(Qt::Key_I), italic);
    // Ctrl+M is set on the "more" action itself, which must not answer, though the action inside
    // it does.
    QCOMPARE(lookUp(Qt::Key_M), nullptr);

    // A key press on the toolbar triggers the grouped action.
    QSignalSpy triggered(italic, &QAction::triggered);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier);
    proxy->show();
    QVERIFY(proxy->isVisible());
    scene.sendEvent(proxy, &press);
    QCOMPARE(triggered.size(), 1);
}

void TestGraphicsToolbarProxy::separatorsAloneShowNothing()
{
    QGraphicsScene scene;
    auto* node = scene.addRect(0, 0, 100, 40);
    auto* proxy = new TLGraphicsToolbarProxy(node, QPointF(0, -20), true, false);
    scene.addItem(proxy);
    proxy->addSeparator();
    auto* hidden = new QAction(QStringLiteral("Hidden"), proxy);
    hidden->setVisible(false);
    // The toolbar now holds two separators and an invisible action, so nothing in it is worth
    // showing and show() must have no effect.
    proxy->addAction(hidden);
    proxy->addSeparator();
    proxy->show();
    QVERIFY(!proxy->isValid());
    QVERIFY(!proxy->isVisible());
    // One action shown: the toolbar shows, its separators still hidden (nothing to separate).
    hidden->setVisible(true);
    // There is no second show(): the action becoming visible has to bring up the toolbar by
    // itself.
    QVERIFY(proxy->isVisible());
    for (QAction* action : proxy->actions())
        if (action->isSeparator())
            QVERIFY(!action->isVisible());
}

ZYV_TEST_MAIN(TestGraphicsToolbarProxy)
#include "tst_graphicstoolbarproxy.moc"
