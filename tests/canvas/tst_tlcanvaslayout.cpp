#include "zyvtest.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvaslayout.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

using namespace canvasfixture;

class TestTLCanvasLayout : public QObject
{
    Q_OBJECT

private slots:
    void columnRightOfAnAnchor();
    void equalPlacementRequestsShareOneRule();
    void pointRuleWithoutPointerUsesTheVisibleArea();
    void queueBookkeeping();
    void laidOutIntoABookmark();
    void collisionPassMovesDownPastNodes_data();
    void collisionPassMovesDownPastNodes();
    void collisionPassWalksDownALongColumn();
    void readerFeatureTypesFormAColumnAtTheLeft();
    void positionedObjectKeepsItsCoordinate();
    void centreLines_data();
    void centreLines();
    void layoutFollowsTheCanvasDocument();
};

namespace {

struct LayoutCanvas
{
    // The layout is the canvas's own, made when the shown canvas takes its document.
    explicit LayoutCanvas(CanvasDoc& d) : canvas(d.main())
    {
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        layout = TLCanvasLayout::forCanvas(&canvas);
        if (!layout)
            qFatal("a shown canvas has no layout");
    }
    QRectF rectOf(const TLObject* object)
    {
        return canvas.sceneController()->topLevelItemForID(object->id())->sceneBoundingRect();
    }
    TLCanvas canvas;
    TLCanvasLayout* layout = nullptr;
};

} // namespace

// Three objects queued with one rule (right of A) form a column: the first level with A's top, each
// next one below the previous by its height and the vertical spacer.
void TestTLCanvasLayout::columnRightOfAnAnchor()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer("AttributeManager", "A", QPointF(0, 0));
    QList<TLTransformerNode*> placed;
    for (int i = 0; i < 3; ++i)
        placed.append(d.main()->addTransformer("AttributeManager", QStringLiteral("N%1").arg(i), QPointF(0, -600)));
    LayoutCanvas c(d);
    flush(d.notifier());

    TLLayout::Rule* rule = c.layout->createRule<TLLayout::Placement, unsigned long long>(
        TLLayout::PlacementRule, TLLayout::RightOf, a->id());
    QVERIFY(rule);
    for (TLTransformerNode* n : placed)
        c.layout->layoutObject(n->id(), rule);
    QVERIFY(c.layout->containsObject(placed.first()->id()));
    c.layout->executeLayout();
    flush(d.notifier());

    const double hs = TLGUITheme::instance()->horizontalSpacer();
    const double vs = TLGUITheme::instance()->verticalSpacer();
    const QRectF anchor = c.rectOf(a);
    QRectF previous;
    for (TLTransformerNode* n : placed) {
        const QRectF r = c.rectOf(n);
        QCOMPARE(r.left(), anchor.right() + hs);
        QCOMPARE(r.top(), previous.isNull() ? anchor.top() : previous.bottom() + vs);
        // The model follows the item.
        QCOMPARE(n->location(), c.canvas.graphicsDelegate()->mapToDoc(
                                    c.canvas.sceneController()->topLevelItemForID(n->id())->scenePos()));
        previous = r;
    }
    QVERIFY(!c.layout->containsObject(placed.first()->id()));
}

void TestTLCanvasLayout::equalPlacementRequestsShareOneRule()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer("AttributeManager", "A", QPointF(0, 0));
    LayoutCanvas c(d);
    TLLayout::Rule* first =
        c.layout->createRule<TLLayout::Placement, unsigned long long>(TLLayout::PlacementRule, TLLayout::Below, a->id());
    TLLayout::Rule* second =
        c.layout->createRule<TLLayout::Placement, unsigned long long>(TLLayout::PlacementRule, TLLayout::Below, a->id());
    TLLayout::Rule* other =
        c.layout->createRule<TLLayout::Placement, unsigned long long>(TLLayout::PlacementRule, TLLayout::Above, a->id());
    QCOMPARE(first, second);
    QVERIFY(other != first);
    // The flag to look past obstacles is not part of a rule's identity.
    TLLayout::Rule* beyond = c.layout->createRule<TLLayout::Placement, unsigned long long, bool>(
        TLLayout::PlacementRule, TLLayout::Below, a->id(), true);
    QCOMPARE(beyond, first);
    QCOMPARE(c.layout->createRule(TLLayout::RuleType(9), QVariant()), nullptr);
}

void TestTLCanvasLayout::pointRuleWithoutPointerUsesTheVisibleArea()
{
    CanvasDoc d;
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(3000, -3000));
    LayoutCanvas c(d);
    QCursor::setPos(-10000, -10000); // the pointer is not over the canvas
    auto* rule = static_cast<TLCanvasLayout::PlacementRule*>(
        c.layout->createRule(TLLayout::PlacementRule, QVariant::fromValue(QPointF(0, 0))));
    const QRectF visible = c.canvas.visibleScene();
    QCOMPARE(rule->point, visible.topLeft() + QPointF(visible.width() / 6, visible.height() / 3));
    c.layout->layoutObject(n->id(), rule);
    c.layout->executeLayout();
    QCOMPARE(c.rectOf(n).topLeft(), visible.topLeft() + QPointF(visible.width() / 6, visible.height() / 3));
}

