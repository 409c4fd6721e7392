#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "widgets/qzyvinteraction.h"
#include "operations/linkreconnectoperation.h"
#include "operations/nodemovezorderoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/tlobjectrenameoperation.h"

#include <QMap>
#include <QPointer>
#include <QSignalSpy>

using namespace canvasfixture;

namespace {

// Sorters N0 … N520 in rows of 40, N0 … N519 each linked to the next, on a shown canvas.
struct ChainCanvas
{
    static constexpr int kNodes = 520;
    static QList<TLTransformerNode*> addNodes(CanvasDoc& d)
    {
        QList<TLTransformerNode*> nodes;
        for (int i = 0; i <= kNodes; ++i)
            nodes.append(d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1").arg(i),
                                                  QPointF((i % 40) * 300.0, (i / 40) * 200.0)));
        return nodes;
    }
    static QList<TLObjectID> addLinks(CanvasDoc& d, const QList<TLTransformerNode*>& nodes)
    {
        QList<TLObjectID> links;
        for (int i = 0; i + 1 < kNodes; ++i)
            links.append(d.main()->addFeatureLink(nodes[i]->outputs().first()->id(), nodes[i + 1]->inputs().first()->id())->id());
        return links;
    }
    ChainCanvas()
    {
        canvas.resize(1200, 800);
        canvas.show();
        flush(d.notifier());
    }

    CanvasDoc d;
    QList<TLTransformerNode*> nodes = addNodes(d);
    QList<TLObjectID> links = addLinks(d, nodes);
    TLCanvas canvas{d.main()};
};

QString shownPoint(const QPointF& p)
{
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

QString shownRect(const QRectF& r)
{
    return shownPoint(r.topLeft()) + u' ' + shownPoint(r.bottomRight());
}

// What a canvas shows of each object it shows, a line per top-level item in the order of their ids:
// its places (the item's, each part's scene rectangle and visibility, a link's ends and bends in the
// scene) or its records (the item's and each part's name, the texts and every property of each part's
// display record).
enum class Shown { Places, Records };

QStringList shownObjects(TLCanvas& canvas, Shown what)
{
    QMap<TLObjectID, QString> lines;
    for (TLTopLevelGraphicsItem* top : canvas.scene()->topLevelItems()) {
        if (!top->isVisible())
            continue;
        QString line = QString::number(top->id());
        line += what == Shown::Places ? QStringLiteral(" at ") + shownPoint(top->pos()) : QStringLiteral(" ") + top->objectName();
        for (TLComponentGraphicsItem* part : top->componentItems()) {
            line += QStringLiteral("\n  %1 ").arg(part->id());
            if (what == Shown::Places) {
                line += QStringLiteral("%1 [%2]").arg(part->isVisible()).arg(shownRect(part->mapRectToScene(part->boundingRect())));
                if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(part)) {
                    line += QStringLiteral(" from %1 to %2").arg(shownPoint(link->mapToScene(link->startPoint())),
                                                                 shownPoint(link->mapToScene(link->endPoint())));
                    for (const QPointF& bend : link->visiblePoints())
                        line += u' ' + shownPoint(link->mapToScene(bend));
                }
                continue;
            }
            line += part->objectName();
            if (const TLObjProps* info = part->objectInfo()) {
                line += QStringLiteral(" '%1' '%2' tip '%3'").arg(info->title(), info->name(), info->toolTip());
                for (int p = 0; p <= TLObjProps::BookmarkNavigatorProperty; ++p)
                    if (info->hasProperty(TLObjProps::Property(p)))
                        line += QStringLiteral(" %1=%2").arg(p).arg(info->property(TLObjProps::Property(p)).toString());
            }
        }
        lines.insert(top->id(), line);
    }
    return lines.values();
}

} // namespace

