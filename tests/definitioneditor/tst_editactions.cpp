/*
 * Drives an editor window through its Edit actions and checks the result on the port list, the
 * clipboard and the enabled flags. The helpers find actions by object name and pack their state
 * into strings, so one comparison covers several commands. Where a step raises a question, its
 * answer is queued beforehand, because the question comes up inside the call that triggers it.
 * Enabled flags are refreshed with updateActionStates() before they are read. The clipboard is
 * shared by the whole process, so tests that depend on it first put it in a known state.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxeditorinsertportmenuaction.h"
#include "definitioneditor/zqxeditorrejectedportaction.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxportmimedata.h"

#include <prompter/qzyvguibuildercontroller.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

using editortest::Editor;
using editortest::inputId;
using editortest::outputId;
using editortest::portNames;

namespace {

// Looks up by object name, not by menu text. An unknown name gives null and the callers use the
// result at once, so the names passed here must match the editor's.
QAction* action(Editor& editor, const char* name)
{
    return editor->findChild<QAction*>(QString::fromLatin1(name));
}

// Which of the pane-bound Edit commands are enabled: "delete moveup movedown copy cut paste" as 0/1.
QString enabledCommands(Editor& editor)
{
    // Recomputes the flags first; otherwise the string could still describe the pane or clipboard
    // from before the last step.
    editor->updateActionStates();
    QStringList states;
    for (const char* name : {"delete", "moveup", "movedown", "copy", "cut", "paste"})
        states.append(action(editor, name)->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
    return states.join(' ');
}

// Offers one output port, C, which is enough for Paste to count as possible on the port pane.
void putPortsOnClipboard()
{
    // Must be on the heap: setMimeData() hands ownership to the clipboard, which deletes it later.
    auto* data = new QMimeData;
    zqxeditor::toMimeData(std::vector<ui::xform::def::OutputPort>{ui::xform::def::OutputPort(QStringLiteral("C"))}, *data);
    QGuiApplication::clipboard()->setMimeData(data);
}

// An edit of nothing, to fill the stack.
struct CountingOperation : QZYVApplicationOperation
{
    // Both directions change nothing, so the operation's sole effect is its entry on the stack.
    void doOperation() override { }
    void undoOperation() override { }
};

} // namespace

// The Edit menu's commands: which are enabled on which pane, where new ports go, the <Rejected> port,
// Ctrl+P's port menu, and what a pending invalid port edit does to Copy and Delete.
class TestEditActions : public QObject
{
    Q_OBJECT

private slots:
    // Ports are on the clipboard from the start, so the 0 for paste on the first two pages comes
    // from the page and not from missing data.
    void enablingPerPane()
    {
        Editor editor;
        putPortsOnClipboard();
        QCOMPARE(enabledCommands(editor), QStringLiteral("0 0 0 0 0 0")); // the start page
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        QCOMPARE(editor->getActiveConfigurationPane(), 0);
        QCOMPARE(enabledCommands(editor), QStringLiteral("0 0 0 0 0 0")); // the properties pane
        QTest::mouseClick(editor->portManager()->getFrame(inputId(QStringLiteral("INPUT"))), Qt::LeftButton);
        QCOMPARE(editor->getActiveConfigurationPane(), 1);
        QCOMPARE(enabledCommands(editor), QStringLiteral("1 0 1 1 1 1")); // the first input cannot go up
        // Of the six flags just paste follows the clipboard: the string goes from "1 0 1 1 1 1" to
        // "1 0 1 1 1 0".
        QGuiApplication::clipboard()->clear();
        QCOMPARE(enabledCommands(editor), QStringLiteral("1 0 1 1 1 0"));
        // Clicking the preview switches to the parameter pane. The port selected before must no
        // longer enable anything there.
        QTest::mouseClick(editor->guiBuilder()->previewPane(), Qt::LeftButton);
        QCOMPARE(editor->getActiveConfigurationPane(), 2);
        QCOMPARE(enabledCommands(editor), QStringLiteral("0 0 0 0 0 0")); // no parameter selected
    }

    void insertLocation_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("selected"); // "i:NAME", "o:NAME" or empty
        QTest::addColumn<bool>("isInput");
        QTest::addColumn<QString>("location"); // "i:NAME", "o:NAME" or "null"
        QTest::newRow("nothing selected: the last input") << "A B" << "" << true << "i:B";
        QTest::newRow("an input selected: after it") << "A B" << "i:A" << true << "i:A";
        // A selection on the other side is ignored: with input A selected and an output asked for,
        // the answer is the last output, Y.
        QTest::newRow("an input selected, an output asked") << "A B" << "i:A" << false << "o:Y";
        QTest::newRow("no input at all, an output selected") << "" << "o:X" << true << "o:X";
        QTest::newRow("no input, nothing selected") << "" << "" << true << "null";
    }
    void insertLocation()
    {
        QFETCH(QString, inputs);
        QFETCH(QString, selected);
        QFETCH(bool, isInput);
        QFETCH(QString, location);
        Editor editor;
        editortest::openPorts(editor, inputs, QStringLiteral("X Y"));
        // Skips the two-character prefix: "i:A" gives input A. Text that does not start with "i"
        // is taken as an output, so empty text and "null" have to be caught before this is called.
        auto id = [](const QString& text) {
            return text.startsWith('i') ? inputId(text.mid(2)) : outputId(text.mid(2));
        };
        if (!selected.isEmpty())
            editortest::selectPorts(editor->portManager(), {id(selected)});
        // A default PortIdentifier stands for "no place to insert after", the result when the side
        // asked for has no ports.
        QCOMPARE(getInsertEndLocation(isInput), location == QLatin1String("null") ? PortIdentifier() : id(location));
    }

    void addingPorts()
    {
        Editor editor;
        editortest::openPorts(editor, QStringLiteral("A B"), QStringLiteral("X"));
        ZqxPortMgrWidget* ports = editor->portManager();
        // With A selected the first new input lands after A, and the second after the first, since
        // the order is A NewInput NewInput_1 B. Had the insertion point stayed at A, NewInput_1
        // would come before NewInput. The output goes after X, the last one.
        editortest::selectPorts(ports, {inputId(QStringLiteral("A"))});
        action(editor, "addInputPort")->trigger();
        action(editor, "addInputPort")->trigger();
        action(editor, "addOutputPort")->trigger();
        QCOMPARE(portNames(ports), QStringLiteral("A NewInput NewInput_1 B | X NewOutput"));
        // The rejected port once, with the attributes such a port adds; renamed, it may be added again.
        QAction* rejected = action(editor, "addRejectedPort");
        editor->updateActionStates();
        QVERIFY(rejected->isEnabled());
        rejected->trigger();
        editor->updateActionStates();
        QVERIFY(!rejected->isEnabled());
        const ui::xform::def::OutputPort* made = ports->getOutputPort(PortIdentifier(ui::xform::def::OutputPort(REJECTED_PORT_NAME)));
        QVERIFY(made);
        QCOMPARE(made->attributesAdded.size(), ui::xform::def::createRejectedAttributesAdded().size());
        // The port is changed in a copy because the lookup gives a const pointer. setOutputPort()
        // takes the old name to find the port that the copy replaces.
        ui::xform::def::OutputPort renamed = *made;
        renamed.name = QStringLiteral("FAILED");
        ports->setOutputPort(REJECTED_PORT_NAME, renamed);
        editor->updateActionStates();
        QVERIFY(rejected->isEnabled());
    }

    // Ctrl+P opens the port drop-down (it adds nothing itself); its mnemonics choose the kind.
    void portShortcutOpensMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("I") << int(Qt::Key_I) << "A NewInput | X";
        QTest::newRow("O") << int(Qt::Key_O) << "A | X NewOutput";
        QTest::newRow("R") << int(Qt::Key_R) << "A | X <REJECTED>";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "A | X";
    }
    void portShortcutOpensMenu()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        Editor editor;
        editortest::openPorts(editor, QStringLiteral("A"), QStringLiteral("X"));
        editortest::selectPorts(editor->portManager(), {inputId(QStringLiteral("A"))});
        // Qt matches a window's shortcuts just while that window is active, so Ctrl+P could go
        // unnoticed without this.
        QApplication::setActiveWindow(&editor.window());
        QString shown;
        // Has to be queued before the key press: the menu takes over the event loop while open,
        // and the timer fires in there to send the mnemonic that closes it.
        QTimer::singleShot(0, this, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            // The name is copied before the key is sent, since the popup may be gone afterwards.
            // No popup leaves the string empty and fails the comparison below.
            shown = popup ? popup->objectName() : QString();
            if (popup)
                QTest::keyClick(popup, Qt::Key(key));
        });
        QTest::keyClick(editor->portManager()->selectedFrame(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("addPortMenu"));
        QCOMPARE(portNames(editor->portManager()), expected);
        // The shortcuts of the menu's entries are gone: each is reached through Ctrl+P only.
        for (const char* name : {"addInputPort", "addOutputPort", "addRejectedPort"})
            QVERIFY(action(editor, name)->shortcut().isEmpty());
    }

    // Copy with an invalid port edit pending: No keeps editing and copies nothing, Yes reverts and copies.
    // Delete deletes whatever the answer.
    void pendingInvalidEdit()
    {
        // Starts empty, so that ports found after answering No could come just from this copy.
        QGuiApplication::clipboard()->clear();
        Editor editor;
        editortest::openPorts(editor, QStringLiteral("A B"), QStringLiteral("X"));
        ZqxPortMgrWidget* ports = editor->portManager();
        QTest::mouseClick(ports->getFrame(inputId(QStringLiteral("A"))), Qt::LeftButton);
        // B is the name of the second input, so the pending edit of A is an invalid duplicate.
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("B"));
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("No"));
        editor->updateActionStates();
        action(editor, "copy")->trigger();
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!held || !zqxeditor::mimeDataContainsPorts(*held));
        QCOMPARE(ports->inputPortEditor()->getName(), QStringLiteral("B"));
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("Yes"));
        action(editor, "copy")->trigger();
        // The copied port carries A, the name from before the edit, and not the typed B.
        QCOMPARE(std::get<0>(zqxeditor::fromMimeData(*QGuiApplication::clipboard()->mimeData())).at(0).name,
                 QStringLiteral("A"));

        // Yes has put the field back to A, so the duplicate must be typed again to have an invalid
        // edit pending for Delete.
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("B"));
        editortest::answer(QStringLiteral("Some of the inputs are invalid"), QStringLiteral("No"));
        action(editor, "delete")->trigger();
        QCOMPARE(portNames(ports), QStringLiteral("B | X"));
    }

    // The operation is put on the stack while the start page shows, so Undo is disabled because of
    // the page and not because there is nothing to undo; canUndo() confirms that first.
    void undoRedoOnStartPage()
    {
        Editor editor;
        editortest::openPorts(editor, QStringLiteral("A"), QStringLiteral("X"));
        editor->showStartPage();
        editor->operationStack()->doOperation(std::make_unique<CountingOperation>());
        QVERIFY(editor->operationStack()->canUndo());
        editor->updateActionStates();
        QVERIFY(!action(editor, "undo")->isEnabled());
        QVERIFY(!action(editor, "redo")->isEnabled());
    }
};

ZYV_TEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
