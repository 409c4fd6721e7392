/*
 * Sends arrow keys to a real canvas and compares which objects end up selected. A table of small
 * layouts drives the main test: a fixture builds the layout, focuses one object by name, presses
 * the keys and reads the selection back as names. The fixture's map from object ID to name ties
 * these steps together, so an object can be focused or checked only after it has been built. A
 * second test covers a scene with no objects and one with a huge scene rectangle.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QKeyEvent>
#include <QScrollBar>

using namespace canvasfixture;

// The arrow keys on a canvas: along links where the focused object has them, else to the nearest
// object in the key's direction; shift extends the selection.
class TestCursorKeyNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arrowMovesSelection_data();
    void arrowMovesSelection();
    void emptyAndEndlessScenesChangeNothing();
};

namespace {

// Transformers placed by scene offsets from the centre of the visible area, links by "A>B" (first
// output to first input), on a shown and active canvas.
struct NavigationCanvas
{
    // The canvas is shown, activated and flushed before the centre is read, because the size set
    // here decides what the visible area is. The centre is stored once, and later builds still
    // place their nodes from it.
    NavigationCanvas() : canvas(d.main())
    {
        canvas.resize(900, 700);
        canvas.show();
        canvas.activateWindow();
        flush(d.notifier());
        centre = canvas.visibleSceneCenter();
    }

    // A node spec is "name x y" separated by single spaces, and nodes are made in list order,
    // which the equal-distance rows depend on. Links come second because they look up their end
    // nodes by name. The result tells whether the scene is active, which keyboard focus needs.
    bool build(const QStringList& nodes, const QStringList& links)
    {
        for (const QString& spec : nodes) {
            const QStringList parts = spec.split(QLatin1Char(' '));
            const QPointF scene = centre + QPointF(parts.at(1).toDouble(), parts.at(2).toDouble());
            // Offsets count y downwards as the scene does, while the document takes y upwards,
            // hence the minus sign. With the centre at (0, 0), "Up -100 -250" is handed over as
            // (-100, 250) and appears above the centre.
            names.insert(d.main()->addTransformer(QStringLiteral("Sorter"), parts.at(0), QPointF(scene.x(), -scene.y()))
                             ->id(),
                         parts.at(0));
        }
        for (const QString& spec : links) {
            const QStringList ends = spec.split(QLatin1Char('>'));
            TLFeatLink* link = d.main()->addFeatureLink(node(ends.at(0))->outputs().first()->id(),
                                                        node(ends.at(1))->inputs().first()->id());
            // A link is stored under its own spec, so "A>B" can be focused or expected just like a
            // node name.
            names.insert(link->id(), spec);
        }
        flush(d.notifier());
        zyvtest::drainEvents();
        return canvas.scene()->isActive();
    }

    // Searches the map by value, so names must be unique within a canvas. An unknown name yields a
    // default ID rather than an error.
    TLTransformerNode* node(const QString& name) const
    {
        return dynamic_cast<TLTransformerNode*>(d.main()->objectWithID(names.key(name)));
    }

    TLGraphicsItem* item(const QString& name) const
    {
        return canvas.sceneController()->graphicsItemForID(names.key(name));
    }

    // Focuses and selects an object as a click would.
    void focus(const QString& name) const
    {
        TLGraphicsItem* g = item(name);
        // An item that can't be selected itself has its top-level item selected instead, while the
        // keyboard focus still goes to the item asked for.
        QGraphicsItem* selectable = (g->flags() & QGraphicsItem::ItemIsSelectable) ? g : g->topLevelCanvasItem();
        selectable->setSelected(true);
        g->setFocus(Qt::MouseFocusReason);
    }

    QStringList selection() const
    {
        QStringList result;
        for (QGraphicsItem* selected : canvas.scene()->selectedItems())
            if (auto* g = qobject_cast<TLGraphicsItem*>(selected->toGraphicsObject()))
                result << names.value(g->id(), QStringLiteral("?"));
        // The scene returns selected items in no particular order, so sorting makes the list
        // comparable.
        result.sort();
        return result;
    }

    void press(const QString& keys) const
    {
        const QKeySequence sequence(keys);
        // The key text is parsed into key and modifiers: "Shift+Right" becomes the right arrow
        // with shift held. Only the first combination of a sequence is used.
        const QKeyCombination combination = sequence[0];
        QTest::keyClick(canvas.view(), combination.key(), combination.keyboardModifiers());
    }

    // Declared before the canvas because the canvas is constructed from its document, and so also
    // destroyed after it.
    CanvasDoc d;
    mutable TLCanvas canvas;
    QPointF centre;
    QHash<TLObjectID, QString> names;
};

} // namespace

void TestCursorKeyNavigation::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestCursorKeyNavigation::arrowMovesSelection_data()
{
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    // Must be listed in sorted order, since it is compared with a sorted selection.
    QTest::addColumn<QStringList>("selected");

    const QStringList pair{"A -300 0", "B 100 0"};
    QTest::newRow("nothing focused: nearest to the view's centre, any key")
        << QStringList{"Far 300 200", "Near -20 -10", "Other -350 -250"} << QStringList{} << QString() << "Left"
        << QStringList{"Near"};
    QTest::newRow("link, left: its source") << pair << QStringList{"A>B"} << "A>B" << "Left" << QStringList{"A"};
    QTest::newRow("link, right: its target") << pair << QStringList{"A>B"} << "A>B" << "Right" << QStringList{"B"};
    QTest::newRow("link, up: geometric") << QStringList{"A -300 0", "B 100 0", "Up -100 -250"} << QStringList{"A>B"}
                                         << "A>B" << "Up" << QStringList{"Up"};
    QTest::newRow("link, down: geometric") << QStringList{"A -300 0", "B 100 0", "Low -100 250"}
                                           << QStringList{"A>B"} << "A>B" << "Down" << QStringList{"Low"};
    // A>C is the second link made but leads to the highest target, so the order of creation can't
    // give this result.
    QTest::newRow("transformer, right: topmost of its output links")
        << QStringList{"A -300 0", "B 100 0", "C 100 -200", "D 100 200"} << QStringList{"A>B", "A>C", "A>D"} << "A"
        << "Right" << QStringList{"A>C"};
    QTest::newRow("transformer, left: its input link")
        << QStringList{"A -300 0", "B 100 0"} << QStringList{"A>B"} << "B" << "Left" << QStringList{"A>B"};
    // Behind and B are both 400 from A, on opposite sides, so only the direction decides.
    QTest::newRow("transformer without links: nearest to the right")
        << QStringList{"A -300 0", "B 100 0", "Behind -700 0"} << QStringList{} << "A" << "Right"
        << QStringList{"B"};
    QTest::newRow("shift extends the selection") << pair << QStringList{} << "A" << "Shift+Right"
                                                 << QStringList{"A", "B"};
    QTest::newRow("nothing in the direction: no change")
        << QStringList{"A 0 0", "B -300 0"} << QStringList{} << "A" << "Right" << QStringList{"A"};
    // Down starts at the focused node's top edge and meets the candidates' top edges: P and Q lie
    // at the same distance on either side.
    QTest::newRow("equal distances: the lower in stacking order (first made)")
        << QStringList{"F 0 0", "P -100 300", "Q 100 300"} << QStringList{} << "F" << "Down" << QStringList{"P"};
    // The positions match the row before and only the order of creation differs, so a tie broken
    // by position would fail one of the two rows.
    QTest::newRow("equal distances, made the other way round")
        << QStringList{"F 0 0", "Q 100 300", "P -100 300"} << QStringList{} << "F" << "Down" << QStringList{"Q"};
    // G is the same kind of node as F and sits 10 lower, so its bottom edge is past F's and Up
    // leaves F selected.
    QTest::newRow("above but its bottom below the focused bottom: not found")
        << QStringList{"F 0 0", "G 0 10"} << QStringList{} << "F" << "Up" << QStringList{"F"};
}

void TestCursorKeyNavigation::arrowMovesSelection()
{
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, links);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, selected);

    NavigationCanvas n;
    QVERIFY(n.build(nodes, links));
    // The view did not move while the objects came in: the offsets are still from its centre.
    QVERIFY((n.canvas.visibleSceneCenter() - n.centre).manhattanLength() < 1);
    if (!focus.isEmpty())
        n.focus(focus);
    // Counted after the build, whose own edits are thereby left out; the comparison at the end
    // shows that moving the selection adds no operation.
    const int steps = n.d.superDoc->operationStack().count();
    n.press(keys);
    QCOMPARE(n.selection(), selected);
    // The new selection has the focus, so that the next arrow goes on from there.
    if (selected.size() == 1 && selected.first() != focus) {
        // Reached only when a single, different object was selected. The shift row and the rows
        // without a change skip it; the row with nothing focused runs it, as its starting name is
        // empty.
        QGraphicsItem* focused = n.canvas.scene()->focusItem();
        QVERIFY(focused);
        auto* g = qobject_cast<TLGraphicsItem*>(focused->toGraphicsObject());
        QCOMPARE(n.names.value(g->id()), selected.first());
    }
    QCOMPARE(n.d.superDoc->operationStack().count(), steps);
}

void TestCursorKeyNavigation::emptyAndEndlessScenesChangeNothing()
{
    NavigationCanvas n;
    QVERIFY(n.build({}, {}));
    for (const char* key : {"Left", "Up", "Right", "Down"})
        n.press(QString::fromLatin1(key));
    QVERIFY(n.selection().isEmpty());

    // A scene rectangle a thousand million pixels wide: the rings stop when they cover it.
    QVERIFY(n.build({"A 0 0"}, {}));
    // Set before the key presses, so that each search for a neighbour of the lone node has the
    // whole huge rectangle to cover.
    n.canvas.view()->setSceneRect(QRectF(-5e8, -5e8, 1e9, 1e9));
    n.focus(QStringLiteral("A"));
    for (const char* key : {"Left", "Up", "Right", "Down"})
        n.press(QString::fromLatin1(key));
    // The focused node doesn't count as its own neighbour, and finding none keeps the selection as
    // it was.
    QCOMPARE(n.selection(), QStringList{"A"});
    // From a far corner the rings grow until they reach the one object.
    n.canvas.scene()->clearSelection();
    // The search starts from a rectangle of no size at (4e8, 4e8), still inside the scene
    // rectangle, whose edges lie at 5e8.
    TLGraphicsItem* found =
        n.canvas.view()->nearest(QRectF(4e8, 4e8, 0, 0), TLGraphicsView::AllDirections);
    QVERIFY(found);
    QCOMPARE(n.names.value(found->id()), QStringLiteral("A"));
}

ZYV_TEST_MAIN(TestCursorKeyNavigation)
#include "tst_cursorkeynavigation.moc"
