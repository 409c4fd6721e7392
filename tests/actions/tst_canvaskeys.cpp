/*
 * Sends real key presses to the canvas's view and checks that the command behind each shortcut
 * ran. KeyCanvas adds an active window and a press() helper to the linked fixture, since shortcuts
 * depend on window activation. The tests select an object, press the key and read the result from
 * the undo stack, the clipboard or the dialog records. Clipboard and dialog records are shared by
 * the process, so init() clears them before each row.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsview.h"
#include "document/clipboardmgr.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

struct KeyCanvas : LinkedActionCanvas
{
    KeyCanvas()
    {
        canvas->activateWindow();
        // The outcome is stored and checked by the test itself, because a failed check inside a
        // constructor could not end the test function.
        ok = QTest::qWaitForWindowActive(canvas.get());
    }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    void press(const QString& keys)
    {
        // Takes the first combination of the sequence, so the text must name one non-empty chord:
        // "Ctrl+Shift+K" gives the key K with two modifiers.
        const QKeyCombination combination = QKeySequence(keys)[0];
        // The viewport is where the view receives input, so the key travels the same way as a
        // user's.
        QTest::keyClick(canvas->view()->viewport(), combination.key(), combination.keyboardModifiers());
        zyvtest::drainEvents();
    }
    bool ok = false;
};

} // namespace

class TestCanvasKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init()
    {
        QZYVInteraction::clear();
        QGuiApplication::clipboard()->clear();
    }
    void everyShortcutReachesItsAction_data();
    void everyShortcutReachesItsAction();
    void readOnlyCanvasOnlyCopies_data();
    void readOnlyCanvasOnlyCopies();
};

void TestCanvasKeys::everyShortcutReachesItsAction_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("selection"); // "a", "link" or nothing
    QTest::addColumn<QString>("undoText"); // the step the key leaves; empty: none; "*": any
    QTest::newRow("cut") << "Ctrl+X" << "a" << "Cut Objects to Clipboard";
    QTest::newRow("delete") << "Delete" << "a" << "Delete 'A'";
    QTest::newRow("backspace") << "Backspace" << "link" << "Delete Connection";
    QTest::newRow("duplicate") << "Ctrl+D" << "a" << "Duplicate Selected Objects";
    QTest::newRow("enable/disable") << "Ctrl+E" << "a" << "Disable Objects";
    QTest::newRow("annotation") << "Ctrl+K" << "a" << "Attach Annotation to 'A'";
    QTest::newRow("summary annotations") << "Ctrl+Shift+K" << "a" << "Show Summary Annotations";
    QTest::newRow("loggers") << "Ctrl+Shift+L" << "a" << "Connect Logger";
    QTest::newRow("inspectors") << "Ctrl+Shift+I" << "b" << "Connect Inspector";
    QTest::newRow("one junction") << "Ctrl+Alt+J" << "a" << "Connect Junction";
    QTest::newRow("insert junction") << "Ctrl+Shift+J" << "link" << "Insert Junction on port";
    QTest::newRow("breakpoint") << "F9" << "link" << "Toggle Breakpoint";
    // The bookmark step is checked for its presence but not for its text.
    QTest::newRow("bookmark") << "Ctrl+B" << "a" << "*";
    QTest::newRow("copy makes no step") << "Ctrl+C" << "a" << "";
}

// Each canvas shortcut, pressed on the canvas's view with the objects selected, is one undo step of its
// command. Return on a selected connection opens the connection style dialog.
void TestCanvasKeys::everyShortcutReachesItsAction()
{
    QFETCH(QString, keys);
    QFETCH(QString, selection);
    QFETCH(QString, undoText);
    KeyCanvas f;
    QVERIFY(f.ok);
    const QHash<QString, TLObject*> byName{{"a", f.a}, {"b", f.b}, {"link", f.link}};
    // The selection must be "a", "b" or "link"; another word would yield a null pointer that is
    // dereferenced here.
    f.canvas->selectObject(byName.value(selection)->id());
    zyvtest::drainEvents();
    f.press(keys);
    if (undoText.isEmpty()) {
        QVERIFY(!f.stack().canUndo());
    } else {
        // Exactly one step: a shortcut handled twice would fail here even if the text were right.
        QCOMPARE(f.stack().count(), 1);
        if (undoText != QLatin1String("*"))
            QCOMPARE(f.stack().undoText(), undoText);
    }
    if (keys == QLatin1String("Ctrl+C")) {
        QCOMPARE(ClipboardMgr::dataType(), 1);
        // Then pasted back with its key.
        f.press(QStringLiteral("Ctrl+V"));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Paste Objects from Clipboard"));
        // The two transformers of the fixture plus the pasted copy.
        QCOMPARE(int(f.doc.mainDocument()->transformerNodes().size()), 3);
        f.canvas->selectObject(f.link->id());
        zyvtest::drainEvents();
        // Queued before the key press, so the dialog that Return opens is answered at once and
        // does not wait for a user.
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"));
        f.press(QStringLiteral("Return"));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().kind, QStringLiteral("dialog"));
    }
}

void TestCanvasKeys::readOnlyCanvasOnlyCopies_data()
{
    QTest::addColumn<QString>("keys");
    for (const char* keys : {"Ctrl+X", "Delete", "Ctrl+D", "Ctrl+E", "Ctrl+K", "Ctrl+Shift+K", "Ctrl+Shift+L",
                             "Ctrl+Shift+I", "Ctrl+Alt+J", "Ctrl+Shift+J", "F9", "Ctrl+B", "Ctrl+C", "Ctrl+V"})
        QTest::newRow(keys) << QString::fromLatin1(keys);
}

// On a read-only canvas no key changes the workspace; only Ctrl+C still puts the selection on the clipboard.
void TestCanvasKeys::readOnlyCanvasOnlyCopies()
{
    QFETCH(QString, keys);
    KeyCanvas f;
    QVERIFY(f.ok);
    ClipboardMgr::copy(f.doc.mainDocument(), {f.b->id()});
    // Put on after the copy of B and replacing it, so a data type of 1 at the end can only come
    // from the key pressed below.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing of ours"));
    f.canvas->toggleReadOnly();
    // Selecting still works on a read-only canvas, which gives Ctrl+C something to copy.
    f.canvas->selectObject(f.a->id());
    zyvtest::drainEvents();
    f.press(keys);
    QVERIFY(!f.stack().canUndo());
    // Two nodes must remain: deleting or cutting would leave one, duplicating or pasting would
    // make three.
    QCOMPARE(int(f.doc.mainDocument()->transformerNodes().size()), 2);
    // Checks both directions at once: Ctrl+C has to fill the clipboard, and the other keys, Ctrl+X
    // included, must leave the foreign text there.
    QCOMPARE(ClipboardMgr::dataType() == 1, keys == QLatin1String("Ctrl+C"));
}

ZYV_TEST_MAIN(TestCanvasKeys)
#include "tst_canvaskeys.moc"
