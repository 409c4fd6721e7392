/*
 * Triggers the file commands of an editor living in the test process, then compares the document,
 * its operation stack, the files on disk and the messages shown. Dialogs are answered from a queue
 * in QZYVInteraction, so an answer has to be pushed before the command that asks for it is
 * triggered. The same class keeps a record of what was shown, which the tests read afterwards.
 * Each test builds its own editor fixture, while the interaction records are static and shared
 * between tests.
 */
#include "zyvtest.h"

#include "editorfixture.h"
#include "zyvtestfiles.h"

#include "canvas/tlcanvas.h"
#include "commands/tlfileexportcustomtransformeraction.h"
#include "commands/tlfileprintaction.h"
#include "commands/tlinserttransformeraction.h"
#include "operations/objectdeleteoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/recentfileaction.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Names are sorted so that comparisons do not depend on the order in which the document lists its
// nodes. Only the main document is looked at, and equal names stay in the list as often as they
// occur.
QStringList transformerNames(TLSuperDoc& doc)
{
    QStringList names;
    for (const TLTransformerNode* node : doc.mainDocument()->transformerNodes())
        names << node->name();
    names.sort();
    return names;
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that must
// tell them apart checks for existence first.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved text without the one line that records when it was saved.
QByteArray withoutSaveDate(QByteArray bytes)
{
    // Splitting and joining at the same character keeps everything else byte for byte, the final
    // newline included: "a\nb\n" becomes "a", "b" and an empty piece, and joins back to "a\nb\n".
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("#! LAST_SAVE_DATE"); });
    return lines.join('\n');
}

// Counts records, not occurrences: the condition adds 0 or 1, so a record with the text in both
// its main and its informative part counts once.
int recordsMentioning(const QString& text)
{
    int count = 0;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        count += record.text.contains(text) || record.informative.contains(text);
    return count;
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data supplies the rows for its namesake, and
// init() runs before every test function and again before every row.
class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void newInsertSaveCloseOpen();
    void exitWithUnsavedChangesAsks_data();
    void exitWithUnsavedChangesAsks();
    void badFilesLeaveTheWorkspaceAsItWas_data();
    void badFilesLeaveTheWorkspaceAsItWas();
    void saveAsTemplateWritesATemplate_data();
    void saveAsTemplateWritesATemplate();
    void printCutsTheCanvasIntoPages();
    void printingAnEmptyWorkspaceSaysSo();
    void printLeavesOutWhatWasDeleted();
    void exportAsCustomTransformerNeedsOne();
};

void TestFileCommands::init()
{
    // Without this, messages of an earlier test or row would be counted too, and checks for
    // exactly one record would depend on the order of the tests.
    QZYVInteraction::clear();
}

void TestFileCommands::newInsertSaveCloseOpen()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made from the menus.zqw"));

    e.command(QStringLiteral("FileNew"))->trigger();
    TLSuperDocView* view = e.window()->superView();
    // The inserting actions work on this view, so the main document of the new workspace has to be
    // the active one, with a canvas, before they are built.
    view->setActiveDocument(e.doc().mainDocument());
    QVERIFY(view->currentCanvas());

    // Two transformers, the second one connected to the first (the selection after the insertion).
    TLInsertTransformerAction first(QStringLiteral("Sorter"), false, view, -1, 0, QPointF(100, 100), nullptr);
    // Both actions exist before either is triggered, so the link can only come from the selection
    // found when the second one runs.
    TLInsertTransformerAction second(QStringLiteral("AttributeManager"), false, view, -1, 0, QPointF(400, 100),
                                     nullptr);
    zyvtest::drainEvents();
    QVERIFY(first.isEnabled());
    first.trigger();
    // Lets the events queued by the first insertion run before the second insertion relies on the
    // selection.
    zyvtest::drainEvents();
    second.trigger();
    QCOMPARE(transformerNames(e.doc()), (QStringList{"AttributeManager", "Sorter"}));
    // Two insertions make two entries: the link is part of the second insertion, not a step of its
    // own.
    QCOMPARE(e.doc().operationStack().count(), 2);
    QCOMPARE(e.doc().mainDocument()->featureLinks().size(), 1);

    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), path);
    QAction* saveAs = e.command(QStringLiteral("FileSaveAs"));
    saveAs->trigger();
    QVERIFY(QFile::exists(path));
    // Saving has to mark the stack as unmodified: no answer to a question about saving is pushed
    // for the close that follows.
    QVERIFY(!e.doc().operationStack().isModified());
    const QByteArray saved = fileBytes(path);

    e.command(QStringLiteral("FileClose"))->trigger();
    QVERIFY(transformerNames(e.doc()).isEmpty());

    QZYVInteraction::pushAnswer(QStringLiteral("Open"), path);
    e.command(QStringLiteral("FileOpen"))->trigger();
    QCOMPARE(e.doc().pathName(), path);
    QCOMPARE(transformerNames(e.doc()), (QStringList{"AttributeManager", "Sorter"}));
    QCOMPARE(e.doc().mainDocument()->featureLinks().size(), 1);
    // Opening only reads: the bytes on disk are still those written by the save.
    QCOMPARE(fileBytes(path), saved);

    // Saved again unchanged, the file says the same.
    const QString again = dir.filePath(QStringLiteral("again.zqw"));
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), again);
    saveAs->trigger();
    QCOMPARE(withoutSaveDate(fileBytes(again)), withoutSaveDate(saved));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

