/*
 * Drives top-level and component graphics items on a shown canvas and checks their stacking order,
 * highlight stack, layout, component reuse, names and event handling. A test adds objects to a
 * CanvasDoc, flushes its notifier so that the scene catches up, and finds the matching items by
 * object id through ItemCanvas. Selection, hover and mouse events are then applied and the item's
 * state is compared. The CanvasDoc has to be declared before the ItemCanvas, which keeps a
 * reference to it.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "../../bench/workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsTextItem>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPointer>

using namespace canvasfixture;

namespace {

// Counts the window activations and deactivations that reach it.
template <typename Base>
class ActivationCounter : public Base
{
public:
    using Base::Base;
    int activations = 0;
    int deactivations = 0;

protected:
    // The scene delivers an item's events through this call. Passing them on to the base keeps the
    // item's normal handling, so counting does not alter what is being tested.
    bool sceneEvent(QEvent* event) override
    {
        // The comparison adds 1 for a match and 0 for any other event type.
        activations += event->type() == QEvent::WindowActivate;
        deactivations += event->type() == QEvent::WindowDeactivate;
        return Base::sceneEvent(event);
    }
};

// A shown canvas over a document; items by object id.
struct ItemCanvas
{
    // The flush at the end brings in objects that were in the document before the canvas existed.
    // Objects added later need a flush of their own before their items are looked up.
    explicit ItemCanvas(CanvasDoc& d) : doc(d), canvas(d.main())
    {
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
    }
    TLTopLevelGraphicsItem* top(const TLObject* object) const
    {
        return canvas.sceneController()->topLevelItemForID(object->id());
    }
    // Gives null when the item found for the id is not a component item, so callers check the
    // result where a wrong kind would mislead them.
    TLComponentGraphicsItem* component(TLObjectID id) const
    {
        return qobject_cast<TLComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(id));
    }
    // A sorter added to the document and shown on the canvas.
    TLTransformerNode* addSorter(const QString& name, const QPointF& at = QPointF()) const
    {
        TLTransformerNode* node = doc.main()->addTransformer(QStringLiteral("Sorter"), name, at);
        flush(doc.notifier());
        return node;
    }
    // Sends the event straight to the item instead of moving a pointer, so no other item gets a
    // matching enter or leave. Callers have to pair enter with leave themselves.
    void hover(QGraphicsItem* item, bool enter) const
    {
        QGraphicsSceneHoverEvent event(enter ? QEvent::GraphicsSceneHoverEnter : QEvent::GraphicsSceneHoverLeave);
        event.setScenePos(item->sceneBoundingRect().center());
        canvas.scene()->sendEvent(item, &event);
    }
    CanvasDoc& doc;
    // Mutable so that the const helpers above can still hand out the scene and its items for
    // changing.
    mutable TLCanvas canvas;
};

} // namespace

class TestTLTopLevelGraphicsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the catalogue is loaded by the time transformers are
    // added by type name.
    void initTestCase()
    {
        zyvtest::loadCatalogue();
    }

    void zOrderFollowsSelectionExceptForContainers()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        TLBookmarkNode* mark = d.main()->addBookmark(QStringLiteral("Mark"), QRectF(-50, 50, 400, 200));
        // The two stored values differ from each other and from the foreground value, so each
        // check below can tell which one an item took.
        a->setZValue(5);
        mark->setZValue(2);
        flush(d.notifier());
        TLTopLevelGraphicsItem* node = s.top(a);
        TLTopLevelGraphicsItem* frame = s.top(mark);
        QVERIFY(node && frame);
        QCOMPARE(node->zValue(), 5.0);
        node->setSelected(true);
        QCOMPARE(node->zValue(), TLTopLevelGraphicsItem::kForegroundZ);
        node->setSelected(false);
        QCOMPARE(node->zValue(), 5.0);
        // A bookmark encloses other items; raised to the front by selection or hover it would
        // cover them, so it stays at its stored 2.
        frame->setSelected(true);
        QCOMPARE(frame->zValue(), 2.0);
        s.hover(frame, true);
        QCOMPARE(frame->zValue(), 2.0);

        s.hover(node, true);
        QCOMPARE(node->zValue(), TLTopLevelGraphicsItem::kForegroundZ);
        s.hover(node, false);
        QCOMPARE(node->zValue(), 5.0);
    }

    void pinnedItemStaysInFrontUntilReleased()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        a->setZValue(3);
        flush(d.notifier());
        TLTopLevelGraphicsItem* node = s.top(a);
        // The scene controller pins an item this way.
        node->setZOrderFree(true);
        node->moveToForeground(true);
        // From here the order is locked. Leaving hover and deselecting would otherwise drop the
        // item to its stored 3, as they do for an unpinned one.
        node->setZOrderFree(false);
        s.hover(node, true);
        s.hover(node, false);
        node->setSelected(true);
        node->setSelected(false);
        QCOMPARE(node->zValue(), TLTopLevelGraphicsItem::kForegroundZ);
        // The lock is lifted before the move back, since a locked item ignores changes to its
        // place; after that the stored 3 returns.
        node->setZOrderFree(true);
        node->moveToForeground(false);
        QCOMPARE(node->zValue(), 3.0);
    }

    void insertionIndexOnlyGrows()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        // The counter is shared by all top-level items in the process, and other tests add to it,
        // so the checks are relative to this value and not to zero.
        const int first = s.top(a)->insertionIndex();
        QCOMPARE(TLTopLevelGraphicsItem::numTopLevelItemsInserted(), first + 1);
        // Hiding A must neither lower the counter nor free its index. If A had index 7, the count
        // is 8 and B gets 8, not 7 again.
        a->setVisible(false);
        flush(d.notifier());
        TLTransformerNode* b = s.addSorter(QStringLiteral("B"));
        QCOMPARE(s.top(b)->insertionIndex(), first + 1);
    }

    void comparisonHighlightSurvivesSelection()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLTopLevelGraphicsItem* node = s.top(a);
        using H = TLObjProps;
        node->setDiffHighlight(H::DiffModification);
        node->setSelected(true);
        // The comparison highlight stays underneath and the selection goes on top; the reported
        // type is that of the top entry. Deselecting takes the top entry away and uncovers the one
        // below.
        QCOMPARE(node->highlightStack(), (QList<H::HighlightType>{H::DiffModification, H::NormalSelect}));
        QCOMPARE(node->highlightType(), QStringLiteral("NormalSelect"));
        node->setSelected(false);
        QCOMPARE(node->highlightStack(), QList<H::HighlightType>{H::DiffModification});
        node->setDiffHighlight(H::DiffAddition); // replaces, not appends
        QCOMPARE(node->highlightStack(), QList<H::HighlightType>{H::DiffAddition});
        node->popHighlight();
        node->popHighlight(); // on an empty stack: nothing
        // With the stack empty the type has a name of its own and there is no current highlight to
        // point to.
        QCOMPARE(node->highlightType(), QStringLiteral("Unknown"));
        QVERIFY(!node->currentHighlight());
    }

    void componentHoverKeepsTheComparisonColour()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLComponentGraphicsItem* body = s.component(a->id());
        QVERIFY(body);
        using H = TLObjProps;
        body->setDiffHighlight(H::DiffDeletion);
        s.hover(body, true);
        QCOMPARE(body->highlightStack(), (QList<H::HighlightType>{H::DiffDeletion, H::NormalHover}));
        TLHighlightItem* highlight = body->highlightItem(true);
        TLGUITheme* theme = s.canvas.sceneController()->theme();
        // Both entries show at once: the hover on top gives the highlight colour, while the
        // comparison below it gives the outline.
        QCOMPARE(highlight->highlightColour(), theme->selectionColour(H::NormalHover));
        // The outline colour is optional. A missing one becomes an invalid QColor, which differs
        // from a real theme colour and fails the comparison in the ordinary way.
        QCOMPARE(highlight->outlineColour().value_or(QColor()), theme->diffLinkColour(H::DiffDeletion));
        s.hover(body, false);
        QCOMPARE(body->highlightStack(), QList<H::HighlightType>{H::DiffDeletion});
    }

    // An object that no longer differs loses its comparison highlight, also while selected or
    // hovered; the selection or hover stays and nothing comes back once it goes.
    void comparisonHighlightDropped()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLTopLevelGraphicsItem* node = s.top(a);
        using H = TLObjProps;
        node->setDiffHighlight(H::DiffModification);
        node->setSelected(true);
        // The entry to remove lies below the top, so a plain pop would take the selection instead:
        // DiffModification, NormalSelect must become NormalSelect alone.
        node->clearDiffHighlight();
        QCOMPARE(node->highlightStack(), QList<H::HighlightType>{H::NormalSelect});
        node->setSelected(false);
        QVERIFY(node->highlightStack().isEmpty());
        const auto* band = dynamic_cast<const TLHighlightItem*>(node->highlightItem());
        // The highlight item may never have been made or may still exist unshown; both count as no
        // highlight.
        QVERIFY(!band || !band->isShown());
        // The filtered kind has to be dropped as a comparison highlight too.
        node->setDiffHighlight(H::DiffAdditionFiltered);
        node->clearDiffHighlight();
        QVERIFY(node->highlightStack().isEmpty());
        node->clearDiffHighlight(); // nothing to drop

        TLComponentGraphicsItem* body = s.component(a->id());
        QVERIFY(body);
        body->setDiffHighlight(H::DiffDeletion);
        s.hover(body, true);
        body->clearDiffHighlight();
        QCOMPARE(body->highlightStack(), QList<H::HighlightType>{H::NormalHover});
        s.hover(body, false);
        QVERIFY(!body->isHighlighted());
    }

    // An item is laid out once while the scene is built, when sizing its primary component, and again
    // only when that did not lay it out or a component's size changed after it did. Either way every
    // item ends where laying it out afresh puts it: a small generated workspace (readers and writers
    // with feature types and attributes, custom transformers, bookmarks, annotations) and nodes whose
    // stored size is unset, below their minimum, large or sized to their parts.
    void sceneBuiltLaidOutAsAfresh()
    {
        CanvasDoc d;
        WorkspaceShape shape;
        shape.nodes = 120;
        shape.links = 140;
        shape.datasets = 4;
        shape.featureTypesPerDataset = 3;
        shape.attributesPerFeatureType = 3;
        shape.customTransformers = 2;
        shape.bookmarks = 3;
        shape.annotations = 3;
        WorkspaceGenerator::generate(*d.superDoc, shape);
        const QList<QSizeF> sizes{{-1, -1}, {5, 5}, {400, 200}, {0, 80}};
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i),
                                                               QPointF(300.0 * double(i), -900));
            node->setSize(sizes[i]);
        }
        TLTransformerNode* preferred =
            d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("P"), QPointF(0, -1400));
        preferred->setSizePolicy(TLObjProps::PreferredSize);
        // The canvas comes after the document is filled, so the layouts recorded below are those
        // made while the scene is built, not by later edits.
        ItemCanvas s(d);

        // Where every part of every item stands, its bounds and whether it shows.
        QGraphicsScene* scene = s.canvas.scene();
        // Walks each tree depth first, parent before children, and records them in one flat list.
        // Index i means the same part in two such lists only while no part is added, removed or
        // reordered between them.
        const auto layout = [scene] {
            QList<std::tuple<QPointF, QRectF, bool>> places;
            // A named std::function lets the lambda call itself for the children.
            const std::function<void(const QGraphicsItem*)> take = [&](const QGraphicsItem* item) {
                places.append({item->pos(), item->boundingRect(), item->isVisible()});
                for (const QGraphicsItem* child : item->childItems())
                    take(child);
            };
            // The scene's list also contains child items; taking only those without a parent keeps
            // a child from being recorded twice.
            for (const QGraphicsItem* item : scene->items(Qt::AscendingOrder))
                if (!item->parentItem())
                    take(item);
            return places;
        };
        QList<TLTopLevelGraphicsItem*> tops;
        for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
            if (item->type() == TLTopLevelGraphicsItem::Type)
                tops.append(static_cast<TLTopLevelGraphicsItem*>(item));
        // Guards against a nearly empty scene, where the comparison would pass without covering
        // much. The shape asks for 120 nodes and 140 links, 260 in all, before bookmarks and
        // annotations.
        QVERIFY(tops.size() > 250);
        // Has to be recorded before the resize calls, which lay out every top-level item again.
        const auto built = layout();
        for (TLTopLevelGraphicsItem* top : std::as_const(tops))
            top->resize();
        const auto afresh = layout();
        QCOMPARE(afresh.size(), built.size());
        // QPointF and QRectF compare with Qt's small tolerance, so rounding noise between two
        // layouts does not count as a move.
        for (qsizetype i = 0; i < built.size(); ++i)
            QVERIFY2(afresh[i] == built[i], qPrintable(QStringLiteral("part %1 of %2").arg(i).arg(built.size())));
    }

    void refreshReusesComponentItems()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLTopLevelGraphicsItem* node = s.top(a);
        const QList<TLComponentGraphicsItem*> before = node->componentItems();
        // Indices 1 and 2 are used below, so fewer than three components would read past the end.
        QVERIFY2(before.size() >= 3, "a sorter shows its body and its ports");
        // Ids are copied out now because one of the items is deleted further on.
        QList<TLObjectID> ids;
        for (TLComponentGraphicsItem* component : before)
            ids.append(component->id());

        // Nothing changed in the document, so the refresh must give back the same pointers in the
        // same order, not new items for the same ids.
        node->prepareForRefresh(TLObjProps::ComponentsModified);
        QCOMPARE(node->componentItems(), before);

        // Reordered: the same items in the new order.
        QList<TLObjectID> reordered = ids;
        // Items 0, 1, 2, 3 are expected as 0, 2, 1, 3; with exactly three components the mid(3)
        // tail is simply empty.
        std::swap(reordered[1], reordered[2]);
        node->container()->setComponents(reordered);
        QCOMPARE(node->componentItems(),
                 (QList<TLComponentGraphicsItem*>{before[0], before[2], before[1]} + before.mid(3)));

        // Dropped: exactly that item goes.
        QPointer<TLComponentGraphicsItem> dropped = before[1];
        // Leaves out index 1 and puts the rest back in their first order. The QPointer turns null
        // when the item is destroyed, and as no event loop runs in between, the deletion has to
        // happen within this call.
        node->container()->setComponents(QList<TLObjectID>{ids[0]} + ids.mid(2));
        QVERIFY(!dropped);
        QCOMPARE(node->componentItems(), QList<TLComponentGraphicsItem*>{before[0]} + before.mid(2));
        // The controller's lookup by id must forget the item as well, or it would keep handing out
        // a deleted one.
        QVERIFY(!s.canvas.sceneController()->graphicsItemForID(ids[1]));
    }

    void namesAndTypesForReaders()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Alpha"), QPointF());
        TLTransformerNode* b =
            d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Beta"), QPointF(300, 0));
        TLFeatLink* link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        flush(d.notifier());
        TLComponentGraphicsItem* body = s.component(a->id());
        QCOMPARE(body->property("zyv_id").toString(), QString::number(a->id()));
        QCOMPARE(body->property("zyv_type").toString(), QStringLiteral("Transformer"));
        QCOMPARE(body->property("zyv_usertypename").toString(), QStringLiteral("Transformer"));
        QCOMPARE(s.top(a)->property("zyvTypeNameWithTo").toString(), QStringLiteral("to Transformer"));
        QCOMPARE(s.component(link->id())->getZYVTypeTr(), QStringLiteral("Connection"));
        QCOMPARE(TLObjProps::ObjectTypeString(TLObjProps::ObjectType(768)), QStringLiteral("Object"));
        QCOMPARE(s.top(a)->id(), a->id());
        QCOMPARE(s.top(a)->topLeftInDocument(), QPointF(0, 0));
        // Links have neither selection item nor a movable top-level item.
        QVERIFY(!(s.top(link)->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!s.top(link)->highlightItem());
    }

    // The window's activation reaches every part that shows it (widgets, a text being edited) however
    // deep it sits, and no hidden one, as Qt's own handing on does; the scene is active in between.
    void windowActivationReachesThePartsThatShowIt()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLTopLevelGraphicsItem* node = s.top(a);
        TLComponentGraphicsItem* body = node->componentItems().value(0);
        QVERIFY(body);
        auto* widget = new ActivationCounter<QGraphicsWidget>(body);
        // The plain rectangle in between is no widget, so the event has to pass through an item
        // that does not itself show activation.
        auto* nested = new ActivationCounter<QGraphicsWidget>(new QGraphicsRectItem(body));
        auto* hidden = new ActivationCounter<QGraphicsWidget>(body);
        hidden->hide();
        auto* editing = new ActivationCounter<QGraphicsTextItem>(body);
        // Makes the text one that can be edited, the case in which a text item has to know whether
        // its window is active.
        editing->setTextInteractionFlags(Qt::TextEditorInteraction);
        auto* underWidget = new ActivationCounter<QGraphicsRectItem>(widget);

        // A scene of its own, not active yet and shown in no window: it hands both events to its items.
        QGraphicsScene scene;
        // removeItem hands ownership to the caller and addItem gives it to the local scene, with
        // the whole subtree and its counters. That scene is declared after the canvas, so it goes
        // first and deletes them.
        s.canvas.scene()->removeItem(node);
        scene.addItem(node);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        QVERIFY(scene.isActive());
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&scene, &deactivate);
        QVERIFY(!scene.isActive());

        // Both entries have the same type, which the list needs; the other counters are different
        // instances of the template and are checked one by one. Exactly 1 also rules out an item
        // being reached twice.
        for (const auto* counter : {widget, nested}) {
            QCOMPARE(counter->activations, 1);
            QCOMPARE(counter->deactivations, 1);
        }
        QCOMPARE(editing->activations, 1);
        QCOMPARE(underWidget->activations, 1);
        QCOMPARE(hidden->activations, 0);
    }

    void shiftClickTogglesSelection()
    {
        CanvasDoc d;
        ItemCanvas s(d);
        TLTransformerNode* a = s.addSorter(QStringLiteral("A"));
        TLTopLevelGraphicsItem* node = s.top(a);
        // Starting selected is what tells a toggle from a plain click, which would leave the item
        // selected.
        node->setSelected(true);
        // A graphics view receives mouse events on its viewport, and mapFromScene gives positions
        // in the viewport's coordinates, so the two fit together.
        QWidget* viewport = s.canvas.view()->viewport();
        const QPoint at = s.canvas.view()->mapFromScene(node->sceneBoundingRect().center());
        // The outcome is checked after the full click, since a selection undone on press could be
        // set again on release. On release the left button is no longer among those held down,
        // hence NoButton.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ShiftModifier);
            QApplication::sendEvent(viewport, &event);
        }
        QVERIFY(!node->isSelected());
    }
};

ZYV_TEST_MAIN(TestTLTopLevelGraphicsItem)
#include "tst_tltoplevelgraphicsitem.moc"
