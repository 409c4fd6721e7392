/*
 * Tests the cut, copy, paste, delete and duplicate actions by triggering them on a canvas built
 * fresh for each data row, then checking the document, the clipboard, the undo stack and any
 * recorded warning. Actions are built either with explicit object ids or with an empty list, in
 * which case they work on the canvas selection. The clipboard, the recorded interactions and the
 * repeat offset outlive a canvas, so tests fill, clear or reset them before relying on them.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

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
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

using ClipActionCanvas = LinkedActionCanvas;

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase() and init(), which are setup
// hooks, and the _data slots, which supply the rows for the test of the same name. A new test must
// be declared here to run.
class TestClipboardActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Called before each test function and each data row, so an offset advanced by one test does
    // not carry over. The paste test expects its first copy at step 0.
    void init() { ObjectDuplicateOperation::resetRepeatOffset(); }
    void enablement_data();
    void enablement();
    void copyThenPasteElevenTimesAndUndoAll();
    void deleteUndoTexts_data();
    void deleteUndoTexts();
    void dataVirtualizationRefusal_data();
    void dataVirtualizationRefusal();
    void endpointOnlyEntriesDisabled_data();
    void endpointOnlyEntriesDisabled();
};

namespace {

// A data-virtualization workspace: the canvas of ClipActionCanvas plus two endpoint feature types
// (Orders, Users) of the data-virtualization reader and a plain reader's feature type (Roads).
struct DVCanvas : ClipActionCanvas
{
    // The base constructor has already built the canvas with its A, B and link; this body only
    // adds to that document.
    DVCanvas()
    {
        doc.setDocumentType(TLSuperDoc::DataVirtualization);
        TLMainDoc* main = doc.mainDocument();
        // The last argument is the name by which addFeatureType() below finds its reader, so the
        // readers are added first.
        main->addReader(TLMainDoc::kDataVirtualizationFormat, QString(), QStringLiteral("DV_1"));
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/roads.csv"), QStringLiteral("CSV_1"));
        orders = main->addFeatureType(QStringLiteral("DV_1"), QStringLiteral("Orders"), QPointF(0, 300));
        users = main->addFeatureType(QStringLiteral("DV_1"), QStringLiteral("Users"), QPointF(0, 400));
        // Roads hangs on the CSV reader, so it is not an endpoint node even though the whole
        // document is of the data-virtualization type.
        roads = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("Roads"), QPointF(0, 500));
        zyvtest::drainEvents();
    }
    TLRecordNode* orders = nullptr;
    TLRecordNode* users = nullptr;
    TLRecordNode* roads = nullptr;
};

} // namespace

void TestClipboardActions::dataVirtualizationRefusal_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString names =
        QStringLiteral("<b>Orders, Users</b> feature types as they are associated with API endpoints.");
    QTest::newRow("cut") << "cut"
                         << "Cut Feature Types" << QStringLiteral("Cannot cut ") + names;
    QTest::newRow("copy") << "copy"
                          << "Copy Feature Types" << QStringLiteral("Cannot copy ") + names;
    QTest::newRow("delete") << "delete"
                            << "Delete Feature Types" << QStringLiteral("Cannot delete ") + names;
    QTest::newRow("duplicate") << "duplicate"
                               << "Duplicate Feature Types"
                               << QStringLiteral("Cannot duplicate ") + names + QLatin1Char('.');
}

// Two endpoint feature types and a transformer given together: one warning names both endpoints, and
// the action goes on with the transformer alone.
void TestClipboardActions::dataVirtualizationRefusal()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Records are static, so earlier ones must go before the exact count below can mean anything.
    QZYVInteraction::clearRecords();
    DVCanvas c;
    TLMainDoc* main = c.doc.mainDocument();
    QVERIFY(c.orders->isDVNode());
    QVERIFY(!c.roads->isDVNode());
    // The transformer stands between the two endpoints, so the refusal has to pick out both around
    // it. Orders comes before Users, as in the expected text.
    const QList<unsigned long long> ids{c.orders->id(), c.a->id(), c.users->id()};
    // The duplicate action is built with an empty list and takes its objects from this selection;
    // the other three are given the ids.
    c.canvas->selectObjects(ids);
    std::unique_ptr<QAction> act;
    if (action == QLatin1String("cut"))
        act = std::make_unique<CutAction>(c.canvas.get(), ids, nullptr);
    else if (action == QLatin1String("copy"))
        act = std::make_unique<CopyAction>(c.canvas.get(), ids, nullptr);
    else if (action == QLatin1String("delete"))
        act = std::make_unique<DeleteAction>(c.canvas.get(), ids, nullptr);
    else
        act = std::make_unique<DuplicateAction>(c.canvas.get(), QList<TLObjProps*>{}, nullptr);
    QVERIFY(act->isEnabled());
    const int transformersBefore = int(main->transformerNodes().size());
    // The answer must be queued before the trigger, which raises the warning. The scripted flag
    // checked below shows that it was used.
    QZYVInteraction::pushAnswer(QStringLiteral("API endpoint"), QStringLiteral("Ok"));
    act->trigger();
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QStringLiteral("warning"));
    QCOMPARE(records.first().title, title);
    QCOMPARE(records.first().text, text);
    QVERIFY(records.first().scripted);
    // The endpoints must survive in all four rows, including cut and delete.
    QVERIFY(main->objectWithID(c.orders->id()) && main->objectWithID(c.users->id()));
    if (action == QLatin1String("cut") || action == QLatin1String("delete")) {
        QVERIFY(!main->objectWithID(c.a->id()));
    } else if (action == QLatin1String("duplicate")) {
        QCOMPARE(int(main->transformerNodes().size()), transformersBefore + 1);
        // DV_1 still holds just Orders and Users, so no endpoint was duplicated along with the
        // transformer.
        QCOMPARE(int(main->recordNodeMgr()->getCount(QStringLiteral("DV_1"))), 2);
    } else {
        QCOMPARE(ClipboardMgr::dataType(), 1);
        // Only the copy row gets here; the serialized objects must not mention the refused
        // endpoint.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->data(kWorkspaceMimeData).contains("Orders"));
    }
}

void TestClipboardActions::endpointOnlyEntriesDisabled_data()
{
    QTest::addColumn<QString>("given"); // the objects the entry is built for
    QTest::addColumn<bool>("enabled");
    QTest::newRow("only endpoint feature types: disabled") << "endpoints" << false;
    QTest::newRow("an endpoint and a plain feature type: enabled") << "mixed" << true;
    QTest::newRow("no objects (the canvas-level entry): enabled") << "none" << true;
}

// A context delete built only for endpoint feature types refuses (their per-node permission); the
// canvas-level one is never disabled by that rule.
void TestClipboardActions::endpointOnlyEntriesDisabled()
{
    QFETCH(QString, given);
    QFETCH(bool, enabled);
    DVCanvas c;
    // An endpoint is selected in every row, so the "none" row shows that an empty id list stays
    // enabled even then.
    c.canvas->selectObject(c.orders->id());
    QList<unsigned long long> ids;
    if (given == QLatin1String("endpoints"))
        ids = {c.orders->id(), c.users->id()};
    else if (given == QLatin1String("mixed"))
        ids = {c.orders->id(), c.roads->id()};
    DeleteAction del(c.canvas.get(), ids, nullptr);
    CutAction cut(c.canvas.get(), ids, nullptr);
    QCOMPARE(del.isEnabled(), enabled);
    QCOMPARE(cut.isEnabled(), enabled);
}

void TestClipboardActions::initTestCase()
{
    // Runs once, before any test builds a canvas with transformers.
    zyvtest::loadCatalogue();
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
    // A is selected for the four actions built with empty lists; B goes on the clipboard for
    // paste.
    c.canvas->selectObject(c.a->id());
    ClipboardMgr::copy(c.doc.mainDocument(), {c.b->id()});
    // This flips the state, so it relies on a new canvas being writable. It comes before the
    // actions are built.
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
    // Taken before the first paste, as the text to compare with after the undo.
    const QByteArray original = WorkspaceSaver::workspaceText(&c.doc);
    CopyAction copy(c.canvas.get(), {c.a->id()}, nullptr);
    copy.trigger();
    QCOMPARE(ClipboardMgr::dataType(), 1);
    const QPointF at(1000, 1000);
    PasteAction paste(c.canvas.get(), at, nullptr);
    QVERIFY(paste.isEnabled());
    // Starts with the source's own id, so a copy that kept it would fail too.
    QSet<QString> pids{c.a->persistentID().toString()};
    const int steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int step : steps) {
        const QList<TLTransformerNode*> existing = main->transformerNodes();
        // The new node is found by comparing with the nodes present before the trigger.
        const QSet<TLTransformerNode*> before(existing.cbegin(), existing.cend());
        paste.trigger();
        TLTransformerNode* pasted = nullptr;
        for (TLTransformerNode* t : main->transformerNodes())
            if (!before.contains(t))
                pasted = t;
        QVERIFY(pasted);
        // For example, step 9 lands at (1450, 550), and the eleventh paste is back at (1000,
        // 1000).
        QCOMPARE(pasted->location(), at + step * QPointF(50, -50));
        QVERIFY(!pids.contains(pasted->persistentID().toString()));
        pids.insert(pasted->persistentID().toString());
    }
    // One entry for each paste; the copy adds none.
    QCOMPARE(c.doc.operationStack().count(), 11);
    QCOMPARE(c.doc.operationStack().undoText(), QStringLiteral("Paste Objects from Clipboard"));
    // Index 0 lies before the first paste, so one call takes back all eleven.
    c.doc.operationStack().setIndex(0);
    QCOMPARE(WorkspaceSaver::workspaceText(&c.doc), original);
}

void TestClipboardActions::deleteUndoTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("one transformer") << "a"
                                     << "Delete 'A'";
    QTest::newRow("one connection") << "link"
                                    << "Delete Connection";
    QTest::newRow("two objects") << "a+b"
                                 << "Delete Selected Objects";
}

void TestClipboardActions::deleteUndoTexts()
{
    QFETCH(QString, what);
    QFETCH(QString, undoText);
    ClipActionCanvas c;
    QList<unsigned long long> ids;
    // "a+b" passes both this test and the next, "a" only this one, and "link" neither.
    if (what.startsWith(QLatin1Char('a')))
        ids.append(c.a->id());
    if (what.endsWith(QLatin1Char('b')))
        ids.append(c.b->id());
    if (what == QLatin1String("link"))
        ids.append(c.link->id());
    DeleteAction del(c.canvas.get(), ids, nullptr);
    del.trigger();
    // Two objects deleted together still make a single undo step.
    QCOMPARE(c.doc.operationStack().count(), 1);
    QCOMPARE(c.doc.operationStack().undoText(), undoText);
    // Looks the objects up by id, since their pointers may no longer be valid after the deletion.
    for (unsigned long long id : ids)
        QVERIFY(!c.doc.mainDocument()->objectWithID(id));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here as well.
ZYV_TEST_MAIN(TestClipboardActions)
#include "tst_clipboardactions.moc"