// What the scene controller does for the items' edit requests.
class TestTLCanvasSceneController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // Editing a transformer opens its parameter dialog; an accepted edit is one undo step. A read-only
    // canvas opens nothing, and an object without a property editor is left to the item.
    void editingATransformerOpensItsParameters()
    {
        QZYVInteraction::clear();
        CanvasDoc d;
        TLTransformerNode* counter = d.main()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Counter"),
                                                              QPointF(0, 0));
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        TLGraphicsItem* item = controller->graphicsItemForID(counter->id());
        QVERIFY(item);

        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Edit 'Counter' Parameters");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("START_VALUE"), QStringLiteral("3")}};
        QZYVInteraction::pushAnswer(answer);
        const int steps = d.superDoc->operationStack().count();
        QVERIFY(controller->editObject(item));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(counter->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("3"));
        QCOMPARE(d.superDoc->operationStack().count(), steps + 1);

        canvas.toggleReadOnly();
        QVERIFY(canvas.isReadOnly());
        QVERIFY(!controller->editObject(item));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(!controller->editObject(nullptr));
    }

    // Clearing a scene whose items are selected (a canvas closing after Select All or a paste) removes
    // them in one pass: the selection's end is told once, not once per item (each listener looked at
    // everything still selected: quadratic in the items).
    void clearingASelectedSceneTellsTheSelectionOnce()
    {
        CanvasDoc d;
        for (int i = 0; i < 40; ++i)
            d.main()->addAnnotation(QStringLiteral("Note %1").arg(i))->setLocation(QPointF(i * 200.0, 0));
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        canvas.selectAll();
        QVERIFY(canvas.scene()->selectedItems().size() >= 40);
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        QSignalSpy canvasSelection(&canvas, &TLCanvas::selectionDone);
        canvas.sceneController()->clearScene();
        QCOMPARE(sceneSelection.count(), 1);
        QCOMPARE(canvasSelection.count(), 1);
        QVERIFY(canvas.scene()->selectedItems().isEmpty());
        QCOMPARE(canvas.sceneController()->itemCount(), 0);
    }

    // Selected objects deleted together leave the selection in one change, told once to the scene's
    // listeners and once to the canvas's (the details dock follows it): Qt tells the change for each
    // selected item that goes, and each deselected item told the canvas's listeners again. Those left
    // stay selected. A few items are deleted, many (from fifty) are kept hidden for an undo.
    void deletedSelectionIsToldOnce_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a few notes") << 30 << false;
        QTest::newRow("many notes, kept for an undo") << 120 << false;
        QTest::newRow("a few linked transformers") << 30 << true;
        QTest::newRow("many linked transformers, kept for an undo") << 120 << true;
    }
    void deletedSelectionIsToldOnce()
    {
        QFETCH(int, notes);
        QFETCH(bool, linked);
        CanvasDoc d;
        QList<TLObjectID> doomed;
        TLTransformerNode* previous = nullptr;
        for (int i = 0; i < notes; ++i) {
            const QPointF place((i % 30) * 200.0, (i / 30) * 200.0);
            TLObject* object = nullptr;
            if (linked) {
                TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i), place);
                if (previous) {
                    TLFeatLink* link = d.main()->addFeatureLink(previous->outputs().first()->id(), node->inputs().first()->id());
                    if (i % 3 != 1) // deleted with the nodes, as a deletion of what is selected names them
                        doomed.append(link->id());
                }
                object = previous = node;
            } else {
                TLAnnotationNode* note = d.main()->addAnnotation(QStringLiteral("Note %1").arg(i));
                note->setLocation(place);
                object = note;
            }
            if (i % 3)
                doomed.append(object->id());
        }
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        canvas.selectAll();
        const int links = linked ? notes - 1 : 0;
        QCOMPARE(canvas.selectedObjects().size(), notes + links);
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        QSignalSpy controllerSelection(canvas.sceneController(), &TLCanvasSceneController::selectionChanged);
        d.main()->deleteObjects(doomed);
        flush(d.notifier());
        QCOMPARE(sceneSelection.count(), 1);
        QCOMPARE(controllerSelection.count(), 1);
        QCOMPARE(canvas.selectedObjects().size(), notes / 3); // no link joins two nodes that stay
        for (TLObjectID id : std::as_const(doomed))
            QVERIFY(!canvas.sceneController()->graphicsItemForID(id));
    }

    // A deletion of many objects keeps their items hidden in the scene, where no hit test, frame,
    // bounding rectangle or look-up finds them, and its undo shows the same items again as the
    // objects stand; the next deletion of many lets them go. Sixty Sorters in a chain, the right
    // half (and the links that end there) deleted with all selected, twice over, then a deletion of
    // the left half.
    void deletedItemsComeBackOnUndo()
    {
        CanvasDoc d;
        QList<TLTransformerNode*> nodes;
        QList<TLFeatLink*> links;
        for (int i = 0; i < 60; ++i) {
            nodes.append(d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i),
                                                  QPointF(i * 300.0, (i % 2) * -120.0)));
            if (i > 0)
                links.append(d.main()->addFeatureLink(nodes[i - 1]->outputs().first()->id(),
                                                      nodes[i]->inputs().first()->id()));
        }
        TLCanvas canvas(d.main());
        canvas.resize(900, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        TLGraphicsScene* scene = canvas.scene();
        const QRectF allBounds = scene->tlGraphicsItemsBoundingRect();
        QList<TLObjectID> right, rightLinks;
        QList<QPointer<TLTopLevelGraphicsItem>> items;
        QList<QRectF> places;
        QList<QPointF> positions;
        for (int i = 30; i < 60; ++i) {
            right.append(nodes[i]->id());
            items.append(controller->topLevelItemForID(nodes[i]->id()));
            places.append(items.last()->sceneBoundingRect());
            positions.append(items.last()->pos());
        }
        for (int i = 29; i < 59; ++i) {
            rightLinks.append(links[i]->id());
            items.append(controller->topLevelItemForID(links[i]->id()));
            places.append(items.last()->sceneBoundingRect());
            positions.append(items.last()->pos());
        }
        const int mapped = controller->itemCount();
        auto& stack = d.superDoc->operationStack();
        auto* remove = new ObjectDeleteOperation(d.main(), right, false);
        remove->setDescription(QStringLiteral("Delete"));
        canvas.selectAll();
        remove->execute(false);
        flush(d.notifier());
        QCOMPARE(canvas.selectedObjects().size(), 59); // what is left stays selected
        const auto checkGone = [&] {
            for (int i = 0; i < items.size(); ++i) {
                QVERIFY(items[i]);
                QVERIFY(!items[i]->isVisible());
                QVERIFY(!items[i]->isSelected());
                QVERIFY(!scene->topLevelItems().contains(items[i]));
                QVERIFY(scene->items(places[i].center()).isEmpty());
                QVERIFY(scene->topLevelItemsNear(places[i]).indexOf(items[i].data()) < 0);
            }
            for (TLObjectID id : std::as_const(right))
                QVERIFY(!controller->graphicsItemForID(id));
            for (TLObjectID id : std::as_const(rightLinks))
                QVERIFY(!controller->graphicsItemForID(id));
            QVERIFY(!controller->graphicsItemForID(nodes[45]->inputs().first()->id()));
            QVERIFY(controller->itemCount() < mapped);
            QVERIFY(scene->tlGraphicsItemsBoundingRect().right() < places[0].left());
        };
        const auto checkBack = [&] {
            for (int i = 0; i < items.size(); ++i) {
                QVERIFY(items[i]);
                QVERIFY(items[i]->isVisible());
                QVERIFY(scene->topLevelItems().contains(items[i]));
                QCOMPARE(items[i]->pos(), positions[i]);
                QVERIFY(!scene->items(places[i].center()).isEmpty());
                QCOMPARE(controller->topLevelItemForID(items[i]->id()), items[i].data());
            }
            for (TLTransformerNode* node : std::as_const(nodes))
                for (const TLFeatPort* port : node->inputs() + node->outputs())
                    QCOMPARE(controller->topLevelItemForID(port->id()), controller->topLevelItemForID(node->id()));
            QCOMPARE(scene->tlGraphicsItemsBoundingRect(), allBounds);
            QCOMPARE(controller->itemCount(), mapped);
            for (int i = 0; i < right.size(); ++i)
                QVERIFY(items[i]->isSelected()); // an undone deletion selects what comes back
        };
        for (int round = 0; round < 2; ++round) {
            checkGone();
            stack.undoLast();
            flush(d.notifier());
            checkBack();
            stack.redoLast();
            flush(d.notifier());
        }
        checkGone();

        // The left half: the right half's items go for good, the left half's wait in their stead.
        QList<TLObjectID> left;
        for (int i = 0; i < 30; ++i)
            left.append(nodes[i]->id());
        QPointer<TLTopLevelGraphicsItem> first = controller->topLevelItemForID(nodes[0]->id());
        auto* removeLeft = new ObjectDeleteOperation(d.main(), left, false);
        removeLeft->setDescription(QStringLiteral("Delete"));
        removeLeft->execute(false);
        flush(d.notifier());
        for (const auto& item : std::as_const(items))
            QVERIFY(!item);
        QVERIFY(first && !first->isVisible());
        QCOMPARE(controller->itemCount(), 0);
        QVERIFY(canvas.sceneController()->isBlankCanvasHintVisible());
        stack.undoLast();
        stack.undoLast();
        flush(d.notifier());
        QCOMPARE(controller->topLevelItemForID(nodes[0]->id()), first.data());
        QCOMPARE(scene->tlGraphicsItemsBoundingRect(), allBounds);
        for (int i = 0; i < items.size(); ++i) {
            TLTopLevelGraphicsItem* made = controller->topLevelItemForID(i < right.size() ? right[i] : rightLinks[i - right.size()]);
            QVERIFY(made && made->isVisible());
            QCOMPARE(made->pos(), positions[i]);
        }
    }

    // A deletion of many hides each of its top-level items alone: no part below one (a port, a banner,
    // a link) is found by Qt's questions about a point, an area or a selection band, nor by the
    // scene's grid, and none stays selected; each part answers again once the undo brings it back.
    void retiredPartsAnswerNoQuestion()
    {
        CanvasDoc d;
        QList<TLTransformerNode*> nodes;
        for (int i = 0; i < 60; ++i) {
            nodes.append(d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i),
                                                  QPointF((i % 10) * 300.0, (i / 10) * 250.0)));
            if (i > 0)
                d.main()->addFeatureLink(nodes[i - 1]->outputs().first()->id(), nodes[i]->inputs().first()->id());
        }
        TLTransformerNode* kept = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Kept"),
                                                           QPointF(-3000, 0));
        TLCanvas canvas(d.main());
        canvas.resize(900, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        TLGraphicsScene* scene = canvas.scene();
        QList<TLObjectID> ids, partIds;
        QList<QPointer<TLGraphicsItem>> parts;
        for (TLTransformerNode* node : std::as_const(nodes)) {
            ids.append(node->id());
            partIds.append(node->id());
            for (const TLFeatPort* port : node->inputs() + node->outputs())
                partIds.append(port->id());
        }
        for (TLObjectID id : std::as_const(partIds))
            parts.append(controller->graphicsItemForID(id));
        for (const auto& part : std::as_const(parts))
            QVERIFY(part && part->isVisible());
        QRectF area;
        for (TLTransformerNode* node : std::as_const(nodes))
            area |= controller->topLevelItemForID(node->id())->sceneBoundingRect();
        QPainterPath band;
        band.addRect(area);
        const auto partsAt = [&](const QPointF& at) {
            QList<QGraphicsItem*> found;
            for (QGraphicsItem* item : scene->items(at))
                if (parts.contains(static_cast<TLGraphicsItem*>(item->toGraphicsObject())))
                    found.append(item);
            return found;
        };

        // Some parts selected besides the nodes: a port and the links.
        canvas.selectAll();
        parts[1]->setSelected(true);
        auto& stack = d.superDoc->operationStack();
        auto* remove = new ObjectDeleteOperation(d.main(), ids, false);
        remove->setDescription(QStringLiteral("Delete"));
        remove->execute(false);
        flush(d.notifier());
        const auto checkGone = [&] {
            QCOMPARE(scene->selectedItems(), QList<QGraphicsItem*>{controller->topLevelItemForID(kept->id())});
            for (const auto& part : std::as_const(parts)) {
                QVERIFY(part);
                const QPointF at = part->sceneBoundingRect().center();
                QVERIFY(partsAt(at).isEmpty());
                QVERIFY(!canvas.view()->itemAt(canvas.view()->mapFromScene(at)));
            }
            QVERIFY(scene->items(area).isEmpty());
            QVERIFY(scene->items(band).isEmpty());
            for (QGraphicsItem* near : scene->topLevelItemsNear(area))
                QVERIFY(near->type() != TLTopLevelGraphicsItem::Type || !static_cast<TLTopLevelGraphicsItem*>(near)->isRetired());
            scene->setSelectionArea(band);
            QVERIFY(scene->selectedItems().isEmpty());
        };
        checkGone();
        for (int round = 0; round < 2; ++round) {
            stack.undoLast();
            flush(d.notifier());
            for (int i = 0; i < parts.size(); ++i) {
                QVERIFY(parts[i] && parts[i]->isVisible());
                QCOMPARE(controller->graphicsItemForID(partIds[i]), parts[i].data());
                QCOMPARE(partsAt(parts[i]->sceneBoundingRect().center()).value(0), parts[i].data());
            }
            scene->clearSelection();
            scene->setSelectionArea(band);
            for (TLObjectID id : std::as_const(ids))
                QVERIFY(controller->topLevelItemForID(id)->isSelected());
            stack.redoLast();
            flush(d.notifier());
            scene->clearSelection();
            canvas.selectAll();
            checkGone();
        }
    }

    // A link that goes or comes back with a deletion of many changes what the ports it joined show: a
    // free rejection port shows the terminated mark while the workspace terminates rejected features,
    // and a port lists the links it joins. Both follow the deletion, its undo and redo, and a second
    // deletion made before the undo.
    void neighbourPortsFollowDeletionsOfMany()
    {
        CanvasDoc d;
        d.main()->setParameterValue(QStringLiteral("TERMINATE_REJECTED"), QStringLiteral("YES"));
        TLTransformerNode* tester = d.main()->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"),
                                                             QPointF(-900, 0), TLObject::INVALID_ID, 0, 1);
        const TLFeatPort* rejected = tester->addFeatureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort)->port();
        const TLFeatPort* passed = tester->outputs().first();
        TLTransformerNode* kept = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("K"),
                                                           QPointF(-900, 600));
        // Two chains of 60: the first fed from the rejection port and feeding K, the second fed from
        // the tester's first output.
        QList<TLObjectID> chains[2];
        for (int c = 0; c < 2; ++c) {
            TLTransformerNode* previous = nullptr;
            for (int i = 0; i < 60; ++i) {
                TLTransformerNode* node = d.main()->addTransformer(
                    QStringLiteral("Sorter"), QStringLiteral("C%1_%2").arg(c).arg(i), QPointF(i * 300.0, c * 400.0));
                const TLObjectID from = previous ? previous->outputs().first()->id() : (c ? passed : rejected)->id();
                d.main()->addFeatureLink(from, node->inputs().first()->id());
                chains[c].append(node->id());
                previous = node;
            }
            if (c == 0)
                d.main()->addFeatureLink(previous->outputs().first()->id(), kept->inputs().first()->id());
        }
        TLCanvas canvas(d.main());
        canvas.resize(900, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        const auto port = [&](const TLFeatPort* p) {
            return qobject_cast<TLPortCanvasItem*>(controller->graphicsItemForID(p->id()));
        };
        QPointer<TLPortCanvasItem> rejectedItem = port(rejected), passedItem = port(passed),
                                   keptItem = port(kept->inputs().first());
        QVERIFY(rejectedItem && passedItem && keptItem);
        // Terminated or not; the links listed at the rejection port, the tester's first output and K's input.
        const auto check = [&](bool terminated, int atRejected, int atPassed, int atKept) {
            QCOMPARE(port(rejected), rejectedItem.data());
            QCOMPARE(port(passed), passedItem.data());
            QCOMPARE(port(kept->inputs().first()), keptItem.data());
            QCOMPARE(rejectedItem->isTerminated(), terminated);
            QCOMPARE(rejectedItem->objectInfo()->property(TLObjProps::StatusProperty).toString() == u"terminated",
                     terminated);
            QCOMPARE(rejectedItem->stemCount(), atRejected);
            QCOMPARE(passedItem->stemCount(), atPassed);
            QCOMPARE(keptItem->stemCount(), atKept);
        };
        check(false, 1, 1, 1);

        auto& stack = d.superDoc->operationStack();
        const auto remove = [&](const QList<TLObjectID>& ids) {
            auto* step = new ObjectDeleteOperation(d.main(), ids, false);
            step->setDescription(QStringLiteral("Delete"));
            step->execute(false);
            flush(d.notifier());
        };
        const auto undo = [&] {
            stack.undoLast();
            flush(d.notifier());
        };
        const auto redo = [&] {
            stack.redoLast();
            flush(d.notifier());
        };
        remove(chains[0]);
        check(true, 0, 1, 0);
        undo();
        check(false, 1, 1, 1);
        redo();
        check(true, 0, 1, 0);
        remove(chains[1]); // the first chain's items go for good
        check(true, 0, 0, 0);
        undo();
        check(true, 0, 1, 0);
        undo();
        check(false, 1, 1, 1);
        redo();
        redo();
        check(true, 0, 0, 0);
    }

    // An undone deletion shows its items again as they were when they went, which is how its objects
    // stand then: the stack undoes every later step first. What came before the deletion or between
    // its undo and a later deletion (a rename, a parameter edit, a move of a node and of a neighbour a
    // deleted link ends at, a move undone and redone, a theme change; a deletion that reconnects around
    // what it takes) shows on the items that come back, the same items that went: each item's names
    // and records read as on a canvas made afresh, and whenever the steps lead back to where the
    // document stood before, every part stands where it stood then (compared with nothing selected:
    // an undone deletion selects what comes back). Sixty transformers in a chain, the right half
    // deleted (or every other node).
    void restoredItemsShowTheirObjectsAsTheyStand_data()
    {
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* name, const char* steps) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(u' ');
        };
        row("as deleted", "delete undo redo undo");
        row("renamed before", "rename delete undo redo undo undo redo");
        row("parameter edited before", "edit delete undo redo undo");
        row("moved before", "move delete undo undo redo redo undo");
        row("edited between two deletions", "delete undo rename move edit delete undo undo undo undo redo redo redo redo undo");
        row("theme changed meanwhile", "delete theme undo redo undo");
        // Every other node, the links around each one replaced by one that bypasses it.
        row("deleted reconnecting", "reconnect undo redo undo rename reconnect undo undo redo");
    }

    void restoredItemsShowTheirObjectsAsTheyStand()
    {
        QFETCH(QStringList, steps);
        QZYVInteraction::clear();
        CanvasDoc d;
        QList<TLTransformerNode*> nodes;
        for (int i = 0; i < 60; ++i) {
            // A Counter among the Sorters: its parameters are edited.
            const QString type = i == 40 ? QStringLiteral("Counter") : QStringLiteral("Sorter");
            nodes.append(d.main()->addTransformer(type, QStringLiteral("S%1").arg(i), QPointF(i * 300.0, (i % 2) * -120.0)));
            if (i > 0)
                d.main()->addFeatureLink(nodes[i - 1]->outputs().first()->id(), nodes[i]->inputs().first()->id());
        }
        TLCanvas canvas(d.main());
        canvas.resize(900, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        QList<TLObjectID> right, everyOther;
        for (int i = 30; i < 60; ++i)
            right.append(nodes[i]->id());
        for (int i = 11; i < 59; i += 2)
            everyOther.append(nodes[i]->id());
        auto& stack = d.superDoc->operationStack();
        // The document's state is the list of steps done; what the canvas showed in each one.
        QStringList done, undone;
        QHash<QString, QStringList> seen;
        seen.insert(QString(), shownObjects(canvas, Shown::Places));
        int made = 0;
        // A deletion of many keeps its items for its undo: the ones that come back are the first ones.
        const QList<TLObjectID> watched{nodes[11]->id(), nodes[31]->id()};
        QList<QPointer<TLTopLevelGraphicsItem>> first;
        for (TLObjectID id : watched)
            first.append(controller->topLevelItemForID(id));
        for (const QString& step : std::as_const(steps)) {
            const QString label = step + QString::number(++made);
            if (step == QLatin1String("undo")) {
                stack.undoLast();
                undone.append(done.takeLast());
            } else if (step == QLatin1String("redo")) {
                stack.redoLast();
                done.append(undone.takeLast());
            } else if (step == QLatin1String("theme")) {
                Q_EMIT TLGUITheme::instance()->themeChanged();
            } else {
                done.append(label);
                undone.clear();
            }
            if (step == QLatin1String("delete") || step == QLatin1String("reconnect")) {
                const bool reconnect = step == QLatin1String("reconnect");
                auto* remove = new ObjectDeleteOperation(d.main(), reconnect ? everyOther : right, reconnect);
                remove->setDescription(QStringLiteral("Delete"));
                remove->execute(false);
            } else if (step == QLatin1String("rename")) {
                // A name as short as the others: the node keeps its size.
                auto* rename = new TLObjectRenameOperation(d.main(), nodes[45]->id(),
                                                           QStringLiteral("R%1").arg(made, 2, 10, QLatin1Char('0')), false, false);
                rename->setDescription(QStringLiteral("Rename"));
                rename->execute(false);
            } else if (step == QLatin1String("move")) {
                // Two deleted nodes and the neighbour the first deleted link ends at.
                QHash<unsigned long long, QVariant> moved;
                for (const TLTransformerNode* node : {nodes[29], nodes[30], nodes[50]})
                    moved.insert(node->id(), node->bounds().topLeft() + QPointF(70, -90));
                auto* move = new ObjectBoundingBoxOperation(d.main(), moved);
                move->setDescription(QStringLiteral("Move"));
                move->execute(false);
            } else if (step == QLatin1String("edit")) {
                QZYVScriptedAnswer answer;
                answer.match = QStringLiteral("Edit 'S40' Parameters");
                answer.answer = QStringLiteral("Ok");
                answer.values = {{QStringLiteral("START_VALUE"), QString::number(made)}};
                QZYVInteraction::pushAnswer(answer);
                QVERIFY(controller->editObject(controller->graphicsItemForID(nodes[40]->id())));
                QVERIFY(QZYVInteraction::unexpected().isEmpty());
            }
            flush(d.notifier());
            for (qsizetype i = 0; i < watched.size(); ++i)
                if (TLTopLevelGraphicsItem* item = controller->topLevelItemForID(watched[i]))
                    QCOMPARE(item, first[i].data());
            canvas.scene()->clearSelection();
            flush(d.notifier());
            QCoreApplication::sendPostedEvents();
            // The records as a canvas made afresh reads them; the places as the canvas showed them when the
            // document stood so before.
            {
                TLCanvas fresh(d.main());
                fresh.resize(900, 600);
                fresh.show();
                flush(d.notifier());
                QCOMPARE(shownObjects(canvas, Shown::Records), shownObjects(fresh, Shown::Records));
            }
            const QStringList shown = shownObjects(canvas, Shown::Places);
            const QString state = done.join(u' ');
            const auto earlier = seen.constFind(state);
            if (earlier == seen.cend()) {
                seen.insert(state, shown);
                continue;
            }
            QCOMPARE(shown.size(), earlier->size());
            for (qsizetype i = 0; i < shown.size(); ++i)
                QVERIFY2(shown[i] == earlier->at(i), qPrintable(QStringLiteral("after %1 (%2):\n%3\nshowed\n%4")
                                                                    .arg(step, state, shown[i], earlier->at(i))));
        }
    }

    // The selection an operation asks for (an undo of a deletion selects what comes back) is one
    // change of the scene's selection, however many items it selects.
    void selectionAskedForIsToldOnce()
    {
        CanvasDoc d;
        TLDocCanvasNotifier::SelectionSet selection;
        for (int i = 0; i < 30; ++i)
            selection.insert(d.main()->addAnnotation(QStringLiteral("Note %1").arg(i))->id(), TLObjProps::NormalSelect);
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        Q_EMIT d.notifier()->changeSelection(selection);
        QCOMPARE(sceneSelection.count(), 1);
        QCOMPARE(canvas.selectedObjects().size(), 30);
    }

    // A selection change raises the objects connected to what it selects (the links of a node, the
    // nodes at the ends of a link) and sends back those of what it deselects, once it has settled:
    // whatever the order Qt takes the items in, an object stays raised while something it connects
    // to is selected. A chain A -> B -> C and a loose node D.
    void selectionChangesRaiseConnectedObjects_data()
    {
        QTest::addColumn<QString>("change");
        // The raised objects after the change, by name.
        QTest::addColumn<QStringList>("raised");
        QTest::newRow("select all") << QStringLiteral("all") << QStringList{"A", "B", "C", "D", "AB", "BC"};
        QTest::newRow("select all, then clear") << QStringLiteral("clear") << QStringList{};
        QTest::newRow("select B") << QStringLiteral("B") << QStringList{"B", "AB", "BC"};
        QTest::newRow("select B, then A instead") << QStringLiteral("B>A") << QStringList{"A", "AB"};
        QTest::newRow("select all, then D alone") << QStringLiteral("all>D") << QStringList{"D"};
    }

    void selectionChangesRaiseConnectedObjects()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, raised);
        CanvasDoc d;
        QHash<QString, TLObjectID> ids;
        QList<TLTransformerNode*> chain;
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
            chain.append(d.main()->addTransformer(QStringLiteral("Sorter"), name, QPointF(chain.size() * 500.0, 0)));
            ids.insert(name, chain.last()->id());
        }
        ids.insert("AB", d.main()->addFeatureLink(chain[0]->outputs().first()->id(), chain[1]->inputs().first()->id())->id());
        ids.insert("BC", d.main()->addFeatureLink(chain[1]->outputs().first()->id(), chain[2]->inputs().first()->id())->id());
        TLCanvas canvas(d.main());
        canvas.resize(1600, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        QHash<QString, double> modelZ;
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            TLTopLevelGraphicsItem* top = controller->topLevelItemForID(it.value());
            QVERIFY2(top, qPrintable(it.key()));
            modelZ.insert(it.key(), top->zValue());
            QVERIFY(modelZ.value(it.key()) < TLTopLevelGraphicsItem::kForegroundZ);
        }
        const auto select = [&](const QStringList& names) {
            TLDocCanvasNotifier::SelectionSet selection;
            for (const QString& name : names)
                selection.insert(ids.value(name), TLObjProps::NormalSelect);
            Q_EMIT d.notifier()->changeSelection(selection);
        };
        if (change.startsWith(QLatin1String("all")) || change == QLatin1String("clear"))
            canvas.selectAll();
        if (change == QLatin1String("clear"))
            qobject_cast<TLGraphicsScene*>(canvas.scene())->clearSelection();
        if (change.startsWith(QLatin1String("B")))
            select({"B"});
        if (change.endsWith(QLatin1String(">A")))
            select({"A"});
        if (change.endsWith(QLatin1String(">D")))
            select({"D"});
        QCoreApplication::processEvents();

        QStringList raisedNow;
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            TLTopLevelGraphicsItem* top = controller->topLevelItemForID(it.value());
            if (top->zValue() == TLTopLevelGraphicsItem::kForegroundZ)
                raisedNow.append(it.key());
            else
                QCOMPARE(top->zValue(), modelZ.value(it.key()));
        }
        raisedNow.sort();
        raised.sort();
        QCOMPARE(raisedNow, raised);
        // What is neither selected nor raised by a selected neighbour follows the model and the pointer again.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            if (!raised.contains(it.key()))
                QVERIFY2(controller->topLevelItemForID(it.value())->isZOrderFree(), qPrintable(it.key()));
    }

    // The same rule over changes of hundreds of objects at once, which are settled along the links:
    // a chain of 520 nodes (519 links) and a loose node at its end.
    void largeSelectionChangesRaiseConnectedObjects_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("select all") << QStringLiteral("all");
        QTest::newRow("select all, then clear") << QStringLiteral("clear");
        QTest::newRow("every other node and every third link") << QStringLiteral("some");
        QTest::newRow("select all, then every other node and every third link") << QStringLiteral("all>some");
        QTest::newRow("every other node and every third link, then all") << QStringLiteral("some>all");
    }

    void largeSelectionChangesRaiseConnectedObjects()
    {
        QFETCH(QString, change);
        ChainCanvas chain;
        auto& [d, nodes, links, canvas] = chain;
        constexpr int kNodes = ChainCanvas::kNodes;
        TLCanvasSceneController* controller = canvas.sceneController();
        QHash<TLObjectID, double> modelZ;
        for (TLTransformerNode* node : std::as_const(nodes))
            modelZ.insert(node->id(), controller->topLevelItemForID(node->id())->zValue());
        for (TLObjectID link : std::as_const(links))
            modelZ.insert(link, controller->topLevelItemForID(link)->zValue());
        // Every other node of the chain (the loose one not) and every third link.
        QSet<TLObjectID> some;
        for (int i = 0; i < kNodes; i += 2)
            some.insert(nodes[i]->id());
        for (int i = 0; i < links.size(); i += 3)
            some.insert(links[i]);
        QVERIFY(some.size() >= 430);
        const auto select = [&](const QSet<TLObjectID>& ids) {
            TLDocCanvasNotifier::SelectionSet selection;
            for (TLObjectID id : ids)
                selection.insert(id, TLObjProps::NormalSelect);
            Q_EMIT d.notifier()->changeSelection(selection);
        };
        QSet<TLObjectID> selected;
        for (const QString& step : change.split(QLatin1Char('>'))) {
            if (step == QLatin1String("all") || step == QLatin1String("clear")) {
                canvas.selectAll();
                selected = QSet<TLObjectID>(modelZ.keyBegin(), modelZ.keyEnd());
            }
            if (step == QLatin1String("clear")) {
                qobject_cast<TLGraphicsScene*>(canvas.scene())->clearSelection();
                selected.clear();
            }
            if (step == QLatin1String("some")) {
                select(some);
                selected = some;
            }
            QCoreApplication::processEvents();
        }
        QSet<TLObjectID> selectedNow;
        for (const TLObjProps* object : canvas.selectedObjects())
            selectedNow.insert(object->objectID());
        QCOMPARE(selectedNow, selected);
        // Raised: what is selected, the links of a selected node and the nodes at the ends of a selected
        // link; everything else at its model's z value.
        const auto raised = [&](TLObjectID id) {
            if (selected.contains(id))
                return true;
            const qsizetype n = std::find_if(nodes.cbegin(), nodes.cend(), [id](const TLTransformerNode* node) {
                                    return node->id() == id;
                                }) - nodes.cbegin();
            if (n < nodes.size())
                return (n > 0 && n - 1 < links.size() && selected.contains(links[n - 1]))
                    || (n < links.size() && selected.contains(links[n]));
            const qsizetype l = links.indexOf(id);
            return selected.contains(nodes[l]->id()) || selected.contains(nodes[l + 1]->id());
        };
        int raisedCount = 0;
        for (auto it = modelZ.cbegin(); it != modelZ.cend(); ++it) {
            const double z = controller->topLevelItemForID(it.key())->zValue();
            const bool up = raised(it.key());
            raisedCount += up;
            QVERIFY2(up ? z == TLTopLevelGraphicsItem::kForegroundZ : z == it.value(),
                     qPrintable(QStringLiteral("object %1: z %2, %3").arg(it.key()).arg(z).arg(up ? "raised" : "not raised")));
        }
        QCOMPARE(raisedCount > 0, !selected.isEmpty());
    }

    // The floating toolbar stands on the one node a selection change leaves selected, on none while two
    // or more are selected, whatever the change selected or deselected on the way.
    void toolbarFollowsTheOnlySelectedNode()
    {
        CanvasDoc d;
        QList<TLTransformerNode*> nodes;
        for (int i = 0; i < 3; ++i)
            nodes.append(d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1").arg(i), QPointF(i * 300.0, 0)));
        const TLObjectID link = d.main()->addFeatureLink(nodes[0]->outputs().first()->id(), nodes[1]->inputs().first()->id())->id();
        TLCanvas canvas(d.main());
        canvas.resize(1200, 800);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        const auto select = [&](const QList<int>& which) {
            TLDocCanvasNotifier::SelectionSet selection;
            for (int i : which)
                selection.insert(nodes[i]->id(), TLObjProps::NormalSelect);
            Q_EMIT d.notifier()->changeSelection(selection);
            QCoreApplication::processEvents();
        };
        const auto toolbars = [&] {
            QList<int> on;
            for (int i = 0; i < nodes.size(); ++i)
                if (controller->getToolbar(controller->topLevelItemForID(nodes[i]->id())))
                    on.append(i);
            return on;
        };
        select({0});
        QCOMPARE(toolbars(), QList<int>{0});
        select({0, 1});
        QCOMPARE(toolbars(), QList<int>{});
        select({2});
        QCOMPARE(toolbars(), QList<int>{2});
        canvas.selectAll();
        QCOMPARE(toolbars(), QList<int>{});
        {
            // All but one deselected in one change.
            const TLSelectionChange change(controller);
            controller->graphicsItemForID(link)->setSelected(false);
            controller->topLevelItemForID(nodes[1]->id())->setSelected(false);
            controller->topLevelItemForID(nodes[2]->id())->setSelected(false);
        }
        QCOMPARE(toolbars(), QList<int>{0});
        qobject_cast<TLGraphicsScene*>(canvas.scene())->clearSelection();
        QCOMPARE(toolbars(), QList<int>{});
        {
            // Selected and deselected again within one change: the other one is the only one left.
            const TLSelectionChange change(controller);
            controller->topLevelItemForID(nodes[0]->id())->setSelected(true);
            controller->topLevelItemForID(nodes[1]->id())->setSelected(true);
            controller->topLevelItemForID(nodes[0]->id())->setSelected(false);
        }
        QCOMPARE(toolbars(), QList<int>{1});
    }

    // The objects a selection raises follow the links as they are when it changes, whatever changed
    // them after a change of hundreds had worked out who connects to whom: a link added, deleted (and
    // given back by undo), reconnected (and undone). Each row edits the chain after Select All and
    // clearing it, then changes the selection step by step, in small changes ("n<i>": node i alone,
    // "+n<i>": node i added by its own item outside any change) and large ones, the z of every object
    // checked against the links in the model after each step.
    void raisedObjectsFollowLinksChangedSinceALargeChange_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("link added to the loose node")
            << QStringList{"add", "n520", "n0", "+n520", "all", "clear"};
        QTest::newRow("link added, then a large change")
            << QStringList{"add", "all", "some", "n520", "clear", "n0"};
        QTest::newRow("link deleted") << QStringList{"delete", "n10", "n11", "+n10", "some", "all", "n11"};
        QTest::newRow("link deleted, then undone") << QStringList{"delete", "n10", "undo", "n11", "n10", "some", "n10"};
        QTest::newRow("link deleted, then a large change, then undone")
            << QStringList{"delete", "all", "clear", "undo", "n11", "+n10", "all"};
        QTest::newRow("link reconnected to the loose node")
            << QStringList{"reconnect", "n520", "n6", "+n5", "some", "n520", "all", "clear"};
        QTest::newRow("link reconnected, then undone")
            << QStringList{"reconnect", "n520", "undo", "n520", "n6", "some", "n520"};
        QTest::newRow("link reconnected, then a large change, then undone")
            << QStringList{"reconnect", "all", "clear", "undo", "n6", "n520", "+n6"};
        // The nodes' own z changed while they stand raised, or before they are raised: what a change
        // sends back goes to the z the model has now.
        QTest::newRow("nodes sent back while raised, then cleared")
            << QStringList{"all", "back", "clear", "n2", "n3", "clear"};
        QTest::newRow("node brought to front while selected, undone, then a large change")
            << QStringList{"n2", "front", "undo", "some", "all", "clear"};
        QTest::newRow("nodes brought to front, then raised and sent back")
            << QStringList{"front", "n2", "n1", "all", "back", "some", "clear"};
    }

    void raisedObjectsFollowLinksChangedSinceALargeChange()
    {
        QFETCH(QStringList, steps);
        ChainCanvas chain;
        auto& [d, nodes, links, canvas] = chain;
        constexpr int kNodes = ChainCanvas::kNodes;
        TLCanvasSceneController* controller = canvas.sceneController();
        auto* scene = qobject_cast<TLGraphicsScene*>(canvas.scene());
        QSet<TLObjectID> some;
        for (int i = 0; i < kNodes; i += 2)
            some.insert(nodes[i]->id());
        for (int i = 0; i < links.size(); i += 3)
            some.insert(links[i]);
        const auto select = [&](const QSet<TLObjectID>& ids) {
            TLDocCanvasNotifier::SelectionSet selection;
            for (TLObjectID id : ids)
                selection.insert(id, TLObjProps::NormalSelect);
            Q_EMIT d.notifier()->changeSelection(selection);
        };
        auto& stack = d.superDoc->operationStack();
        canvas.selectAll();
        scene->clearSelection();
        QCoreApplication::processEvents();
        for (const QString& step : std::as_const(steps)) {
            if (step == QLatin1String("add")) {
                d.main()->addFeatureLink(nodes[kNodes]->outputs().first()->id(), nodes[0]->inputs().first()->id());
            } else if (step == QLatin1String("delete")) {
                auto* remove = new ObjectDeleteOperation(d.main(), QList<TLObjectID>{links[10]}, false);
                remove->setDescription(QStringLiteral("Delete"));
                remove->execute(false);
            } else if (step == QLatin1String("reconnect")) {
                // Link 5 leaves node 6 for the loose node.
                auto* reconnect = new LinkReconnectOperation(d.main(), links[5], nodes[kNodes]->inputs().first()->id());
                reconnect->setDescription(QStringLiteral("Reconnect Link"));
                reconnect->execute(false);
            } else if (step == QLatin1String("front") || step == QLatin1String("back")) {
                auto* restack = new NodeMoveZOrderOperation(d.main(), QList<unsigned long long>{nodes[2]->id(), nodes[3]->id()},
                                                            step == QLatin1String("front"));
                restack->setDescription(QStringLiteral("Move"));
                const double before = nodes[2]->zValue();
                restack->execute(false);
                QVERIFY(nodes[2]->zValue() != before);
            } else if (step == QLatin1String("undo")) {
                stack.undoLast();
            } else if (step == QLatin1String("all")) {
                canvas.selectAll();
            } else if (step == QLatin1String("clear")) {
                scene->clearSelection();
            } else if (step == QLatin1String("some")) {
                select(some);
            } else if (step.startsWith(QLatin1Char('+'))) {
                controller->topLevelItemForID(nodes[step.mid(2).toInt()]->id())->setSelected(true);
            } else {
                select({nodes[step.mid(1).toInt()]->id()});
            }
            flush(d.notifier());
            QCoreApplication::processEvents();
            // Raised: what is selected, the links of a selected node and the nodes at the ends of a
            // selected link, as the model links them now; everything else at its model's z value.
            QSet<TLObjectID> selected;
            for (const TLObjProps* object : canvas.selectedObjects())
                selected.insert(object->objectID());
            QSet<TLObjectID> raised = selected;
            QList<TLObjectID> objects;
            for (const TLTransformerNode* node : std::as_const(nodes))
                objects.append(node->id());
            for (const TLFeatLink* link : d.main()->featureLinks()) {
                objects.append(link->id());
                const TLObjectID ends[2] = {link->fromPortObject()->topLevelObject()->id(),
                                            link->toPortObject()->topLevelObject()->id()};
                for (TLObjectID end : ends) {
                    if (selected.contains(end))
                        raised.insert(link->id());
                    if (selected.contains(link->id()))
                        raised.insert(end);
                }
            }
            if (step.startsWith(QLatin1Char('n')))
                QCOMPARE(selected, QSet<TLObjectID>{nodes[step.mid(1).toInt()]->id()});
            if (step.startsWith(QLatin1Char('+')))
                QVERIFY(selected.contains(nodes[step.mid(2).toInt()]->id()) && selected.size() >= 2);
            for (TLObjectID id : std::as_const(objects)) {
                TLTopLevelGraphicsItem* top = controller->topLevelItemForID(id);
                QVERIFY2(top, qPrintable(QStringLiteral("%1: no item for %2").arg(step).arg(id)));
                const double z = top->zValue();
                const bool up = raised.contains(id);
                QVERIFY2(up ? z == TLTopLevelGraphicsItem::kForegroundZ : z == top->objectInfo()->zValue(),
                         qPrintable(QStringLiteral("after %1: object %2: z %3, %4")
                                        .arg(step).arg(id).arg(z).arg(up ? "raised" : "not raised")));
            }
        }
    }
};

ZYV_TEST_MAIN(TestTLCanvasSceneController)
#include "tst_tlcanvasscenecontroller.moc"
