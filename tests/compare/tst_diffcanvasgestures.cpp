// What the user's gestures on the objects of a comparison canvas open: the property comparison of the
// object instead of its editor.
#include "zyvtest.h"

#include "comparefixture.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "compare/superdocumentdiff.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldiffsuperdocumentview.h"
#include "compare/tldiffview.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

// Holds everything the view under test refers to. Members are destroyed in reverse order, so the
// comparison result goes first, then the two documents, and last the controller whose address both
// documents were given.
struct Pair
{
    DocumentController controller;
    Sides sides;
    // Empty until both sides are loaded and one is edited; dereferencing it before emplace() is
    // undefined.
    std::optional<diff::SuperDocumentDiff> result;
};

// Builds one side from serialized text. The path is only a name here: the content comes from the
// buffer, so no file has to exist there.
std::unique_ptr<TLSuperDoc> pairLoad(const QByteArray& text, DocumentController& controller)
{
    auto doc = std::make_unique<TLSuperDoc>(&controller);
    WorkspaceLoader(doc.get(), QStringLiteral("/work/w.zqw")).loadFromBuffer(text);
    doc->setPathName(QStringLiteral("/work/w.zqw"), false);
    return doc;
}

// The object's top-level item on a canvas and its primary component.
TLTopLevelGraphicsItem* itemOf(TLCanvas* canvas, TLObjectID id)
{
    // The id may belong to an item nested in another, so the result is taken up to its top-level
    // item. An id with no item gives null, which callers check before sending events.
    TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(id);
    return item ? item->topLevelCanvasItem() : nullptr;
}

void doubleClick(TLCanvas* canvas, TLTopLevelGraphicsItem* top)
{
    // A hand-built event carries no button or position, so each is filled in below. The scene
    // position comes first because the item position is derived from it.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setScenePos(top->primaryItem()->mapToScene(top->primaryItem()->boundingRect().center()));
    event.setPos(top->mapFromScene(event.scenePos()));
    // Sent straight to the item, so the outcome does not depend on what lies on top of it or on
    // the scroll position.
    canvas->scene()->sendEvent(top, &event);
}

void pressReturn(TLCanvas* canvas, TLTopLevelGraphicsItem* top)
{
    // Leaves the object as the only selected one when the key arrives, whatever an earlier gesture
    // selected.
    canvas->scene()->clearSelection();
    top->setSelected(true);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    canvas->scene()->sendEvent(top->primaryItem(), &event);
}

} // namespace

class TestDiffCanvasGestures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // On the read-only side a double click or Return on any object opens its property comparison; on
    // the editable side Return does so for a changed object.
    void gesturesOpenThePropertyComparison()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Pair pair;
        // Both sides load this same text, so the edit to the sort node below is their only
        // difference.
        const QByteArray text = textOf(original);
        pair.sides = Sides{pairLoad(text, pair.controller), pairLoad(text, pair.controller)};
        TLTransformerNode* modified = same(pair.sides.a(), n.sort);
        modified->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        TLTransformerNode* unchanged = same(pair.sides.a(), n.fix);
        pair.result.emplace(compare(pair.sides));

        // Declared after the pair, so the view is destroyed before the documents and result it was
        // given.
        TLDiffView view(*pair.sides.before, *pair.sides.after, QStringLiteral("Left"), QStringLiteral("Right"),
                        *pair.result, false, false, false);
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TLDiffSplitSuperDocView* split = view.superDocView()->splitView();
        auto* right = qobject_cast<TLDiffCanvas*>(split->rightView()->currentCanvas());
        auto* left = qobject_cast<TLDiffCanvas*>(split->leftView()->currentCanvas());
        QVERIFY(right && left);
        // Waits for styling, which may finish only after the window is exposed.
        QTRY_VERIFY(right->isStyled() && left->isStyled());

        QSignalSpy rightShown(right, qOverload<TLObjPersistentID, const TLDoc*>(&TLDiffCanvas::showPropertyView));
        TLTopLevelGraphicsItem* readOnlyItem = itemOf(right, unchanged->objectID());
        QVERIFY(readOnlyItem);
        QVERIFY(!readOnlyItem->componentItems().first()->isEditable());
        doubleClick(right, readOnlyItem);
        QCOMPARE(rightShown.size(), 1);
        pressReturn(right, readOnlyItem);
        // The spy accumulates: one signal from the double click plus one from Return makes 2.
        QCOMPARE(rightShown.size(), 2);

        QSignalSpy leftShown(left, qOverload<TLObjPersistentID, const TLDoc*>(&TLDiffCanvas::showPropertyView));
        // The edit was made in the other document, so the object's counterpart is looked up in the
        // one the left canvas shows.
        TLTopLevelGraphicsItem* changedItem = itemOf(left, same(pair.sides.b(), modified)->objectID());
        QVERIFY(changedItem);
        pressReturn(left, changedItem);
        QCOMPARE(leftShown.size(), 1);
    }
};

ZYV_TEST_MAIN(TestDiffCanvasGestures)
#include "tst_diffcanvasgestures.moc"