void TestTLCanvasLayout::queueBookkeeping()
{
    CanvasDoc d;
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(0, 0));
    LayoutCanvas c(d);
    TLLayout::Rule* rename = c.layout->createRule(TLLayout::RenameRule, QVariant());
    QVERIFY(rename);
    c.layout->layoutObject(n->id(), rename);
    // Queued only for renaming: no place is coming.
    QVERIFY(!c.layout->containsObject(n->id()));
    // A null rule and the invalid id are ignored.
    c.layout->layoutObject(n->id(), nullptr);
    c.layout->layoutObject(TLObject::INVALID_ID, rename);
    QCOMPARE(rename->objects.size(), 1);
    c.layout->executeLayout();
    QVERIFY(rename->objects.isEmpty());
}

void TestTLCanvasLayout::laidOutIntoABookmark()
{
    CanvasDoc d;
    TLBookmarkNode* mark = d.main()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 600, 400));
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(2000, -2000));
    LayoutCanvas c(d);
    c.layout->layoutObject(n->id(), c.layout->createRule(TLLayout::PlacementRule, QVariant::fromValue(QPointF(100, -100))));
    c.layout->executeLayout();
    QCOMPARE(c.rectOf(n).topLeft(), c.canvas.graphicsDelegate()->mapFromDoc(QPointF(100, -100)));
    QVERIFY(mark->contains(n->id()));
}

void TestTLCanvasLayout::collisionPassMovesDownPastNodes_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("moved");
    QTest::newRow("a transformer blocks") << "transformer" << true;
    QTest::newRow("an expanded bookmark never blocks") << "bookmark" << false;
}

// N is laid out onto the place of an obstacle with a collision pass: a node pushes it below itself
// by the vertical spacer; an expanded bookmark leaves it where the rule put it.
void TestTLCanvasLayout::collisionPassMovesDownPastNodes()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, moved);
    CanvasDoc d;
    TLObject* block = obstacle == QLatin1String("transformer")
                          ? static_cast<TLObject*>(d.main()->addTransformer("AttributeManager", "A", QPointF(0, 0)))
                          : static_cast<TLObject*>(d.main()->addBookmark("Mark", QRectF(-50, 50, 600, 400)));
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(2000, -2000));
    LayoutCanvas c(d);
    TLLayout::Rule* rule = c.layout->createRule(TLLayout::PlacementRule, QVariant::fromValue(QPointF(0, 0.5)));
    rule->checkCollisions = true;
    c.layout->layoutObject(n->id(), rule);
    const QPointF ruled = static_cast<TLCanvasLayout::PlacementRule*>(rule)->point;
    c.layout->executeLayout();
    const QRectF r = c.rectOf(n);
    if (moved) {
        QCOMPARE(r.top(), c.rectOf(block).bottom() + TLGUITheme::instance()->verticalSpacer());
        QCOMPARE(r.left(), ruled.x());
    } else {
        QCOMPARE(r.topLeft(), ruled);
    }
}

// A column of touching nodes far taller than the stretches of scene the layout gathers its obstacles
// from at once: N laid out onto the top node walks past every node, one at a time, and lands below the
// last; the selection allows that many steps.
void TestTLCanvasLayout::collisionPassWalksDownALongColumn()
{
    CanvasDoc d;
    QList<TLTransformerNode*> column;
    for (int i = 0; i < 80; ++i)
        column.append(d.main()->addTransformer("AttributeManager", QStringLiteral("C%1").arg(i), QPointF(0, -60.0 * i)));
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(5000, 5000));
    LayoutCanvas c(d);
    const double vs = TLGUITheme::instance()->verticalSpacer();
    // The walk from one node meets the next: the fixture is a column without gaps.
    for (int i = 0; i + 1 < column.size(); ++i)
        QVERIFY2(c.rectOf(column.at(i)).bottom() + vs < c.rectOf(column.at(i + 1)).bottom(), qPrintable(QString::number(i)));
    QVERIFY(c.rectOf(column.last()).bottom() - c.rectOf(column.first()).top() > 4096);
    for (TLTransformerNode* node : column)
        c.canvas.sceneController()->selectableGraphicsItemFromID(node->id())->setSelected(true);
    c.canvas.sceneController()->selectableGraphicsItemFromID(n->id())->setSelected(true);

    const QPointF top = c.rectOf(column.first()).topLeft();
    TLLayout::Rule* rule = c.layout->createRule(TLLayout::PlacementRule, QVariant::fromValue(c.layout->mapToDoc(top)));
    rule->checkCollisions = true;
    c.layout->layoutObject(n->id(), rule);
    c.layout->executeLayout();
    const QRectF r = c.rectOf(n);
    QCOMPARE(r.top(), c.rectOf(column.last()).bottom() + vs);
    QCOMPARE(r.left(), top.x());
}

