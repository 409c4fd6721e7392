#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "catalogue/transformermgr.h"
#include "commands/tlinsertbookmarkaction.h"
#include "commands/tlinsertviewertransformeraction.h"
#include "commands/tlinsertloopaction.h"
#include "commands/tlinserttransformeraction.h"
#include "commands/tlinserttransformerinputaction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

namespace {

class InsertCanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// A shown canvas with three transformers in a row.
struct InsertCanvas
{
    InsertCanvas()
    {
        for (int i = 0; i < 3; ++i)
            nodes.append(doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1").arg(i),
                                                            QPointF(300 * i, 0)));
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(1200, 800);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~InsertCanvas() { canvas.reset(); }
    void selectAll()
    {
        QList<TLObjectID> ids;
        for (TLTransformerNode* node : nodes)
            ids.append(node->id());
        canvas->selectObjects(ids);
    }
    // The scene rectangle around the three transformers.
    QRectF itemBounds() const
    {
        QRectF bounds;
        for (TLTransformerNode* node : nodes)
            bounds = bounds.united(canvas->graphicsDelegate()->graphicsItemForID(node->id())->sceneBoundingRect());
        return bounds;
    }
    QSet<TLObjectID> nodeIds() const
    {
        QSet<TLObjectID> ids;
        for (TLTransformerNode* node : nodes)
            ids.insert(node->id());
        return ids;
    }
    InsertCanvasDelegate delegate;
    TLSuperDoc doc{&delegate};
    QList<TLTransformerNode*> nodes;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

class TestInsertCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void containerAroundTheSelectionIsGrownByTheSpacings_data();
    void containerAroundTheSelectionIsGrownByTheSpacings();
    void containerAtAPointIgnoresTheSelection();
    void disabledWithoutAWritableCanvas();
    void transformerConnectsToTheSelection();
    void customTransformerEntriesOnlyOnACustomTransformer();
};

void TestInsertCommands::initTestCase()
{
    TransformerMgr::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), QString());
    TransformerMgr::instance().loadTransformers();
}

void TestInsertCommands::containerAroundTheSelectionIsGrownByTheSpacings_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("horizontal"); // multiplier of the horizontal spacer on each side
    QTest::addColumn<double>("vertical"); // multiplier of the vertical spacer above and below
    QTest::newRow("bookmark") << false << 0.5 << 1.0;
    QTest::newRow("loop") << true << 1.0 << 1.5;
}

void TestInsertCommands::containerAroundTheSelectionIsGrownByTheSpacings()
{
    QFETCH(bool, loop);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    InsertCanvas c;
    c.selectAll();
    const QRectF bounds = c.itemBounds();
    std::unique_ptr<TLInsertContainerAction> action;
    if (loop)
        action = std::make_unique<TLInsertLoopAction>(c.canvas.get(), true, QPointF(), nullptr);
    else
        action = std::make_unique<TLInsertBookmarkAction>(c.canvas.get(), true, QPointF(), nullptr);
    zyvtest::drainEvents();
    QVERIFY(action->isEnabled());
    action->trigger();

    TLContainerNode* container = loop ? static_cast<TLContainerNode*>(c.doc.mainDocument()->loopNodes().value(0))
                                      : c.doc.mainDocument()->bookmarkNodes().value(0);
    QVERIFY(container);
    QCOMPARE(container->storedContents(), c.nodeIds());
    const TLGUITheme* theme = TLGUITheme::instance();
    const QSizeF expected(bounds.width() + 2 * horizontal * theme->horizontalSpacer(),
                          bounds.height() + 2 * vertical * theme->verticalSpacer()
                              + theme->bannerHeight(TLObjProps::Container));
    QCOMPARE(container->size(), expected);
    QCOMPARE(c.doc.operationStack().count(), 1);
    // The command starts again from its own point the next time.
    QCOMPARE(action->point(), QPointF());
}

void TestInsertCommands::containerAtAPointIgnoresTheSelection()
{
    InsertCanvas c;
    c.selectAll();
    TLInsertBookmarkAction action(c.canvas.get(), false, QPointF(40, -900), nullptr);
    zyvtest::drainEvents();
    action.trigger();
    action.trigger();
    const QList<TLBookmarkNode*> bookmarks = c.doc.mainDocument()->bookmarkNodes();
    QCOMPARE(bookmarks.size(), 2);
    for (const TLBookmarkNode* bookmark : bookmarks)
        QVERIFY(bookmark->storedContents().isEmpty());
    QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    QCOMPARE(action.shortcutContext(), Qt::WidgetShortcut);
    QCOMPARE(action.text(), QStringLiteral("Insert &Bookmark"));
}

void TestInsertCommands::disabledWithoutAWritableCanvas()
{
    InsertCanvas c;
    TLInsertViewerTransformerAction inspector(c.canvas.get(), QPointF(), nullptr);
    zyvtest::drainEvents();
    QCOMPARE(inspector.objectName(), QStringLiteral("InsertInspector"));
    QVERIFY(inspector.isEnabled());
    c.canvas->toggleReadOnly();
    inspector.updateState();
    QVERIFY(!inspector.isEnabled());
    inspector.changeCanvas(nullptr);
    QVERIFY(!inspector.isEnabled());
    inspector.onTriggered();
    QCOMPARE(c.doc.operationStack().count(), 0);
}

void TestInsertCommands::transformerConnectsToTheSelection()
{
    InsertCanvas c;
    c.canvas->selectObject(c.nodes.first()->id());
    TLInsertTransformerAction action(QStringLiteral("AttributeManager"), false, c.canvas.get(), -1, 0,
                                     QPointF(100, 400), nullptr);
    QCOMPARE(action.statusTip(), QStringLiteral("Insert a new AttributeManager transformer"));
    action.onTriggered();
    QCOMPARE(c.doc.mainDocument()->transformerNodes().size(), 4);
    QCOMPARE(c.doc.mainDocument()->featureLinks().size(), 1);
    QCOMPARE(c.doc.operationStack().count(), 1);
}

void TestInsertCommands::customTransformerEntriesOnlyOnACustomTransformer()
{
    InsertCanvas c;
    TLInsertTransformerInputAction input(c.canvas.get(), QPointF(), nullptr);
    QVERIFY(!input.isVisible());
    QVERIFY(!input.isEnabled());
    TLInsertTransformerInputAction unbound(nullptr, QPointF(), nullptr);
    QVERIFY(!unbound.isEnabled());
}

ZYV_TEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
