#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/tladdremoveaicontextaction.h"
#include "actions/tlselectaicontextaction.h"
#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"

#include <memory>

namespace {

// A tab view over a workspace with A, B inside a bookmark and C outside; the view makes the canvases.
struct ContextView
{
    ContextView()
    {
        doc = std::make_unique<TLSuperDoc>(&controller);
        TLMainDoc* main = doc->mainDocument();
        a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        c = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(0, -400));
        bookmark = main->addBookmark(QStringLiteral("Box"), QRectF(-50, 100, 700, 250));
        bookmark->updateContents();
        view = std::make_unique<TLSuperDocView>(false, doc.get(), nullptr);
        view->resize(800, 600);
        view->show();
        view->setActiveDocument(main);
        zyvtest::drainEvents();
        canvas = view->currentCanvas();
    }
    ~ContextView()
    {
        view.reset();
        doc.reset();
    }
    DocumentController controller;
    std::unique_ptr<TLSuperDoc> doc;
    std::unique_ptr<TLSuperDocView> view;
    TLCanvas* canvas = nullptr;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    TLBookmarkNode* bookmark = nullptr;
};

} // namespace

class TestAIContextActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void toolbarButtonFollowsTheContext();
    void bookmarkStandsForItsContents();
    void menuEntriesOffered_data();
    void menuEntriesOffered();
};

// The toolbar button: checked with "Remove from AI Context" while all its objects are in the context,
// unchecked with "Use for AI Context" otherwise; it follows the view's signal for its own canvas only,
// and shows while the context is available.
void TestAIContextActions::toolbarButtonFollowsTheContext()
{
    ContextView f;
    QVERIFY(f.canvas);
    TLSelectAIContextAction button({f.a->id(), f.c->id()}, f.canvas, nullptr);
    QCOMPARE(button.objectName(), QStringLiteral("SelectAIContext"));
    QVERIFY(!button.isVisible()); // the assistant is not available in this build
    Q_EMIT f.view->aiContextAvailabilityChanged(true);
    QVERIFY(button.isVisible());
    QVERIFY(!button.isChecked());
    QCOMPARE(button.toolTip(), QStringLiteral("Use for AI Context"));
    f.view->setAIContextObjects(f.canvas, {f.a->id(), f.c->id(), f.b->id()});
    QVERIFY(button.isChecked());
    QCOMPARE(button.toolTip(), QStringLiteral("Remove from AI Context"));
    f.view->setAIContextObjects(f.canvas, {f.a->id()});
    QVERIFY(!button.isChecked());
    QCOMPARE(button.toolTip(), QStringLiteral("Use for AI Context"));
    // Another canvas's context leaves the button alone.
    f.view->setAIContextObjects(f.canvas, {f.a->id(), f.c->id()});
    TLCanvas other(f.doc->mainDocument());
    f.view->setAIContextObjects(&other, {});
    QVERIFY(button.isChecked());
    Q_EMIT f.view->aiContextAvailabilityChanged(false);
    QVERIFY(!button.isVisible());
    // Objects that are no valid context objects leave the button disabled.
    TLSelectAIContextAction nothing({424242}, f.canvas, nullptr);
    QVERIFY(nothing.ids().isEmpty());
    QVERIFY(!nothing.isEnabled());
}

// For a bookmark the valid objects are the nodes inside it, not the bookmark.
void TestAIContextActions::bookmarkStandsForItsContents()
{
    ContextView f;
    TLSelectAIContextAction button({f.bookmark->id()}, f.canvas, nullptr);
    QCOMPARE(button.ids(), (QSet<unsigned long long>{f.a->id(), f.b->id()}));
    TLAddRemoveAIContextAction add({f.bookmark->id()}, f.canvas, TLAddRemoveAIContextAction::Add, nullptr);
    QCOMPARE(add.ids(), (QSet<unsigned long long>{f.a->id(), f.b->id()}));
    QVERIFY(!add.isVisible()); // not available in this build
}

void TestAIContextActions::menuEntriesOffered_data()
{
    QTest::addColumn<QString>("context"); // "none" for no set
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::newRow("no context set") << "none" << true << false;
    QTest::newRow("an empty context") << "" << true << false;
    QTest::newRow("every object in it") << "1,2" << false << true;
    QTest::newRow("a mix") << "1" << true << true;
    QTest::newRow("others only") << "7" << true << false;
}

void TestAIContextActions::menuEntriesOffered()
{
    QFETCH(QString, context);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    std::optional<QSet<qulonglong>> set;
    if (context != QLatin1String("none")) {
        set.emplace();
        for (const QString& id : context.split(QLatin1Char(','), Qt::SkipEmptyParts))
            set->insert(id.toULongLong());
    }
    const QSet<unsigned long long> ids{1, 2};
    QCOMPARE(TLAddRemoveAIContextAction::offered(ids, set, TLAddRemoveAIContextAction::Add), add);
    QCOMPARE(TLAddRemoveAIContextAction::offered(ids, set, TLAddRemoveAIContextAction::Remove), remove);
    QVERIFY(!TLAddRemoveAIContextAction::offered({}, set, TLAddRemoveAIContextAction::Add));
}

ZYV_TEST_MAIN(TestAIContextActions)
#include "tst_aicontextactions.moc"
