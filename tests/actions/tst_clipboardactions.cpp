#include "zyvtest.h"

#include "actions/copyaction.h"
#include "actions/cutaction.h"
#include "actions/deleteaction.h"
#include "actions/duplicateaction.h"
#include "actions/pasteaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/transformermgr.h"
#include "document/clipboardmgr.h"
#include "operations/objectduplicateoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

namespace {

class ClipActionDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// Two linked transformers on a shown canvas.
struct ClipActionCanvas
{
    ClipActionCanvas()
    {
        a = doc.mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        link = doc.mainDocument()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~ClipActionCanvas() { canvas.reset(); }
    ClipActionDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* link = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

class TestClipboardActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { ObjectDuplicateOperation::resetRepeatOffset(); }
    void enablement_data();
    void enablement();
    void copyThenPasteElevenTimesAndUndoAll();
    void deleteUndoTexts_data();
    void deleteUndoTexts();
};

void TestClipboardActions::initTestCase()
{
    TransformerMgr::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), QString());
    TransformerMgr::instance().loadTransformers();
}

void TestClipboardActions::enablement_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("writable canvas: all enabled") << false;
    QTest::newRow("read-only canvas: only copy") << true;
}

// With a selection and something on the clipboard, every action is enabled on a writable canvas; on a
// read-only one only copy is.
void TestClipboardActions::enablement()
{
    QFETCH(bool, readOnly);
    ClipActionCanvas c;
    c.canvas->selectObject(c.a->id());
    ClipboardMgr::copy(c.doc.mainDocument(), {c.b->id()});
    if (readOnly)
        c.canvas->toggleReadOnly();
    CopyAction copy(c.canvas.get(), {}, nullptr);
    CutAction cut(c.canvas.get(), {}, nullptr);
    PasteAction paste(c.canvas.get(), QPointF(), nullptr);
    DeleteAction del(c.canvas.get(), {}, nullptr);
    DuplicateAction duplicate(c.canvas.get(), {}, nullptr);
    QVERIFY(copy.isEnabled());
    QCOMPARE(cut.isEnabled(), !readOnly);
    QCOMPARE(paste.isEnabled(), !readOnly);
    QCOMPARE(del.isEnabled(), !readOnly);
    QCOMPARE(duplicate.isEnabled(), !readOnly);
    QCOMPARE(copy.objectName(), QStringLiteral("EditNodeCopy"));
    QCOMPARE(paste.toolbarText(), QStringLiteral("Paste"));
    QCOMPARE(cut.shortcut(), QKeySequence(QKeySequence::Cut));
}

// Copy a transformer, paste it eleven times at one point through the paste action: the copies land at
// 0, 1, ..., 9, 0 times (50, -50) from the point with persistent ids of their own; undoing all of it
// gives the original workspace text back, byte for byte.
void TestClipboardActions::copyThenPasteElevenTimesAndUndoAll()
{
    ClipActionCanvas c;
    TLMainDoc* main = c.doc.mainDocument();
    const QByteArray original = WorkspaceSaver::workspaceText(&c.doc);
    CopyAction copy(c.canvas.get(), {c.a->id()}, nullptr);
    copy.trigger();
    QCOMPARE(ClipboardMgr::dataType(), 1);
    const QPointF at(1000, 1000);
    PasteAction paste(c.canvas.get(), at, nullptr);
    QVERIFY(paste.isEnabled());
    QSet<QString> pids{c.a->persistentID().toString()};
    const int steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int step : steps) {
        const QList<TLTransformerNode*> existing = main->transformerNodes();
        const QSet<TLTransformerNode*> before(existing.cbegin(), existing.cend());
        paste.trigger();
        TLTransformerNode* pasted = nullptr;
        for (TLTransformerNode* t : main->transformerNodes())
            if (!before.contains(t))
                pasted = t;
        QVERIFY(pasted);
        QCOMPARE(pasted->location(), at + step * QPointF(50, -50));
        QVERIFY(!pids.contains(pasted->persistentID().toString()));
        pids.insert(pasted->persistentID().toString());
    }
    QCOMPARE(c.doc.operationStack().count(), 11);
    QCOMPARE(c.doc.operationStack().undoText(), QStringLiteral("Paste Objects from Clipboard"));
    c.doc.operationStack().setIndex(0);
    QCOMPARE(WorkspaceSaver::workspaceText(&c.doc), original);
}

void TestClipboardActions::deleteUndoTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("one transformer") << "a" << "Delete 'A'";
    QTest::newRow("one connection") << "link" << "Delete Connection";
    QTest::newRow("two objects") << "a+b" << "Delete Selected Objects";
}

void TestClipboardActions::deleteUndoTexts()
{
    QFETCH(QString, what);
    QFETCH(QString, undoText);
    ClipActionCanvas c;
    QList<unsigned long long> ids;
    if (what.startsWith(QLatin1Char('a')))
        ids.append(c.a->id());
    if (what.endsWith(QLatin1Char('b')))
        ids.append(c.b->id());
    if (what == QLatin1String("link"))
        ids.append(c.link->id());
    DeleteAction del(c.canvas.get(), ids, nullptr);
    del.trigger();
    QCOMPARE(c.doc.operationStack().count(), 1);
    QCOMPARE(c.doc.operationStack().undoText(), undoText);
    for (unsigned long long id : ids)
        QVERIFY(!c.doc.mainDocument()->objectWithID(id));
}

ZYV_TEST_MAIN(TestClipboardActions)
#include "tst_clipboardactions.moc"