// A reader's three feature types on an empty canvas: a column at the left of the visible area, right
// edges on one line, each below the previous by its height and the vertical spacer.
void TestTLCanvasLayout::readerFeatureTypesFormAColumnAtTheLeft()
{
    CanvasDoc d;
    const QString csv = d.main()->addReader("CSV", "a.csv")->keyword();
    QList<TLRecordNode*> types;
    for (const char* name : {"roads", "rivers", "towns"})
        types.append(d.main()->addFeatureType(csv, QString::fromLatin1(name)));
    LayoutCanvas c(d);
    TLLayout::Rule* rule = c.layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
        TLLayout::AlignmentRule, TLLayout::Alignment2, TLLayout::MarginLeft);
    QVERIFY(rule);
    // Equal alignment requests are never shared.
    TLLayout::Rule* again = c.layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
        TLLayout::AlignmentRule, TLLayout::Alignment2, TLLayout::MarginLeft);
    QVERIFY(rule != again);
    for (TLRecordNode* t : types)
        c.layout->layoutObject(t->id(), rule);
    c.layout->executeLayout();

    const double vs = TLGUITheme::instance()->verticalSpacer();
    const QRectF visible = c.canvas.visibleScene();
    QGraphicsItem* previous = nullptr;
    for (TLRecordNode* t : types) {
        QGraphicsItem* item = c.canvas.sceneController()->topLevelItemForID(t->id());
        const double right = item->scenePos().x() + item->boundingRect().width();
        QVERIFY(item->scenePos().x() >= visible.left());
        if (previous) {
            QCOMPARE(right, previous->scenePos().x() + previous->boundingRect().width());
            QCOMPARE(item->scenePos().y(), previous->scenePos().y() + previous->boundingRect().height() + vs);
        }
        previous = item;
    }
}

void TestTLCanvasLayout::positionedObjectKeepsItsCoordinate()
{
    CanvasDoc d;
    TLTransformerNode* n = d.main()->addTransformer("AttributeManager", "N", QPointF(300, -250));
    LayoutCanvas c(d);
    const double y = c.canvas.sceneController()->topLevelItemForID(n->id())->scenePos().y();
    c.layout->layoutObject(n->id(), c.layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
                                       TLLayout::AlignmentRule, TLLayout::Alignment1, TLLayout::MarginLeft));
    c.layout->executeLayout();
    QCOMPARE(c.canvas.sceneController()->topLevelItemForID(n->id())->scenePos().y(), y);
}

void TestTLCanvasLayout::centreLines_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("5: a column centred on a vertical line") << int(TLLayout::Alignment5);
    QTest::newRow("6: a row centred on a horizontal line") << int(TLLayout::Alignment6);
}

// Objects of different sizes laid out on a centre line: their centres share the line, and each next
// one follows the previous by its extent along the line and the spacer.
void TestTLCanvasLayout::centreLines()
{
    QFETCH(int, alignment);
    CanvasDoc d;
    // Bookmarks: items as large as the areas they are given.
    QList<TLBookmarkNode*> nodes;
    nodes.append(d.main()->addBookmark("Small", QRectF(0, 0, 200, 100)));
    nodes.append(d.main()->addBookmark("Large", QRectF(0, 0, 420, 260)));
    LayoutCanvas c(d);
    TLLayout::Rule* rule = c.layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
        TLLayout::AlignmentRule, TLLayout::Alignment(alignment), TLLayout::MarginLeft);
    for (TLBookmarkNode* n : nodes)
        c.layout->layoutObject(n->id(), rule);
    c.layout->executeLayout();

    const QRectF first = c.rectOf(nodes.at(0));
    const QRectF second = c.rectOf(nodes.at(1));
    QVERIFY(first.size() != second.size());
    if (alignment == TLLayout::Alignment5) {
        QCOMPARE(first.center().x(), second.center().x());
        QCOMPARE(second.top(), first.bottom() + TLGUITheme::instance()->verticalSpacer());
    } else {
        QCOMPARE(first.center().y(), second.center().y());
        QCOMPARE(second.left(), first.right() + TLGUITheme::instance()->horizontalSpacer());
    }
}

// A canvas showing a document lays out what is inserted into it; once the canvas lets the document go,
// insertion falls back to the model's own placement.
void TestTLCanvasLayout::layoutFollowsTheCanvasDocument()
{
    CanvasDoc d;
    QVERIFY(!TLCanvasLayout::forDocument(d.main()));
    {
        LayoutCanvas c(d);
        QCOMPARE(TLCanvasLayout::forDocument(d.main()), c.layout);
        QCOMPARE(c.layout->canvas(), &c.canvas);
        c.canvas.detachDocument();
        QVERIFY(!TLCanvasLayout::forCanvas(&c.canvas));
        QVERIFY(!TLCanvasLayout::forDocument(d.main()));
    }
    QVERIFY(!TLCanvasLayout::forDocument(d.main()));
}

ZYV_TEST_MAIN(TestTLCanvasLayout)
#include "tst_tlcanvaslayout.moc"