void TestFileCommands::exitWithUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("cancel keeps the window") << "Cancel" << false;
    QTest::newRow("discard closes it") << "No" << true;
}

void TestFileCommands::exitWithUnsavedChangesAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    EditorFixture e;
    QVERIFY(e.ok);
    // Visibility is what tells the two rows apart at the end. A window never shown would look
    // closed in both.
    e.window()->show();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLInsertTransformerAction insert(QStringLiteral("Sorter"), false, e.window()->superView(), -1, 0, QPointF(50, 50),
                                     nullptr);
    // Calls the handler itself, because QAction::trigger() does nothing while an action is
    // disabled and no events have been processed here to update its state.
    insert.onTriggered();
    QVERIFY(e.doc().operationStack().isModified());

    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), answer);
    e.command(QStringLiteral("FileExit"))->trigger();
    QCOMPARE(recordsMentioning(QStringLiteral("Save changes")), 1);
    QCOMPARE(e.window()->isVisible(), !closed);
    // Discarding lets the document go together with its Sorter, so no transformer is left;
    // cancelling keeps the one inserted.
    QCOMPARE(transformerNames(e.doc()).size(), closed ? 0 : 1);
}

// Each row combines what lies at the path with the way the path reaches the editor, and gives a
// fragment of the expected message. For malformed files the fragment is only the file name, so
// those rows do not depend on the wording of the parser.
void TestFileCommands::badFilesLeaveTheWorkspaceAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from"); // "menu" (File > Open), "drop" or "recent" (File > Open Recent)
    QTest::addColumn<QString>("message");
    QTest::newRow("missing, from the menu") << "missing" << "menu" << "does not exist";
    QTest::newRow("missing, dropped") << "missing" << "drop" << "does not exist";
    QTest::newRow("missing, from the recent files") << "missing" << "recent" << "does not exist";
    QTest::newRow("folder, dropped") << "folder" << "drop" << "is a folder";
    QTest::newRow("malformed, from the menu") << "malformed" << "menu" << "malformed.zqw";
    QTest::newRow("malformed, from the recent files") << "malformed" << "recent" << "malformed.zqw";
    QTest::newRow("unreadable, from the menu") << "unreadable" << "menu" << "cannot be read";
    QTest::newRow("unknown type, dropped") << "unknown" << "drop" << "not of a type";
    QTest::newRow("unknown type, from the menu") << "unknown" << "menu" << "not of a type";
}

