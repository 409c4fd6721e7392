/*
 * Runs each port operation through an editor's operation stack and compares the whole port list,
 * written as "inputs | outputs", after doing, undoing and, except for adding, redoing it.
 * Comparing the full string means that a port of the other kind that moved, or a port restored to
 * the wrong place, fails the test too. The move, delete and paste tests are table driven: a _data
 * slot supplies names as blank-separated strings, and the test slot of the same name builds a new
 * editor for each row.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvportaddoperation.h"
#include "definitioneditor/qzyvportdeleteoperation.h"
#include "definitioneditor/qzyvportmoveoperation.h"
#include "definitioneditor/qzyvportpasteoperation.h"
#include "definitioneditor/zqxportmgrwidget.h"

using editortest::Editor;
using editortest::inputId;
using editortest::outputId;
using editortest::portNames;

namespace {

// Keeps the order of the names. Skipping empty parts makes an empty string an empty list instead
// of one port without a name.
QList<PortIdentifier> ids(const QString& names, bool input)
{
    QList<PortIdentifier> result;
    for (const QString& name : names.split(' ', Qt::SkipEmptyParts))
        result.append(input ? inputId(name) : outputId(name));
    return result;
}

} // namespace

// The undoable port operations of the Edit menu and the clipboard, run on the editor's stack: where
// moved, added, deleted and pasted ports land, the names pasted ports take, and undo and redo putting
// back the exact order.
class TestPortOperations : public QObject
{
    Q_OBJECT

private slots:
    // The move type travels as an int column and is cast back to MoveType in moves().
    void moves_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        const int up = QZYVApplicationOperation::MoveUp;
        const int down = QZYVApplicationOperation::MoveDown;
        const int top = QZYVApplicationOperation::MoveTop;
        const int bottom = QZYVApplicationOperation::MoveBottom;
        // The topmost selected port moves up one place and the others close up behind it: p2
        // passes p1, and p4 lands right after p2, passing p1 and p3.
        QTest::newRow("up, a gap") << "p2 p4" << up << "p2 p4 p1 p3 p5";
        // p1 cannot go higher, yet the move still has an effect, since p5 closes up to it.
        QTest::newRow("up, first stays first") << "p1 p5" << up << "p1 p5 p2 p3 p4";
        QTest::newRow("up, one") << "p3" << up << "p1 p3 p2 p4 p5";
        QTest::newRow("down, a block") << "p2 p3" << down << "p1 p4 p2 p3 p5";
        // The mirror image of moving up: p4 passes p5, and p2 closes up to stand right before p4.
        QTest::newRow("down, a gap") << "p2 p4" << down << "p1 p3 p5 p2 p4";
        QTest::newRow("down, last stays last") << "p1 p5" << down << "p2 p3 p4 p1 p5";
        QTest::newRow("top") << "p4 p5" << top << "p4 p5 p1 p2 p3";
        QTest::newRow("top, a gap") << "p2 p5" << top << "p2 p5 p1 p3 p4";
        // The selected ports keep their order among themselves, so p1 still comes before p3 at the
        // end.
        QTest::newRow("bottom") << "p1 p3" << bottom << "p2 p4 p5 p1 p3";
        QTest::newRow("bottom, last already last") << "p2 p5" << bottom << "p1 p3 p4 p2 p5";
    }
    void moves()
    {
        QFETCH(QString, selected);
        QFETCH(int, type);
        QFETCH(QString, expected);
        // Runs the row once on inputs and once on outputs, with a single port of the other kind
        // that has to stay where it is.
        for (const bool input : {true, false}) {
            Editor editor;
            const QString all = QStringLiteral("p1 p2 p3 p4 p5");
            editortest::openPorts(editor, input ? all : QStringLiteral("IN"), input ? QStringLiteral("OUT") : all);
            ZqxPortMgrWidget* ports = editor->portManager();
            const QString before = portNames(ports);
            const QString after = input ? expected + QStringLiteral(" | OUT") : QStringLiteral("IN | ") + expected;
            editor->operationStack()->doOperation(std::make_unique<QZYVPortMoveOperation>(
                *ports, ids(selected, input), QZYVApplicationOperation::MoveType(type)));
            QCOMPARE(portNames(ports), after);
            // Shifting the block back would not be enough for undo once a gap has closed: from "p2
            // p4 p1 p3 p5", one step down gives "p1 p2 p4 p3 p5", not the starting order.
            editor->operationStack()->undo();
            QCOMPARE(portNames(ports), before);
            editor->operationStack()->redo();
            QCOMPARE(portNames(ports), after);
        }
    }

    // Each added port is placed by the add-port rule and made unique; undo takes the new port, not the
    // one whose name it varied.
    void adding()
    {
        Editor editor;
        editortest::openPorts(editor, QString(), QStringLiteral("X"));
        ZqxPortMgrWidget* ports = editor->portManager();
        auto add = [&](const QString& name, const PortIdentifier& at, bool input) {
            editor->operationStack()->doOperation(std::make_unique<QZYVPortAddOperation>(
                *ports, name, at, input, std::vector<ui::xform::def::OutputPort::Attribute>()));
        };
        // No input yet: the location (an output) names no input, so it becomes the first input.
        add(QStringLiteral("IN"), outputId(QStringLiteral("X")), true);
        QCOMPARE(portNames(ports), QStringLiteral("IN | X"));
        // X is in use, so the new output becomes X_1 and stands right after the X given as its
        // location.
        add(QStringLiteral("X"), outputId(QStringLiteral("X")), false);
        QCOMPARE(portNames(ports), QStringLiteral("IN | X X_1"));
        // The selection follows the name the port ended up with, not the one asked for.
        QCOMPARE(ports->selectedPort(), outputId(QStringLiteral("X_1")));
        editor->operationStack()->undo();
        QCOMPARE(portNames(ports), QStringLiteral("IN | X"));
        editor->operationStack()->undo();
        QCOMPARE(portNames(ports), QStringLiteral("| X"));
    }

    void deleting_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("left");
        QTest::newRow("first two of three") << "A B" << "C";
        QTest::newRow("last two of three") << "B C" << "A";
        // The deleted ports are not neighbours, so undo has to put A before B and C after it.
        QTest::newRow("first and last") << "A C" << "B";
        QTest::newRow("all") << "A B C" << "";
    }
    void deleting()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, left);
        Editor editor;
        editortest::openPorts(editor, QStringLiteral("A B C"), QStringLiteral("X"));
        ZqxPortMgrWidget* ports = editor->portManager();
        editor->operationStack()->doOperation(std::make_unique<QZYVPortDeleteOperation>(*ports, ids(deleted, true)));
        // With nothing left the joined text would be " | X", while portNames gives "| X", hence
        // the trim.
        QCOMPARE(portNames(ports), (left + QStringLiteral(" | X")).trimmed());
        editor->operationStack()->undo();
        QCOMPARE(portNames(ports), QStringLiteral("A B C | X"));
        editor->operationStack()->redo();
        QCOMPARE(portNames(ports), (left + QStringLiteral(" | X")).trimmed());
    }

    // Pasted ports keep their order and stand together; names in use get "_" variants; ports of the
    // other kind at the location send them after the last port of their kind.
    void pasting_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<QString>("location"); // "i:NAME", "o:NAME" or empty
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after the selected output") << "IN" << "X Y" << "o:X" << "P Q" << "IN | X P Q Y";
        // Each name gets its own variant and the pasted order stays: X and Y, both in use, arrive
        // as X_1 and Y_1 behind the selected Y.
        QTest::newRow("names in use") << "IN" << "X Y" << "o:Y" << "X Y" << "IN | X Y X_1 Y_1";
        QTest::newRow("input selected") << "IN" << "X Y" << "i:IN" << "P Q" << "IN | X Y P Q";
        // With no output to stand behind, the pasted ports simply become the first outputs.
        QTest::newRow("no outputs yet") << "IN" << "" << "i:IN" << "P Q" << "IN | P Q";
        QTest::newRow("nothing selected") << "IN" << "X" << "" << "P" << "IN | X P";
    }
    void pasting()
    {
        QFETCH(QString, inputs);
        QFETCH(QString, outputs);
        QFETCH(QString, location);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        Editor editor;
        editortest::openPorts(editor, inputs, outputs);
        ZqxPortMgrWidget* ports = editor->portManager();
        // The clip holds outputs in every row, so an "i:" location is the case of a selected port
        // of the other kind.
        std::vector<ui::xform::def::OutputPort> clip;
        for (const QString& name : pasted.split(' '))
            clip.emplace_back(name);
        // Left as constructed when the location is empty, which is how a paste with nothing
        // selected is expressed.
        PortIdentifier at;
        // Dropping the two-character prefix leaves the name: "o:X" becomes the output X.
        if (!location.isEmpty())
            at = location.startsWith('i') ? inputId(location.mid(2)) : outputId(location.mid(2));
        const QString before = portNames(ports);
        editor->operationStack()->doOperation(std::make_unique<QZYVPortPasteOperation>(*ports, clip, at));
        QCOMPARE(portNames(ports), expected);
        // One undo must take out all the pasted ports together, as with P and Q in the first row.
        editor->operationStack()->undo();
        QCOMPARE(portNames(ports), before);
        editor->operationStack()->redo();
        // Redo has to arrive at the same names as the first run, X_1 and Y_1 again rather than
        // further variants.
        QCOMPARE(portNames(ports), expected);
    }
};

ZYV_TEST_MAIN(TestPortOperations)
#include "tst_portoperations.moc"
