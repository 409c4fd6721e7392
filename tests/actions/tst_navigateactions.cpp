/*
 * Checks the canvas commands that bring objects into view or select them: zoom, pan and select.
 * Each test builds its own LinkedActionCanvas, whose nodes a and b serve as targets, triggers an
 * action and reads the outcome from the canvas selection. Queued events are drained after changes
 * to the document, so that the canvas has caught up before an action is built on it.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/pantonodeaction.h"
#include "actions/selectobjectsaction.h"
#include "actions/zoomtoobjectaction.h"
#include "canvas/tlcanvas.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

class TestNavigateActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void zoomTexts();
    void panAndSelect();
};

// "&Zoom to Transformer" for a shown transformer; an object hidden in a collapsed bookmark zooms to the
// bookmark; the entry zooms and selects, also on a read-only canvas.
void TestNavigateActions::zoomTexts()
{
    LinkedActionCanvas f;
    TLBookmarkNode* bookmark = f.doc.mainDocument()->addBookmark(QStringLiteral("Box"), QRectF(250, 100, 300, 200));
    bookmark->updateContents();
    zyvtest::drainEvents();
    // Switched before the actions are built, so both the enabled state and the trigger are checked
    // on a read-only canvas.
    f.canvas->toggleReadOnly();
    ZoomToObjectAction shown(f.canvas.get(), f.canvas->objectInfo(f.a->id()), nullptr);
    QCOMPARE(shown.text(), QStringLiteral("&Zoom to Transformer"));
    QVERIFY(shown.isEnabled());
    shown.trigger();
    QCOMPARE(f.canvas->selectedObjects().size(), 1);
    QCOMPARE(f.canvas->selectedObjects().first()->objectID(), f.a->id());

    TLObjProps* bRecord = f.canvas->objectInfo(f.b->id());
    QVERIFY(bRecord);
    TLObjPropsRecord kept;
    // Filled before the bookmark collapses and owned by the test, so the action below can be given
    // the record of a node that is by then hidden.
    f.b->fillInObjectInfo(&kept);
    (new NodeExpandCollapseOperation(f.doc.mainDocument(), bookmark->id(), true, false))->execute(false);
    zyvtest::drainEvents();
    QVERIFY(bookmark->isCollapsed());
    ZoomToObjectAction hidden(f.canvas.get(), &kept, nullptr);
    QCOMPARE(hidden.text(), QStringLiteral("&Zoom to containing Bookmark"));
    hidden.trigger();
    QCOMPARE(f.canvas->selectedObjects().first()->objectID(), bookmark->id());
}

// A pan entry shows a long name shortened in the middle and the node's icon; it centres and selects. The
// select entry replaces the selection with its objects.
void TestNavigateActions::panAndSelect()
{
    LinkedActionCanvas f;
    const QString longName = QStringLiteral("Begin_") + QString(60, QLatin1Char('x')) + QStringLiteral("_End");
    f.b->setName(longName);
    zyvtest::drainEvents();
    QMenu menu;
    PanToNodeAction pan(f.canvas.get(), f.b, &menu, nullptr);
    QCOMPARE(pan.objectName(), QStringLiteral("PanToNode"));
    // The name has 6 + 60 + 4 = 70 characters and is cut to 50 in all, with both ends kept.
    QCOMPARE(pan.text().size(), 50);
    QVERIFY(pan.text().startsWith(QStringLiteral("Begin_")) && pan.text().endsWith(QStringLiteral("_End")));
    QVERIFY(!pan.icon().isNull());
    QCOMPARE(PanToNodeAction::elidedName(QStringLiteral("Short")), QStringLiteral("Short"));
    pan.trigger();
    QCOMPARE(f.canvas->selectedObjects().first()->objectID(), f.b->id());
    // Without a node there is nothing to pan to: the entry hides itself instead of showing an
    // empty text.
    PanToNodeAction none(f.canvas.get(), nullptr, &menu, nullptr);
    QVERIFY(!none.isVisible());

    SelectObjectsAction select(f.canvas.get(), {f.a->id(), f.b->id()}, QStringLiteral("Bookmark"), nullptr);
    QCOMPARE(select.text(), QStringLiteral("&Select All Objects in Bookmark"));
    select.trigger();
    // The pan above had selected b alone; now a and b are selected.
    QCOMPARE(f.canvas->selectedObjects().size(), 2);
}

ZYV_TEST_MAIN(TestNavigateActions)
#include "tst_navigateactions.moc"