void TestFileCommands::badFilesLeaveTheWorkspaceAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, message);
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    // The kind "missing" matches none of the branches below, so its path stays missing.zqw in a
    // fresh directory where nothing was written.
    QString path = dir.filePath(kind + QStringLiteral(".zqw"));
    if (kind == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("malformed")) {
        QVERIFY(zyvtest::writeAll(path, "ZQW0001\n<workspace><unclosed>\n"));
    } else if (kind == QLatin1String("unknown")) {
        path = dir.filePath(QStringLiteral("notes.qqxyz"));
        QVERIFY(zyvtest::writeAll(path, "nothing any reader knows\n"));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(zyvtest::writeAll(path, "ZQW0001\n"));
        // Only the owner's write permission remains. A superuser can still read such a file, and
        // then the failure cannot be staged, so the row is skipped.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        if (QFileInfo(path).isReadable())
            QSKIP("running with rights that read every file");
    }
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // This Sorter stands for the user's work: the last check expects it alone, so a failed open
    // may neither empty the workspace nor add to it.
    TLInsertTransformerAction insert(QStringLiteral("Sorter"), false, e.window()->superView(), -1, 0, QPointF(50, 50),
                                     nullptr);
    insert.onTriggered();
    e.doc().operationStack().setModified(false); // nothing to ask about when the document is let go

    if (from == QLatin1String("drop")) {
        e.window()->onFilesDropped({path});
    } else if (from == QLatin1String("recent")) {
        // The path is entered as if it had been opened before. The menu is not really popped up,
        // so its aboutToShow signal is emitted by hand before the entries are read. The first
        // entry has to be the path just added, or the check for the file name below fails.
        e.app->recentFileManager()->addRecentFile(path);
        Q_EMIT e.window()->fileMenu()->aboutToShow();
        QVERIFY(!e.window()->recentFileActions().isEmpty());
        e.window()->recentFileActions().first()->trigger();
    } else {
        QZYVInteraction::pushAnswer(QStringLiteral("Open"), path);
        e.command(QStringLiteral("FileOpen"))->trigger();
    }
    // One message or more is accepted, but the last one has to name the file, in either its main
    // or its informative text.
    QVERIFY2(recordsMentioning(message) >= 1, qPrintable(QZYVInteraction::last().text));
    QVERIFY(QZYVInteraction::last().text.contains(QFileInfo(path).fileName())
            || QZYVInteraction::last().informative.contains(QFileInfo(path).fileName()));
    QCOMPARE(transformerNames(e.doc()), QStringList{"Sorter"});
}

void TestFileCommands::saveAsTemplateWritesATemplate_data()
{
    QTest::addColumn<QString>("answer"); // the location typed, empty for a cancelled dialog
    QTest::addColumn<QString>("title"); // the workspace's TITLE before
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("newSteps"); // history entries the command adds
    // The empty title is set from the file name, as one undoable step.
    QTest::newRow("chosen") << "made.zqwt" << "" << true << 1;
    QTest::newRow("suffix added") << "no suffix" << "" << true << 1;
    // The title equals what the dialog answers: nothing is added to the history.
    QTest::newRow("metadata unchanged") << "Kept.zqwt" << "Kept" << true << 0;
    QTest::newRow("cancelled") << "" << "" << false << 0;
}

void TestFileCommands::saveAsTemplateWritesATemplate()
{
    QFETCH(QString, answer);
    QFETCH(QString, title);
    QFETCH(bool, written);
    QFETCH(int, newSteps);
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLInsertTransformerAction insert(QStringLiteral("Sorter"), false, e.window()->superView(), -1, 0, QPointF(50, 50),
                                     nullptr);
    insert.onTriggered();
    if (!title.isEmpty())
        e.doc().mainDocument()->setParameterValue(QStringLiteral("TITLE"), title, false);
    // Counted after the insertion and after any title was set, so the difference at the end holds
    // only what the command adds: from n entries, "chosen" ends at n + 1 and "metadata unchanged"
    // at n.
    const int steps = e.doc().operationStack().count();

    QAction* command = e.command(QStringLiteral("FileSaveAsTemplate"));
    QVERIFY(command);
    // The title selects the dialog this reply is meant for, and the location goes in under the
    // name of its field. A cancelled dialog gets no location.
    QZYVScriptedAnswer reply;
    reply.match = QStringLiteral("Save as Template");
    reply.answer = answer.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("Ok");
    if (!answer.isEmpty())
        reply.values = {{QStringLiteral("TemplateLocation"), dir.filePath(answer)}};
    QZYVInteraction::pushAnswer(reply);
    command->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The suffix is added once: "no suffix" becomes "no suffix.zqwt", while "made.zqwt" stays as
    // it is. For the cancelled row this gives the bare name ".zqwt", which must not exist.
    const QString expected = dir.filePath(answer.endsWith(QLatin1String(".zqwt")) ? answer : answer + ".zqwt");
    QCOMPARE(QFile::exists(expected), written);
    if (written)
        QVERIFY(fileBytes(expected).startsWith("PK")); // a zip archive
    // The directory holds the template and no other listed file, so a copy under the name without
    // the suffix would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), written ? 1 : 0);
    QCOMPARE(e.doc().operationStack().count(), steps + newSteps);
    QCOMPARE(e.doc().mainDocument()->transformerNodes().size(), 1);
}

