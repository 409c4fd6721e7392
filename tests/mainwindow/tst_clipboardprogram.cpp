#include "zyvtest.h"

#include "editorfixture.h"

#include "actions/copyaction.h"
#include "actions/duplicateaction.h"
#include "actions/pasteaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectduplicateoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

QByteArray clipProgramBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved text without the line that records when it was saved.
QByteArray clipProgramWithoutDate(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("#! LAST_SAVE_DATE"); });
    return lines.join('\n');
}

// Saves the workspace through File > Save As and answers its text, once the canvas has shown what
// changed (it gives new nodes their drawn sizes).
QByteArray clipProgramSave(EditorFixture& e, const QString& path)
{
    zyvtest::drainEvents();
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), path);
    e.command(QStringLiteral("FileSaveAs"))->trigger();
    return clipProgramWithoutDate(clipProgramBytes(path));
}

// The nodes whose drawn boxes overlap, "a / b" for each pair; empty when every one stands clear.
QStringList clipProgramOverlaps(TLCanvas* canvas, const QList<TLTransformerNode*>& nodes)
{
    QStringList overlaps;
    zyvtest::drainEvents();
    for (qsizetype i = 0; i < nodes.size(); ++i)
        for (qsizetype j = i + 1; j < nodes.size(); ++j) {
            const auto* a = canvas->graphicsDelegate()->topLevelItemForID(nodes[i]->id());
            const auto* b = canvas->graphicsDelegate()->topLevelItemForID(nodes[j]->id());
            if (!a || !b || a->sceneBoundingRect().intersects(b->sceneBoundingRect()))
                overlaps.append(QStringLiteral("%1 / %2").arg(nodes[i]->id()).arg(nodes[j]->id()));
        }
    return overlaps;
}

QList<TLTransformerNode*> clipProgramNamed(TLSuperDoc& doc, const QString& name)
{
    QList<TLTransformerNode*> found;
    for (TLTransformerNode* t : doc.mainDocument()->transformerNodes())
        if (t->name().startsWith(name))
            found.append(t);
    return found;
}

} // namespace

// The editor as a whole, in test mode: a transformer of the sample copied through the canvas's Copy,
// pasted eleven times at one point into a new workspace and saved; the copies start at 0, 1, ..., 9, 0
// times (50, -50) from the point and move out of each other's way, with persistent ids of their own. Duplicating twice steps from the
// originals; undo back to the start saves the empty workspace's bytes again, redo the pasted ones.
class TestClipboardProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QZYVInteraction::clear();
        ObjectDuplicateOperation::resetRepeatOffset();
    }
    void copyPasteElevenTimesDuplicateUndoRedoSave();
};

void TestClipboardProgram::copyPasteElevenTimesDuplicateUndoRedoSave()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"),
                        dir.filePath(QStringLiteral("sample.zqw"))));
    QZYVInteraction::pushAnswer(QStringLiteral("Open"), dir.filePath(QStringLiteral("sample.zqw")));
    e.command(QStringLiteral("FileOpen"))->trigger();
    TLSuperDocView* view = e.window()->superView();
    view->setActiveDocument(e.doc().mainDocument());
    QVERIFY(view->currentCanvas());
    const QList<TLTransformerNode*> originals = clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres"));
    QCOMPARE(originals.size(), 1);
    const QString originalPid = originals.first()->persistentID().toString();
    {
        CopyAction copy(view->currentCanvas(), {originals.first()->id()}, nullptr);
        QVERIFY(copy.isEnabled());
        copy.trigger();
    }

    // A second workspace: the clipboard carries the transformer over.
    e.command(QStringLiteral("FileNew"))->trigger();
    view->setActiveDocument(e.doc().mainDocument());
    TLCanvas* canvas = view->currentCanvas();
    QVERIFY(canvas);
    QVERIFY(e.doc().mainDocument()->transformerNodes().isEmpty());
    const QByteArray empty = clipProgramSave(e, dir.filePath(QStringLiteral("empty.zqw")));

    const QPointF at(2000, -500);
    PasteAction paste(canvas, at, nullptr);
    QVERIFY(paste.isEnabled());
    for (int i = 0; i < 11; ++i)
        paste.trigger();
    QCOMPARE(e.doc().operationStack().count(), 11);
    const QByteArray pasted = clipProgramSave(e, dir.filePath(QStringLiteral("pasted.zqw")));
    QList<QPointF> places;
    QSet<QString> pids;
    for (TLTransformerNode* t : clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres"))) {
        places.append(t->location());
        pids.insert(t->persistentID().toString());
    }
    // Each copy goes to its offset from the point and moves down out of the way of the copies before it:
    // the first stands at the point, and none lands over another.
    QCOMPARE(places.size(), 11);
    QVERIFY(places.contains(at));
    QCOMPARE(clipProgramOverlaps(canvas, clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres"))), QStringList());
    QCOMPARE(pids.size(), 11);
    QVERIFY(!pids.contains(originalPid));
    // The saved file holds what the workspace holds.
    for (const QString& pid : std::as_const(pids))
        QVERIFY(pasted.contains(pid.toUtf8()));

    // Duplicating the first copy, then its copy: (50, -50), then (100, -100) from it.
    TLTransformerNode* first = nullptr;
    for (TLTransformerNode* t : clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres")))
        if (t->location() == at && (!first || t->id() < first->id()))
            first = t;
    QVERIFY(first);
    zyvtest::drainEvents();
    canvas->selectObject(first->id());
    zyvtest::drainEvents();
    DuplicateAction duplicate(canvas, {}, nullptr);
    QVERIFY(duplicate.isEnabled());
    duplicate.trigger();
    // The copy is the selection now: the second duplicate copies it.
    zyvtest::drainEvents();
    duplicate.updateState();
    QVERIFY(duplicate.isEnabled());
    duplicate.trigger();
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Duplicate Selected Objects"));
    // The duplicates too stand clear of the copies.
    QCOMPARE(clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres")).size(), 13);
    QCOMPARE(clipProgramOverlaps(canvas, clipProgramNamed(e.doc(), QStringLiteral("LaneKilometres"))), QStringList());
    const QByteArray duplicated = clipProgramSave(e, dir.filePath(QStringLiteral("duplicated.zqw")));

    // Undo everything: the empty workspace's bytes; redo everything: the same copies again.
    e.doc().operationStack().setIndex(0);
    QCOMPARE(clipProgramSave(e, dir.filePath(QStringLiteral("undone.zqw"))), empty);
    e.doc().operationStack().setIndex(11);
    QCOMPARE(clipProgramSave(e, dir.filePath(QStringLiteral("redone.zqw"))), pasted);
    e.doc().operationStack().setIndex(13);
    QCOMPARE(clipProgramSave(e, dir.filePath(QStringLiteral("redone-all.zqw"))), duplicated);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

ZYV_TEST_MAIN(TestClipboardProgram)
#include "tst_clipboardprogram.moc"
