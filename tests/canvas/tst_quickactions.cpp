/*
 * Sends synthetic mouse and context-menu events straight to the viewport of a shown canvas, then
 * reads the outcome from the overlay's renderers, the view's signal and grabbed pixels. Whether
 * the toolbar is open is a static flag of the add button's renderer, shared by the canvases of the
 * process, so init() closes it before a test and a click on one canvas shows on the next one made.
 * The fixture turns overlay places into viewport points measured from the bottom edge, and the
 * tests build their gestures from those points.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionsaddbuttonrenderer.h"
#include "canvas/tlquickactionsrenderer.h"
#include "canvas/tlquickactionstoolbarbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarelementrenderer.h"
#include "canvas/tlquickactionstoolbarlabelrenderer.h"
#include "canvas/tlquickactionstoolbarrenderer.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "componentindex/tlquickaddfilter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>

using namespace canvasfixture;

// The quick-actions overlay in a canvas's lower-left corner: the add button opens the toolbar, its
// entries ask for quick add with their filter, and the overlay keeps out of the way when it is off.
class TestQuickActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void offOrReadOnlyDrawsNothingAndPassesEvents_data();
    void offOrReadOnlyDrawsNothingAndPassesEvents();
    void addButtonOpensAndClosesTheToolbar();
    void entriesAskForTheirFilter_data();
    void entriesAskForTheirFilter();
    void pressElsewhereReleaseOnEntryDoesNothing();
    void rightButtonOverAddButton();
    void labelAndButtonHoverTogether();
    void secondCanvasOpensInTheSameState();
    void elementsFollowTheBottomEdge();
};

namespace {

struct OverlayCanvas
{
    // Shown and flushed here, so a test starts with a viewport of real height; the points below
    // are worked out from that height.
    OverlayCanvas() : canvas(d.main())
    {
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
    }
    QWidget* viewport() const { return canvas.view()->viewport(); }
    TLQuickActionsRenderer* overlay() const { return canvas.view()->quickActions(); }
    int height() const { return viewport()->height(); }
    // Counted from the bottom edge: in a viewport 560 high this is (34, 526).
    QPoint addButton() const { return QPoint(34, height() - 34); }
    QPoint entry(TLQuickActionsToolbarElementType type) const
    {
        // topCoordinate() is relative to the bottom edge, so the viewport height is added to it;
        // the further 24 pixels go from the button's top into its body.
        return QPoint(34, height() + TLQuickActionsToolbarButtonRenderer::topCoordinate(type) + 24);
    }
    QPoint label(TLQuickActionsToolbarElementType type) const
    {
        // The label's rectangle is used as a viewport position without any mapping. It is read at
        // the time of the call, so the toolbar should already be open and at rest.
        return overlay()->toolbar()->element(type)->label()->boundingRect().center().toPoint();
    }
    // Sends one event and returns after it was handled, so the caller can check the state at once.
    // A move is sent as plain hovering: whatever button is passed, it reports none.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) const
    {
        // Qt leaves the released button out of buttons() on a release, while a press includes its
        // own button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove ? Qt::MouseButtons(Qt::NoButton) : held, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void click(QPoint pos) const
    {
        mouse(QEvent::MouseButtonPress, pos);
        mouse(QEvent::MouseButtonRelease, pos);
    }
    // Grabs the viewport anew on each call, so a colour kept from an earlier call can be compared
    // with one taken after a change.
    QColor pixel(QPoint pos) const { return canvas.grabViewport().toImage().pixelColor(pos); }

    // Must stay declared before the canvas: members are built in this order and the canvas is
    // constructed from d.main(). Destruction runs the other way, so the canvas goes before its
    // document.
    CanvasDoc d;
    // Mutable so that the const helpers can also use the canvas's non-const functions.
    mutable TLCanvas canvas;
};

} // namespace

void TestQuickActions::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestQuickActions::init()
{
    // The flag is static and outlives a test's canvas; a test that ended with the toolbar open
    // would otherwise turn the next test's opening click into a closing one.
    TLQuickActionsAddButtonRenderer::setChecked(false);
    ui::core::SettingsManager::instance()->unsetValue(TLSettingsMgr::kQuickActionsKey, ui::core::kStatValFlag, true);
}

// Runs after a failed check too, when the test function has returned early. The hook may hold a
// reference to a local of that test, so it must not stay installed.
void TestQuickActions::cleanup()
{
    TLQuickActionsAddButtonRenderer::setMenuHookForTests(nullptr);
    QZYVInteraction::clear();
}

void TestQuickActions::offOrReadOnlyDrawsNothingAndPassesEvents_data()
{
    QTest::addColumn<bool>("settingOff");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("on") << false << false;
    QTest::newRow("setting off") << true << false;
    QTest::newRow("read-only canvas") << false << true;
}

void TestQuickActions::offOrReadOnlyDrawsNothingAndPassesEvents()
{
    QFETCH(bool, settingOff);
    QFETCH(bool, readOnly);
    OverlayCanvas c;
    // Taken while the overlay is still on, from a spot away from its corner, as the reference for
    // a plain canvas.
    const QColor background = c.pixel(QPoint(700, 40)); // clear of the blank canvas's card
    if (settingOff)
        ui::core::SettingsManager::instance()->setValue(ui::core::kStatValFlag, TLSettingsMgr::kQuickActionsKey, false);
    if (readOnly)
        c.canvas.toggleReadOnly();
    const bool active = !settingOff && !readOnly;
    // The canvas was built before the switch, so this also checks that an existing overlay follows
    // the change.
    QCOMPARE(c.overlay()->enabled(), active);
    // Left of the plus sign, inside the button.
    const QPoint body(16, c.height() - 34);
    // Two booleans are compared: the pixel has to match the background when the overlay is off and
    // has to differ when it is on.
    QCOMPARE(c.pixel(body) == background, !active);

    // Off, the press reaches the canvas (a rubber band may start) and the toolbar stays shut.
    c.mouse(QEvent::MouseButtonPress, c.addButton());
    // The view counts as pressed just when the overlay let the press through to it.
    QCOMPARE(c.canvas.view()->isPressed(), !active);
    c.mouse(QEvent::MouseButtonRelease, c.addButton());
    QCOMPARE(TLQuickActionsAddButtonRenderer::isChecked(), active);
    QCOMPARE(c.overlay()->toolbar()->isVisible(), active);
}

void TestQuickActions::addButtonOpensAndClosesTheToolbar()
{
    OverlayCanvas c;
    TLQuickActionsAddButtonRenderer* add = c.overlay()->addButton();
    TLQuickActionsToolbarRenderer* toolbar = c.overlay()->toolbar();
    QCOMPARE(add->rotationAngle(), 0.0);
    c.click(c.addButton());
    // In test mode the turn and the slide end at once.
    QVERIFY(TLQuickActionsAddButtonRenderer::isChecked());
    QCOMPARE(add->rotationAngle(), TLQuickActionsAddButtonRenderer::kOpenAngle);
    QVERIFY(toolbar->isVisible());
    QVERIFY(!toolbar->isAnimating());
    // Walks the enumerators as integers, which needs AddSource to stay the first, AddTransformer
    // the last and the values between them without gaps.
    for (int type = AddSource; type <= AddTransformer; ++type) {
        TLQuickActionsToolbarElementRenderer* element = toolbar->element(TLQuickActionsToolbarElementType(type));
        QCOMPARE(element->opacity(), 1.0);
        QCOMPARE(element->button()->yPosTranslation(), 0.0);
        QCOMPARE(element->label()->yPosTranslation(), 0.0);
    }
    // The panel shows: its colour lies above the add button, where the canvas was plain before.
    QVERIFY(c.pixel(QPoint(8, c.height() - 150)) != c.pixel(QPoint(700, 40)));

    c.click(c.addButton());
    QVERIFY(!TLQuickActionsAddButtonRenderer::isChecked());
    QCOMPARE(add->rotationAngle(), 0.0);
    QVERIFY(!toolbar->isVisible());
    for (int type = AddSource; type <= AddTransformer; ++type) {
        TLQuickActionsToolbarElementRenderer* element = toolbar->element(TLQuickActionsToolbarElementType(type));
        QCOMPARE(element->opacity(), 0.0);
        // Closing must also drop hover and press, or an entry would come back highlighted at the
        // next opening.
        QVERIFY(!element->button()->isHovered() && !element->button()->isPressed());
    }

    // Pressing on the canvas and releasing over the add button toggles too.
    c.mouse(QEvent::MouseButtonPress, QPoint(400, 300));
    c.mouse(QEvent::MouseButtonRelease, c.addButton());
    QVERIFY(toolbar->isVisible());
}

void TestQuickActions::entriesAskForTheirFilter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("onLabel");
    // Both enums travel through the table as int and are cast back in the test.
    QTest::addColumn<int>("filter");
    QTest::newRow("Source") << int(AddSource) << false << int(Source);
    QTest::newRow("Destination") << int(AddDestination) << false << int(Destination);
    QTest::newRow("Transformer") << int(AddTransformer) << false << int(Transformer);
    QTest::newRow("Source by its label") << int(AddSource) << true << int(Source);
}

void TestQuickActions::entriesAskForTheirFilter()
{
    QFETCH(int, type);
    QFETCH(bool, onLabel);
    QFETCH(int, filter);
    OverlayCanvas c;
    c.click(c.addButton());
    // Created after the opening click, so the count below covers the entry's own press and
    // release.
    QSignalSpy asked(c.canvas.view(), &TLGraphicsView::actionTriggered);
    const auto t = TLQuickActionsToolbarElementType(type);
    c.mouse(QEvent::MouseButtonPress, onLabel ? c.label(t) : c.entry(t));
    QVERIFY(asked.isEmpty());
    // Released anywhere: the entry was pressed.
    c.mouse(QEvent::MouseButtonRelease, QPoint(500, 200));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).value<TLQuickAddFilter>(), TLQuickAddFilter(filter));
    // The release has to end the gesture in the view as well, though it came far from the entry.
    QVERIFY(!c.canvas.view()->isPressed());
}

void TestQuickActions::pressElsewhereReleaseOnEntryDoesNothing()
{
    OverlayCanvas c;
    c.click(c.addButton());
    QSignalSpy asked(c.canvas.view(), &TLGraphicsView::actionTriggered);
    // The reverse of the gesture above: an entry that did not get the press ignores the release,
    // and the toolbar stays open.
    c.mouse(QEvent::MouseButtonPress, QPoint(400, 300));
    c.mouse(QEvent::MouseButtonRelease, c.entry(AddSource));
    QVERIFY(asked.isEmpty());
    QVERIFY(c.overlay()->toolbar()->isVisible());
}

void TestQuickActions::rightButtonOverAddButton()
{
    OverlayCanvas c;
    // The selection is the probe here: if it survives the right-click, the canvas menu did not
    // take the request.
    TLTransformerNode* node = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    flush(c.d.notifier());
    c.canvas.selectObject(node->id());
    QVERIFY(c.canvas.hasSelection());

    // A right release does not toggle.
    c.mouse(QEvent::MouseButtonPress, c.addButton(), Qt::RightButton);
    c.mouse(QEvent::MouseButtonRelease, c.addButton(), Qt::RightButton);
    QVERIFY(!TLQuickActionsAddButtonRenderer::isChecked());

    // A right-click offers "Hide" instead of the canvas menu (which would clear the selection).
    QStringList offered;
    TLQuickActionsAddButtonRenderer::setMenuHookForTests([&offered](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            offered << action->text();
        // Picks the first action as the user's choice; value(0) gives a null pointer if the menu
        // is empty.
        return menu.actions().value(0);
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, c.addButton(), c.viewport()->mapToGlobal(c.addButton()));
    QApplication::sendEvent(c.viewport(), &menuEvent);
    QCOMPARE(offered, QStringList{"Hide"});
    QVERIFY(menuEvent.isAccepted());
    QVERIFY(c.canvas.hasSelection());
    // "Hide" opens the options.
    QVERIFY(!QZYVInteraction::records().isEmpty());
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("ZYV Options"));

    // Elsewhere the canvas handles the request itself: its own menu, not the button's.
    offered.clear();
    QString canvasMenu;
    TLCanvas::setMenuHookForTests([&canvasMenu](QMenu& menu) -> QAction* {
        canvasMenu = menu.objectName();
        return nullptr;
    });
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(500, 100), c.viewport()->mapToGlobal(QPoint(500, 100)));
    QApplication::sendEvent(c.viewport(), &elsewhere);
    // Removed before the checks, since a failing one returns at once and cleanup() resets just the
    // add button's hook. This one refers to the local canvasMenu.
    TLCanvas::setMenuHookForTests({});
    QVERIFY(offered.isEmpty());
    QCOMPARE(canvasMenu, QStringLiteral("CanvasContextMenu"));
}

void TestQuickActions::labelAndButtonHoverTogether()
{
    OverlayCanvas c;
    c.click(c.addButton());
    TLQuickActionsToolbarElementRenderer* element = c.overlay()->toolbar()->element(AddDestination);
    c.mouse(QEvent::MouseMove, c.label(AddDestination));
    QVERIFY(element->button()->isHovered());
    QVERIFY(element->label()->isHovered());
    QCOMPARE(c.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(element->button()->radiusOffset(), TLQuickActionsElementRenderer::kHoverGrowth);
    c.mouse(QEvent::MouseMove, QPoint(500, 200));
    QVERIFY(!element->button()->isHovered());
    QVERIFY(!element->label()->isHovered());
    QCOMPARE(element->button()->radiusOffset(), 0.0);
    // The other direction: the pointer on the button lights the label.
    c.mouse(QEvent::MouseMove, c.entry(AddDestination));
    QVERIFY(element->label()->isHovered());
}

void TestQuickActions::secondCanvasOpensInTheSameState()
{
    OverlayCanvas first;
    first.click(first.addButton());
    // Never clicked itself: it takes the open state from the static flag while being built, and
    // stands there at rest without sliding in.
    OverlayCanvas second;
    TLQuickActionsToolbarRenderer* toolbar = second.overlay()->toolbar();
    QVERIFY(toolbar->isVisible());
    QVERIFY(!toolbar->isAnimating());
    QCOMPARE(toolbar->element(AddTransformer)->opacity(), 1.0);
    QCOMPARE(second.overlay()->addButton()->rotationAngle(), TLQuickActionsAddButtonRenderer::kOpenAngle);
}

void TestQuickActions::elementsFollowTheBottomEdge()
{
    OverlayCanvas c;
    c.click(c.addButton());
    // Measures from the bottom edge: the add button's lower edge, then for each entry its button's
    // lower edge and its label's middle.
    const auto distances = [&c] {
        const int h = c.height();
        QList<double> d{h - c.overlay()->addButton()->boundingRect().bottom()};
        for (int type = AddSource; type <= AddTransformer; ++type) {
            const TLQuickActionsToolbarElementRenderer* e =
                c.overlay()->toolbar()->element(TLQuickActionsToolbarElementType(type));
            d << h - e->button()->boundingRect().bottom() << h - e->label()->boundingRect().center().y();
        }
        return d;
    };
    const QList<double> before = distances();
    // The add button ends 10 pixels above the edge, so the click point 34 above it lies 24 inside
    // the button.
    QCOMPARE(before.first(), 10.0);
    c.canvas.resize(700, 420);
    // The viewport may get its new size only after resize() returns, so this waits with the event
    // loop running.
    QTRY_COMPARE(c.height() < 420, true);
    QCOMPARE(distances(), before);
}

ZYV_TEST_MAIN(TestQuickActions)
#include "tst_quickactions.moc"