namespace {

// The print command of the editor's main workspace, triggered once while the workspace is empty (no
// preview, but the printer exists from then on); null when either is missing.
TLFilePrintAction* printCommandWithPrinter(EditorFixture& e)
{
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // The cast gives null both for a command that is not found and for one of another type, so
    // callers have a single case to check.
    auto* print = qobject_cast<TLFilePrintAction*>(refreshedCommand(e, QStringLiteral("FilePrintPreview")));
    if (!print)
        return nullptr;
    // On an empty workspace this leaves a message in the interaction records, so tests using this
    // helper look at the last record instead of counting them.
    print->trigger();
    return print->printer() ? print : nullptr;
}

} // namespace

void TestFileCommands::printCutsTheCanvasIntoPages()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLFilePrintAction* print = printCommandWithPrinter(e);
    QVERIFY(print);
    // Positions below are multiples of the printable width in device pixels, so the layout follows
    // the printer's resolution instead of assuming one.
    const double page = print->printer()->pageRect(QPrinter::DevicePixel).width();
    QVERIFY(page > 300);

    // Three transformers four pages apart in a row (at zoom 100): the tiles between them cross nothing.
    for (int i = 0; i < 3; ++i)
        e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("P%1").arg(i),
                                               QPointF(4 * page * i, 0));
    zyvtest::drainEvents();
    // One object is selected on purpose, to check after the preview that the selection survives
    // it.
    e.window()->superView()->currentCanvas()->selectObject(
        e.doc().mainDocument()->transformerNodes().first()->id());
    print->trigger();
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Print Preview"));
    QVERIFY(QZYVInteraction::last().text.endsWith(QStringLiteral(" - Page 1")));
    // The selection put aside for the picture is back.
    QCOMPARE(e.window()->superView()->currentCanvas()->selectedObjects().size(), 1);

    QTemporaryDir dir;
    // This is the action's own printer: format, file name and page range set here stay in force
    // for the following printPages calls.
    QPrinter* printer = print->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    // Fixes the scale at 100, for which the transformers were placed four pages apart.
    print->onZoomChanged(100);
    {
        // The painter lives in a block of its own because QPrinter does not accept a new file name
        // while it is printing. Leaving the block ends the painter and finishes the PDF.
        QPainter painter(printer);
        // Pages are numbered without a gap for the empty tiles between the transformers.
        QCOMPARE(print->printPages(painter), (QList<int>{1, 2, 3}));
    }
    QVERIFY(print->headerHeight() > 0);

    printer->setOutputFileName(dir.filePath(QStringLiteral("two.pdf")));
    printer->setPrintRange(QPrinter::PageRange);
    // The range refers to the gapless numbers: the transformers start 0, 4 and 8 page widths along
    // the row, yet 2 to 3 means the second and third of them, not the empty tiles after the first.
    printer->setFromTo(2, 3);
    {
        QPainter painter(printer);
        QCOMPARE(print->printPages(painter), (QList<int>{2, 3}));
    }
    printer->setOutputFileName(dir.filePath(QStringLiteral("first.pdf")));
    printer->setFromTo(1, 1);
    {
        QPainter painter(printer);
        QCOMPARE(print->printPages(painter), (QList<int>{1}));
    }
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("all.pdf"))).size() > 0);

    // The next print starts from all pages again.
    print->trigger();
    // The range was last set to 1 to 1, so this shows that triggering the command resets it.
    QCOMPARE(printer->printRange(), QPrinter::AllPages);
}

