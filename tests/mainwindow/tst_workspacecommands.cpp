/*
 * Drives the workspace commands for aligning, spreading, sizing, custom transformers, record
 * counting, writer redirection and auto-organize, then checks the document and its undo stack. The
 * usual path is that organizeThreeNodes builds and selects nodes, organizeCommand looks the
 * command up and refreshes it, and a trigger does the work. A scripted dialog answer is queued on
 * QZYVInteraction before the trigger, because the dialog takes it while the command runs. The
 * reader of dot's output is tested without a window, on plain text. The two tests that run the
 * real layout are skipped where dot is not found.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "actions/createcustomtransformeraction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "commands/tltoolsautolayoutaction.h"
#include "wsmodel/graphvizexporter.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlcontainernode.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Three transformers of one kind at the given locations, shown on the main canvas and selected in
// that order.
QList<TLTransformerNode*> organizeThreeNodes(EditorFixture& e, const QList<QPointF>& at)
{
    // The main document has to be active before currentCanvas() is asked for below, since the ids
    // selected there belong to nodes of that document.
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QList<TLTransformerNode*> nodes;
    QList<TLObjectID> ids;
    // One node is made per point, so the caller sets the count: the tests pass one, two or three
    // points. They are named Node1, Node2 and so on, and the returned list keeps the order of the
    // points, which lets a test compare nodes.at(i) with at.at(i).
    for (qsizetype i = 0; i < at.size(); ++i) {
        TLTransformerNode* node =
            e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Node%1").arg(i + 1));
        node->setLocation(at.at(i));
        nodes.append(node);
        ids.append(node->id());
    }
    // Pending events run before the selection, so that work still queued for the new nodes is done
    // by the time their ids are selected.
    zyvtest::drainEvents();
    e.window()->superView()->currentCanvas()->selectObjects(ids);
    return nodes;
}

// Looks a command up and brings its enabled, checked and visible state up to date, so tests call
// it again after changing the selection or a parameter. A command that is no QZYVAction is
// returned as it is, without a refresh.
QAction* organizeCommand(EditorFixture& e, const QString& id)
{
    QAction* command = e.command(id);
    if (auto* updatable = qobject_cast<QZYVAction*>(command))
        updatable->updateState();
    return command;
}

// Saves the workspace through File > Save As and answers its text without the line that records when.
QByteArray organizeSaved(EditorFixture& e, const QString& path)
{
    // Queued events are worked off first so that the saved text reflects a settled document. The
    // path is then queued as the answer to the Save As dialog, which the trigger on the following
    // line consumes.
    zyvtest::drainEvents();
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), path);
    e.command(QStringLiteral("FileSaveAs"))->trigger();
    QFile file(path);
    // The pattern includes the line end, so the whole line goes and two saves made at different
    // seconds still compare equal byte for byte.
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    // A file that cannot be opened gives an empty array. Two failed saves would therefore look
    // equal, which is why the caller checks its first result for being non-empty.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).remove(date).toUtf8() : QByteArray();
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. The class has no fields, so a test builds its own fixture or document. What the tests do
// share is the static queue and log of QZYVInteraction, hence the clear() calls ahead of checks on
// them.
class TestWorkspaceCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alignNeedsTwoNodes_data();
    void alignNeedsTwoNodes();
    void alignLinesUpOnTheFirst_data();
    void alignLinesUpOnTheFirst();
    void spreadMakesEqualGaps();
    void sizeMatchesWidths();
    void createCustomTransformerEmptyOrFromSelection();
    void recordCountingFollowsTheWorkspace();
    void redirectSwitchesTheDestination_data();
    void redirectSwitchesTheDestination();
    void autoOrganizeReadsDotOutput_data();
    void autoOrganizeReadsDotOutput();
    void autoOrganizeLaysTheCanvasOut();
    void autoOrganizeSampleApartAndUndoneExactly();
};

void TestWorkspaceCommands::alignNeedsTwoNodes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("enabledWithOne");
    QTest::newRow("align") << "ToolsAlignLeft" << false;
    QTest::newRow("spread") << "ToolsSpreadVertically" << false;
    // Sizing to text makes sense for a single node, as it can be fitted to its own name. Aligning
    // and spreading need a second node to relate to.
    QTest::newRow("size") << "ToolsSizeToText" << true;
}

void TestWorkspaceCommands::alignNeedsTwoNodes()
{
    QFETCH(QString, id);
    QFETCH(bool, enabledWithOne);
    EditorFixture e;
    QVERIFY(e.ok);
    QVERIFY(!organizeCommand(e, id)->isEnabled()); // start page, no canvas
    const QList<TLTransformerNode*> nodes = organizeThreeNodes(e, {QPointF(0, 0), QPointF(300, 0)});
    QVERIFY(organizeCommand(e, id)->isEnabled());
    // Selecting one object is expected to replace the pair selected before, not to add to it. The
    // align and spread rows depend on that to see their command go disabled.
    e.window()->superView()->currentCanvas()->selectObject(nodes.first()->id());
    QCOMPARE(organizeCommand(e, id)->isEnabled(), enabledWithOne);
}

void TestWorkspaceCommands::alignLinesUpOnTheFirst_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<bool>("xMoves"); // else y moves
    QTest::newRow("left") << "ToolsAlignLeft" << "Align Left" << true;
    QTest::newRow("right") << "ToolsAlignRight" << "Align Right" << true;
    // The ids of the two centre commands name the line on which the centres end up, not the axis
    // that changes: centres on a vertical line share x, so x moves here, while
    // ToolsAlignCentersHorizontally changes y.
    QTest::newRow("middle") << "ToolsAlignCentersVertically" << "Align Middle" << true;
    QTest::newRow("top") << "ToolsAlignTop" << "Align Top" << false;
    QTest::newRow("bottom") << "ToolsAlignBottom" << "Align Bottom" << false;
    QTest::newRow("center") << "ToolsAlignCentersHorizontally" << "Align Centers" << false;
}

void TestWorkspaceCommands::alignLinesUpOnTheFirst()
{
    QFETCH(QString, id);
    QFETCH(QString, undo);
    QFETCH(bool, xMoves);
    EditorFixture e;
    QVERIFY(e.ok);
    // The three points differ from one another in both x and y, so a command that moved the wrong
    // axis or followed the wrong node would show up in the comparison.
    const QList<QPointF> at{QPointF(100, -50), QPointF(400, -300), QPointF(-200, 200)};
    const QList<TLTransformerNode*> nodes = organizeThreeNodes(e, at);
    // The first node as the canvas lists its selection fixes the line.
    const TLObjectID firstId = e.window()->superView()->currentCanvas()->selectedObjects().first()->objectID();
    // The test does not assume which node the canvas lists first, but looks up its index. The loop
    // has no bound of its own and relies on the selection holding nothing but the nodes made
    // above.
    qsizetype first = 0;
    while (nodes.at(first)->id() != firstId)
        ++first;
    organizeCommand(e, id)->trigger();
    QCOMPARE(e.doc().operationStack().undoText(), undo);
    // Nodes of one kind have one size: the first stays, the others take its coordinate on the moved
    // axis and keep the other one.
    QCOMPARE(nodes.at(first)->location(), at.at(first));
    // If the node at (100, -50) is the first, an x command takes (400, -300) to (100, -300) and
    // (-200, 200) to (100, 200). A y command takes them to (400, -50) and (-200, -50).
    for (int i = 0; i < 3; ++i) {
        const QPointF now = nodes.at(i)->location();
        if (xMoves)
            QCOMPARE(now, QPointF(at.at(first).x(), at.at(i).y()));
        else
            QCOMPARE(now, QPointF(at.at(i).x(), at.at(first).y()));
    }
    // A single undo has to bring back all three locations, so the moves of one alignment must form
    // one step.
    e.doc().operationStack().undo();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nodes.at(i)->location(), at.at(i));
}

void TestWorkspaceCommands::spreadMakesEqualGaps()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // Listed out of order: the spread goes by position.
    const QList<TLTransformerNode*> nodes =
        organizeThreeNodes(e, {QPointF(400, 10), QPointF(0, 20), QPointF(100, 30)});
    organizeCommand(e, QStringLiteral("ToolsSpreadHorizontally"))->trigger();
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Spread Horizontally"));
    // By x the nodes stand at 0, 100 and 400. The outer two stay, and with equal widths equal gaps
    // mean equal distances, so the middle one goes from 100 to (0 + 400) / 2 = 200. The y values
    // 20, 10 and 30 are left alone.
    QCOMPARE(nodes.at(1)->location(), QPointF(0, 20));
    QCOMPARE(nodes.at(0)->location(), QPointF(400, 10));
    QCOMPARE(nodes.at(2)->location(), QPointF(200, 30));

    // Already evenly spread: nothing to undo is added.
    const int steps = e.doc().operationStack().count();
    organizeCommand(e, QStringLiteral("ToolsSpreadHorizontally"))->trigger();
    QCOMPARE(e.doc().operationStack().count(), steps);
}

void TestWorkspaceCommands::sizeMatchesWidths()
{
    EditorFixture e;
    QVERIFY(e.ok);
    const QList<TLTransformerNode*> nodes = organizeThreeNodes(e, {QPointF(0, 0), QPointF(0, -400)});
    // The setup pulls the widths apart: one node gets a long name, the other a width of 900 that
    // its short name does not call for.
    nodes.at(0)->setName(QStringLiteral("A name much longer than the other one"));
    nodes.at(1)->setSize(QSizeF(900, nodes.at(1)->size().height()));
    zyvtest::drainEvents();
    QAction* toText = organizeCommand(e, QStringLiteral("ToolsSizeToText"));
    QCOMPARE(toText->toolTip(), QStringLiteral("Set Widths to Fit Text and Match"));
    // Read after the setup, so that the comparison below counts just what the command itself adds.
    const int steps = e.doc().operationStack().count();
    toText->trigger();
    // The canvas's edit group: one step, named as the notifier names resizes.
    QCOMPARE(e.doc().operationStack().count(), steps + 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Resize Object"));
    // The common width comes from the text and not from the widest node: the node at 900 has to
    // shrink to what the longer name needs.
    const double textWidth = nodes.at(0)->size().width();
    QCOMPARE(nodes.at(1)->size().width(), textWidth);
    QVERIFY(textWidth < 900);

    // The minimum width is no wider than the text's, and both take it.
    organizeCommand(e, QStringLiteral("ToolsSizeFixed"))->trigger();
    QCOMPARE(nodes.at(1)->size().width(), nodes.at(0)->size().width());
    QVERIFY(nodes.at(0)->size().width() <= textWidth);
}

void TestWorkspaceCommands::createCustomTransformerEmptyOrFromSelection()
{
    EditorFixture e;
    QVERIFY(e.ok);
    const QList<TLTransformerNode*> nodes = organizeThreeNodes(e, {QPointF(0, 0)});
    QAction* create = organizeCommand(e, QStringLiteral("CreateCustomTransformerAction"));
    QVERIFY(create->isEnabled());
    QCOMPARE(create->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    // Queues an Ok for the dialog with the given name in its TITLE field. It has to be called
    // before the trigger, and after clear() so that no older entry is left in the queue.
    const auto answerName = [](const QString& name) {
        QZYVScriptedAnswer reply;
        reply.match = QStringLiteral("Create Custom Transformer");
        reply.answer = QStringLiteral("Ok");
        reply.values = {{QStringLiteral("TITLE"), name}};
        QZYVInteraction::pushAnswer(reply);
    };

    // From the selection: the transformer moves into the new definition, named as answered.
    QZYVInteraction::clear();
    answerName(QStringLiteral("Cleaner"));
    create->trigger();
    // Nothing unexpected means that no dialog came up without a scripted answer waiting for it.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QVERIFY(e.doc().document(QStringLiteral("Cleaner")));
    // The node must be gone from the main document: the selection is moved into the new
    // definition, not copied.
    QVERIFY(!e.doc().mainDocument()->objectWithID(nodes.first()->id()));
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Create Custom Transformer 'Cleaner'"));

    // Nothing selected: an empty one.
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // The selection is emptied on the main canvas, after that document has been made active again,
    // so the second run has nothing to move.
    e.window()->superView()->currentCanvas()->selectObjects({});
    QZYVInteraction::clear();
    answerName(QStringLiteral("Empty"));
    create->trigger();
    QVERIFY(e.doc().document(QStringLiteral("Empty")));

    // Cancelled: nothing changes.
    const int steps = e.doc().operationStack().count();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Create Custom Transformer"), QStringLiteral("Cancel"));
    create->trigger();
    QCOMPARE(e.doc().operationStack().count(), steps);
}

void TestWorkspaceCommands::recordCountingFollowsTheWorkspace()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* main = e.doc().mainDocument();
    // Caching is turned off first because the command is hidden while it is on, as the end of this
    // test shows.
    main->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("No"));
    // A workspace that does not say counts records.
    QAction* counting = organizeCommand(e, QStringLiteral("ViewFeatureCounts"));
    QVERIFY(counting->isVisible());
    QVERIFY(counting->isChecked());
    QVERIFY(e.doc().isFeatureCountsEnabled());

    counting->trigger();
    QCOMPARE(main->getParameterValue(QStringLiteral("ENABLE_FEATURE_COUNTING")), QStringLiteral("No"));
    QVERIFY(!e.doc().isFeatureCountsEnabled());
    // The check mark follows the parameter once the command is refreshed, so the command is
    // fetched again and not just read.
    QVERIFY(!organizeCommand(e, QStringLiteral("ViewFeatureCounts"))->isChecked());
    QVERIFY(e.doc().operationStack().undoText().startsWith(QStringLiteral("Edit ")));
    organizeCommand(e, QStringLiteral("ViewFeatureCounts"))->trigger();
    QVERIFY(e.doc().isFeatureCountsEnabled());
    // Two toggles make two steps. The first wrote "No" and the second turned counting on again, so
    // one undo leads back to the "No" and counting is off.
    e.doc().operationStack().undo();
    QVERIFY(!e.doc().isFeatureCountsEnabled());

    // A caching workspace counts its own way: the command is hidden.
    main->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
    QVERIFY(!organizeCommand(e, QStringLiteral("ViewFeatureCounts"))->isVisible());
}

void TestWorkspaceCommands::redirectSwitchesTheDestination_data()
{
    QTest::addColumn<QString>("before"); // "-": the workspace has no such parameter
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("afterToggle");
    QTest::addColumn<QString>("afterUndo");
    // Without the parameter there is nothing to switch: the command is disabled, and "-" is
    // expected throughout because it must not create the parameter.
    QTest::newRow("no parameter") << "-" << false << false << "-" << "-";
    QTest::newRow("writers write") << "NONE" << true << false << "VISUALIZER" << "NONE";
    QTest::newRow("redirected") << "VISUALIZER" << true << true << "NONE" << "VISUALIZER";
    // Undo puts back exactly what the step replaced, also a third value.
    QTest::newRow("other value") << "SOMETHING" << true << false << "VISUALIZER" << "SOMETHING";
}

void TestWorkspaceCommands::redirectSwitchesTheDestination()
{
    QFETCH(QString, before);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QString, afterToggle);
    QFETCH(QString, afterUndo);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* main = e.doc().mainDocument();
    const QString name = QStringLiteral("DESTINATION");
    if (before != QLatin1String("-"))
        main->setParameterValue(name, before);
    // Answers "-" when the main document has no such parameter, which keeps a missing parameter
    // apart from one whose value is empty.
    const auto value = [main, &name] {
        return main->parameterNames().contains(name) ? main->getParameterValue(name) : QStringLiteral("-");
    };
    QAction* redirect = organizeCommand(e, QStringLiteral("WritersRedirectToInspectorApplication"));
    QCOMPARE(redirect->text(), QStringLiteral("Redirect Writers t&o Data Inspection"));
    QCOMPARE(redirect->toolTip(), QStringLiteral("Redirect to ZYV Lumsight"));
    QCOMPARE(redirect->isEnabled(), enabled);
    QCOMPARE(redirect->isChecked(), checked);

    redirect->trigger();
    // The row with the disabled command is triggered too, and its value has to stay as it was. It
    // made no step, so the checks on undo below are left out for it.
    QCOMPARE(value(), afterToggle);
    if (!enabled)
        return;
    // The step's name depends on the state before the toggle: starting from VISUALIZER it is the
    // un-redirect text, from NONE or another value the redirect text.
    QCOMPARE(e.doc().operationStack().undoText(),
             checked ? QStringLiteral("Un-Redirect Writers to Lumsight") : QStringLiteral("Redirect Writers to Lumsight"));
    QCOMPARE(organizeCommand(e, QStringLiteral("WritersRedirectToInspectorApplication"))->isChecked(), !checked);
    e.doc().operationStack().undo();
    QCOMPARE(value(), afterUndo);
}

void TestWorkspaceCommands::autoOrganizeReadsDotOutput_data()
{
    // "%N" is the node's id and "%B" the bookmark's; "%CX"/"%CY" the node's current centre.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("expected"); // "node dx dy" and/or "bookmark x y w h", ";"-separated
    // A node is read from two lines: its id with the opening bracket, then pos on the line after
    // it. The position is 10 and 20 away from the present centre, so the node's location has to
    // shift by the same amounts.
    QTest::newRow("node moves") << "\t%N\t [height=0.5, width=2];\n\t\t pos=\"%CX10,%CY20\",\n}\n"
                                << "node 10 20";
    // An empty expectation means that the node has no entry at all. An entry with an unchanged
    // location would come out as "node 0 0" and fail.
    QTest::newRow("node stays at its centre") << "\t%N\t [height=0.5];\n\t\t pos=\"%CX0,%CY0\",\n}\n" << "";
    QTest::newRow("no position on the next line") << "\t%N\t [height=0.5];\n\t\t width=2,\n}\n" << "";
    QTest::newRow("quoted name") << "\t\"%N\"\t [height=0.5];\n\t\t pos=\"%CX10,%CY20\",\n}\n" << "";
    // The box lists left, bottom, right and top, with y growing upwards. The rectangle keeps the
    // upper left corner: x = 10, y = 220, width = 110 - 10 = 100 and height = 220 - 20 = 200.
    QTest::newRow("cluster box") << "\tsubgraph cluster_%B {\n\t\tgraph [bb=\"10,20,110,220\"];\n}\n"
                                 << "bookmark 10 220 100 200";
    QTest::newRow("box without quote") << "\tsubgraph cluster_%B {\n\t\tgraph [bb=10,20,110,220];\n}\n" << "";
    // The position is on the node's own line here, so nothing is read.
    QTest::newRow("single line") << "\t%N\t [height=0.5]; pos=\"1,2\"," << "";
}

void TestWorkspaceCommands::autoOrganizeReadsDotOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, expected);
    TLSuperDoc doc;
    TLTransformerNode* node = doc.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Laid"));
    node->setLocation(QPointF(100, -40));
    TLTransformerNode* other = doc.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Other"));
    other->setLocation(QPointF(600, -40));
    TLBookmarkNode* mark = doc.mainDocument()->addBookmark(QStringLiteral("Area"), QRectF(50, 0, 900, -300));
    // The exporter gets an empty list of ids, and its rectangles and origin offset are what both
    // the test and the parser convert coordinates with.
    const ui::wksp::model::GraphVizExporter exporter(doc.mainDocument(), QList<TLObjectID>());
    const QRectF rect = exporter.rects().value(node->id());
    // Takes the middle of the node's rectangle and subtracts the origin offset, which gives the
    // centre in the coordinates that the dot text uses.
    const QPointF centre = rect.topLeft() + QPointF(rect.width() / 2, rect.height() / 2) - exporter.originOffset();
    // The placeholders are filled in at run time because ids, node sizes and the offset are known
    // only once the document and the exporter exist.
    output.replace(QStringLiteral("%N"), QString::number(node->id()))
        .replace(QStringLiteral("%B"), QString::number(mark->id()))
        .replace(QStringLiteral("%CX10"), QString::number(centre.x() + 10))
        .replace(QStringLiteral("%CY20"), QString::number(centre.y() + 20))
        .replace(QStringLiteral("%CX0"), QString::number(centre.x()))
        .replace(QStringLiteral("%CY0"), QString::number(centre.y()));
    QHash<unsigned long long, QVariant> positions;
    QHash<unsigned long long, QVariant> boxes;
    TLToolsAutolayoutAction::parseGraphVizOutput(output, exporter, positions, boxes);
    QStringList got;
    if (positions.contains(node->id())) {
        // The parser gives a new location, so the shift is the difference to the old one. Rounding
        // absorbs the digits lost when the centre was written as text.
        const QPointF shift = positions.value(node->id()).toPointF() - node->location();
        got << QStringLiteral("node %1 %2").arg(qRound(shift.x())).arg(qRound(shift.y()));
    }
    if (boxes.contains(mark->id())) {
        // Boxes come back with the origin offset added, so it is taken off again to compare with
        // the numbers in the dot text.
        const QRectF box = boxes.value(mark->id()).toRectF().translated(-exporter.originOffset());
        got << QStringLiteral("bookmark %1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    }
    QCOMPARE(got.join(QLatin1Char(';')), expected);
    // The second node does not occur in the text and so must not be given a position.
    QVERIFY(!positions.contains(other->id()));
}

void TestWorkspaceCommands::autoOrganizeLaysTheCanvasOut()
{
    if (TLToolsAutolayoutAction::dotProgram().isEmpty())
        QSKIP("Graphviz's dot is not installed");
    EditorFixture e;
    QVERIFY(e.ok);
    QVERIFY(!organizeCommand(e, QStringLiteral("ToolsAutolayout"))->isEnabled()); // the start page
    // One node is nothing to lay out: no step.
    const QList<TLTransformerNode*> nodes = organizeThreeNodes(e, {QPointF(0, 0)});
    // The selection is cleared so that the command works on the whole canvas and not on the
    // selected node.
    e.window()->superView()->currentCanvas()->selectObjects({});
    QAction* organize = organizeCommand(e, QStringLiteral("ToolsAutolayout"));
    QVERIFY(organize->isEnabled());
    organize->trigger();
    // This zero also shows that adding nodes through the document leaves no step behind, so the
    // later count of 1 belongs to the layout alone.
    QCOMPARE(e.doc().operationStack().count(), 0);

    // Three nodes on top of each other end apart, in one step that undoes.
    for (int i = 0; i < 2; ++i)
        e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("More%1").arg(i));
    zyvtest::drainEvents();
    e.window()->superView()->currentCanvas()->selectObjects({});
    // Locations are kept by node id, so the check after the undo does not depend on the order in
    // which the document lists its nodes.
    QHash<TLObjectID, QPointF> before;
    for (const TLTransformerNode* node : e.doc().mainDocument()->transformerNodes())
        before.insert(node->id(), node->location());
    QZYVInteraction::clear();
    organize->trigger();
    QCOMPARE(QZYVInteraction::records().size(), 0);
    QCOMPARE(e.doc().operationStack().count(), 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Apply Auto-Organize"));
    // A set drops equal places, so three entries for three nodes mean that no two share a
    // location.
    QSet<QPair<double, double>> places;
    for (const TLTransformerNode* node : e.doc().mainDocument()->transformerNodes())
        places.insert({node->location().x(), node->location().y()});
    QCOMPARE(places.size(), 3);
    e.doc().operationStack().undo();
    for (const TLTransformerNode* node : e.doc().mainDocument()->transformerNodes())
        QCOMPARE(node->location(), before.value(node->id()));
    Q_UNUSED(nodes);
}

// The sample as a user lays it out: no two nodes end on top of each other as they are drawn (their
// attributes shown), and one undo gives the saved file back byte for byte, its bookmark included.
void TestWorkspaceCommands::autoOrganizeSampleApartAndUndoneExactly()
{
    if (TLToolsAutolayoutAction::dotProgram().isEmpty())
        QSKIP("Graphviz's dot is not installed");
    EditorFixture e;
    QVERIFY(e.ok);
    // The sample is copied into a temporary directory, which is removed at the end of the test, so
    // opening and saving leave the original untouched.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"),
                        dir.filePath(QStringLiteral("sample.zqw"))));
    QZYVInteraction::pushAnswer(QStringLiteral("Open"), dir.filePath(QStringLiteral("sample.zqw")));
    e.command(QStringLiteral("FileOpen"))->trigger();
    TLSuperDocView* view = e.window()->superView();
    view->setActiveDocument(e.doc().mainDocument());
    TLCanvas* canvas = view->currentCanvas();
    QVERIFY(canvas);
    // The reference is a save of the opened document and not the sample file itself. Both sides of
    // the last comparison are thus written by the same code, and differences in how the sample was
    // formatted do not count.
    const QByteArray before = organizeSaved(e, dir.filePath(QStringLiteral("before.zqw")));
    QVERIFY(!before.isEmpty());

    canvas->selectObjects({});
    QAction* organize = organizeCommand(e, QStringLiteral("ToolsAutolayout"));
    QVERIFY(organize->isEnabled());
    // Drops the records of the Open and Save As dialogs, so the zero checked below tells that the
    // layout itself asked and reported nothing.
    QZYVInteraction::clear();
    organize->trigger();
    QCOMPARE(QZYVInteraction::records().size(), 0);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Apply Auto-Organize"));
    zyvtest::drainEvents();
    QList<QPair<QString, QRectF>> drawn;
    for (TLNode* node : e.doc().mainDocument()->getNodes()) {
        // Containers may enclose other nodes, so overlapping them is normal. They and the comments
        // are left out of the check.
        if (dynamic_cast<TLContainerNode*>(node) || dynamic_cast<TLCommentNode*>(node))
            continue;
        TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(node->id());
        QVERIFY(item);
        // The top-level item's rectangle is taken in scene coordinates, so rectangles of different
        // nodes can be compared directly.
        drawn.append({node->name(), item->topLevelItem()->sceneBoundingRect()});
    }
    // Guards the loops below, which would pass without checking anything if the list were empty.
    QVERIFY(drawn.size() > 10);
    // Starting j at i + 1 visits each pair once and never compares a node with itself: 11 nodes
    // would make 55 pairs.
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            QVERIFY2(!drawn.at(i).second.intersects(drawn.at(j).second),
                     qPrintable(drawn.at(i).first + QStringLiteral(" lies on ") + drawn.at(j).first));

    e.doc().operationStack().undo();
    QCOMPARE(organizeSaved(e, dir.filePath(QStringLiteral("undone.zqw"))), before);
}

ZYV_TEST_MAIN(TestWorkspaceCommands)
#include "tst_workspacecommands.moc"
