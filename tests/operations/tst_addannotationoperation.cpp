#include "zyvtest.h"

#include "opsfixture.h"

#include "canvas/tlguitheme.h"
#include "operations/addannotationoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

// Annotations inserted on a document without a canvas: measured in the theme's font, placed from the
// model's positions.
class TestAddAnnotationOperation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void summaryAnnotation();
    void widthOfAnAttachedAnnotation_data();
    void widthOfAnAttachedAnnotation();
    void insideAnExpandedContainer();
    void freeAnnotation_data();
    void freeAnnotation();
    void anchorGoneStillAttaches();
};

namespace {

QFont annotationFont()
{
    return TLGUITheme::instance()->canvasFont(TLObjProps::ObjectType(0));
}

TLAnnotationNode* insertedAnnotation(TLDoc* doc, AddAnnotationOperation* op)
{
    return dynamic_cast<TLAnnotationNode*>(doc->nodeWithID(op->addedNodeId()));
}

} // namespace

void TestAddAnnotationOperation::init()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, false);
}

// A node's summary annotation is made once; a second request, or one for an id that names no node,
// makes nothing. Undo and redo keep the same annotation.
void TestAddAnnotationOperation::summaryAnnotation()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    auto* op = new AddAnnotationOperation(doc, true, t->id());
    op->execute(false);
    TLAnnotationNode* summary = insertedAnnotation(doc, op);
    QVERIFY(summary);
    QCOMPARE(summary->objectType(), TLObjProps::SummaryAnnotation);
    QCOMPARE(summary->anchorID(), t->id());
    const unsigned long long id = summary->id();

    (new AddAnnotationOperation(doc, true, t->id()))->execute(false);
    (new AddAnnotationOperation(doc, true, 987654321))->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);

    sd.operationStack().undoLast();
    QVERIFY(!doc->nodeWithID(id));
    sd.operationStack().redoLast();
    QVERIFY(doc->nodeWithID(id));
    QCOMPARE(doc->getComments().size(), 1);
}

void TestAddAnnotationOperation::widthOfAnAttachedAnnotation_data()
{
    QTest::addColumn<double>("nodeWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("a wide node gives its width") << 900.0 << "short" << "short";
    QTest::newRow("a long text gives the text's width") << 80.0 << "a rather long annotation text" << "a rather long annotation text";
    QTest::newRow("no text: the node's name, width measured on no text") << 80.0 << "" << "T";
}

// Attached to a transformer: as wide as the transformer, or as its text plus 100 when that is wider;
// without a canvas it sits above the transformer.
void TestAddAnnotationOperation::widthOfAnAttachedAnnotation()
{
    QFETCH(double, nodeWidth);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    t->setSize(QSizeF(nodeWidth, 30));
    auto* op = new AddAnnotationOperation(doc, false, t->id(), QPointF(), QSizeF(-1, -1), text);
    op->execute(false);
    TLAnnotationNode* note = insertedAnnotation(doc, op);
    QVERIFY(note);
    QCOMPARE(note->name(), expectedText);
    QCOMPARE(note->anchorID(), t->id());
    QCOMPARE(note->size().width(), qMax(nodeWidth, AddAnnotationOperation::textWidth(annotationFont(), text)));
    QCOMPARE(note->size().height(), 1.0);
    QVERIFY(note->location().y() > t->location().y());
}

// Attached to an expanded bookmark: the bookmark's width less two component margins, at a point
// inside its banner; the same bookmark collapsed is treated like any node.
void TestAddAnnotationOperation::insideAnExpandedContainer()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(100, 50, 300, 200));
    const TLGUITheme* theme = TLGUITheme::instance();
    const double m = theme->componentMargin(TLObjProps::Container);
    const double bh = theme->bannerHeight(TLObjProps::Container);
    auto* op = new AddAnnotationOperation(doc, false, mark->id(), QPointF(), QSizeF(-1, -1), QStringLiteral("x"));
    op->execute(false);
    TLAnnotationNode* note = insertedAnnotation(doc, op);
    const double expected = 300 - 2 * m >= 50 ? 300 - 2 * m : AddAnnotationOperation::textWidth(annotationFont(), "x");
    QCOMPARE(note->size().width(), expected);
    QCOMPARE(note->location(), QPointF(100 + 0.5 * m, 50 - 1.5 * bh));

    mark->setCollapsed(true);
    auto* collapsed = new AddAnnotationOperation(doc, false, mark->id(), QPointF(), QSizeF(-1, -1), QStringLiteral("x"));
    collapsed->execute(false);
    // A collapsed container is its box: the annotation is as wide as the box, or as its text.
    QCOMPARE(mark->size(), TLContainerNode::kDefaultCollapsedSize);
    QCOMPARE(insertedAnnotation(doc, collapsed)->size().width(),
             qMax(mark->size().width(), AddAnnotationOperation::textWidth(annotationFont(), "x")));
}

void TestAddAnnotationOperation::freeAnnotation_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("sized");
    QTest::newRow("a point keeps the default size") << QSizeF(-1, -1) << false;
    QTest::newRow("a point and a size") << QSizeF(250, 80) << true;
    QTest::newRow("a size of 0 counts") << QSizeF(0, 0) << true;
}

void TestAddAnnotationOperation::freeAnnotation()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, sized);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    const QSizeF modelDefault = doc->addAnnotation(QStringLiteral("probe"))->size();
    auto* op = new AddAnnotationOperation(doc, false, TLObject::INVALID_ID, QPointF(300, -40), size,
                                          QStringLiteral("Note"));
    op->execute(false);
    TLAnnotationNode* note = insertedAnnotation(doc, op);
    QCOMPARE(note->location(), QPointF(300, -40));
    QCOMPARE(note->size(), sized ? size : modelDefault);
    QCOMPARE(note->anchorID(), TLObject::INVALID_ID);
}

// The anchor was deleted before the step ran: the annotation is made all the same, attached to that
// id, with the width of its text.
void TestAddAnnotationOperation::anchorGoneStillAttaches()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    const unsigned long long id = t->id();
    auto* op = new AddAnnotationOperation(doc, false, id, QPointF(), QSizeF(-1, -1), QStringLiteral("why"));
    doc->deleteObject(id);
    op->execute(false);
    TLAnnotationNode* note = insertedAnnotation(doc, op);
    QVERIFY(note);
    QCOMPARE(note->anchorID(), id);
    QCOMPARE(note->size().width(), AddAnnotationOperation::textWidth(annotationFont(), "why"));
}

ZYV_TEST_MAIN(TestAddAnnotationOperation)
#include "tst_addannotationoperation.moc"