void TestFileCommands::printingAnEmptyWorkspaceSaysSo()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // Triggered directly, not through printCommandWithPrinter(), whose own trigger would add a
    // record and break the count of one below.
    refreshedCommand(e, QStringLiteral("FilePrintPreview"))->trigger();
    QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("information"));
    QCOMPARE(QZYVInteraction::last().text,
             QStringLiteral("The workspace is empty. Please add items to the workspace before printing."));
    QCOMPARE(QZYVInteraction::records().size(), 1); // no preview
}

// A deletion of many keeps its items hidden in the scene for an undo: the print's pages cover what
// shows, not where the deleted objects were.
void TestFileCommands::printLeavesOutWhatWasDeleted()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLFilePrintAction* print = printCommandWithPrinter(e);
    QVERIFY(print);
    const double page = print->printer()->pageRect(QPrinter::DevicePixel).width();

    TLMainDoc* doc = e.doc().mainDocument();
    doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Kept"), QPointF(0, 0));
    QList<unsigned long long> far;
    // Lays the objects out in six rows of ten, 120 apart, starting eight pages to the right. For i
    // = 37 the column is 7 and the row 3, so it stands at x = 8 * page + 840, y = 360.
    for (int i = 0; i < 60; ++i)
        far.append(doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Far%1").arg(i),
                                       QPointF(8 * page + 120 * (i % 10), 120 * (i / 10)))
                       ->id());
    zyvtest::drainEvents();
    // The deletion goes through the operation stack, as one that can be undone, because that is
    // the case in which the items stay in the scene.
    e.doc().operationStack().execute(new ObjectDeleteOperation(doc, far, false));
    zyvtest::drainEvents();
    QCOMPARE(doc->transformerNodes().size(), 1);

    print->trigger();
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Print Preview"));
    QRectF printed;
    print->getBoundingRect(printed);
    // The limit lies between the kept object at 0 and the deleted ones from 8 pages on, so a
    // single hidden item counted in the rectangle would push its right edge past it.
    QVERIFY2(printed.right() < 4 * page, qPrintable(QString::number(printed.right())));
    QTemporaryDir dir;
    QPrinter* printer = print->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("kept.pdf")));
    print->onZoomChanged(100);
    // Declared after the directory, so it is destroyed first and the PDF is finished before the
    // directory is removed.
    QPainter painter(printer);
    QCOMPARE(print->printPages(painter), (QList<int>{1}));
}

void TestFileCommands::exportAsCustomTransformerNeedsOne()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QAction* command = e.command(QStringLiteral("FileExportCustomTransformer"));
    QVERIFY(command);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // The signal stands for the user opening the File menu; the state of the command is read only
    // after it, here and again for the custom transformer's tab.
    Q_EMIT e.window()->fileMenu()->aboutToShow();
    QVERIFY(!command->isEnabled());

    TLSubDoc* custom = e.doc().createSubDocument(QStringLiteral("Cleaner"));
    e.window()->superView()->setActiveDocument(custom);
    Q_EMIT e.window()->fileMenu()->aboutToShow();
    QVERIFY(command->isEnabled());
    // It opens the export dialog for that custom transformer, its name proposed.
    QString proposed;
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Export as Custom Transformer");
    answer.answer = QStringLiteral("Cancel");
    // Runs while the dialog is open, the only time its name field can be read. The text goes into
    // a local variable captured by reference, which has to outlive the trigger below.
    answer.handler = [&proposed](QDialog& dialog) {
        proposed = dialog.findChild<QLineEdit*>(QStringLiteral("transformerName"))->text();
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
    command->trigger();
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Export as Custom Transformer"));
    QCOMPARE(proposed, QStringLiteral("Cleaner"));

    // Given a custom transformer, the command works on that one whatever tab is shown.
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLFileExportCustomTransformerAction given(custom, nullptr);
    // These two actions are not in the File menu, so their state is updated by hand before it is
    // read.
    given.updateState();
    QVERIFY(given.isEnabled());
    TLFileExportCustomTransformerAction none(nullptr, nullptr);
    none.updateState();
    QVERIFY(!none.isEnabled());
}

ZYV_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
