/*
 * Drives the edit entries of workspace objects, and the dialog editor itself, against a real
 * document while scripted answers take the place of a user. Each test builds its objects in a
 * fresh TLSuperDoc, resets the operation stack so that the building does not count, queues an
 * answer where a dialog is expected, and only then edits. The outcome is read from the edit's
 * return value, the object's state and the steps left on the stack. Answers and dialog records are
 * static state shared between tests, so init clears them and cleanup fails a test in which a
 * dialog went unanswered.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "scriptedanswers.h"

#include "parameters/tldialogeditor.h"
#include "prompter/qzyvquerydialog.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

// The dialog editor's entry points for bookmarks, loops, connections and the ports of a custom
// transformer, reached through each object's own edit entry as the canvas and the navigator reach them.
class TestObjectEditors : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs init and cleanup around every data row, so each row gets its own document and
    // no name or step carries over to the next.
    std::unique_ptr<TLSuperDoc> superDoc_;
    TLSuperDocOperationStack& stack() { return superDoc_->operationStack(); }
    // Titles come in the order of the records, so comparing the whole list checks both which
    // dialogs opened and how many.
    QStringList dialogTitles() const
    {
        QStringList titles;
        for (const QZYVInteractionRecord& record : QZYVInteraction::records())
            titles.append(record.title);
        return titles;
    }

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init()
    {
        // Tests compare the complete list of records or read its first entry, which works only if
        // the list starts empty.
        QZYVInteraction::clear();
        superDoc_ = std::make_unique<TLSuperDoc>();
    }
    void cleanup()
    {
        // On failure QVERIFY2 returns at once, so the reset below is skipped and the document
        // lives until it is replaced by the next init.
        QVERIFY2(QZYVInteraction::unexpected().isEmpty(), "a dialog no script answered");
        superDoc_.reset();
    }

    // Bookmark: a new name is one step; OK on an unchanged dialog and Cancel leave no step.
    void bookmark_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("undo");
        // The accepted column is what edit returns and undo lists the expected step descriptions.
        QTest::newRow("renamed") << "Ok" << "Roads" << true << QStringList{"Edit Bookmark Parameters"};
        // The typed name equals the one the bookmark is created with, so edit returns true
        // although no step is recorded: the return value alone does not tell whether something
        // changed.
        QTest::newRow("unchanged") << "Ok" << "Area" << true << QStringList{};
        QTest::newRow("cancelled") << "Cancel" << "Roads" << false << QStringList{};
    }
    void bookmark()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QStringList, undo);
        TLBookmarkNode* area = superDoc_->mainDocument()->addBookmark(QStringLiteral("Area"), QRectF(0, 0, 300, 200));
        stack().reset();
        // The answer must be queued before edit is called, because edit returns only once the
        // dialog has been answered.
        paramsfixture::answerDialog(QStringLiteral("Edit Bookmark Parameters"), {{QStringLiteral("NAME"), name}}, answer);
        TLDialogEditor editor(nullptr);
        QCOMPARE(area->edit(editor), accepted); // the model's edit entry reaches editBookmark
        QCOMPARE(dialogTitles(), QStringList{"Edit Bookmark Parameters"});
        QStringList done;
        // The index is the number of steps in effect, which undoLast lowers again, so the loop
        // gathers just the steps the edit left behind.
        for (int i = 0; i < stack().index(); ++i)
            done.append(stack().operation(i)->description());
        QCOMPARE(done, undo);
        // Undoing the rename here lets the last comparison hold for all three rows: the name is
        // "Area" because it was restored, was never different, or was not applied.
        if (!done.isEmpty()) {
            QCOMPARE(area->name(), QStringLiteral("Roads"));
            stack().undoLast();
        }
        QCOMPARE(area->name(), QStringLiteral("Area"));
    }

    // Loop: the named setting is the one the dialog opens on; an accepted limit is one step that undoes.
    void loopOpensOnSettingAndApplies()
    {
        TLLoopNode* loop = superDoc_->mainDocument()->addLoop(QStringLiteral("Again"), QRectF(0, 0, 300, 200));
        // Set before the stack is reset, so 5 is the starting value that undoing the edit has to
        // bring back.
        loop->setIterationLimit(QStringLiteral("5"));
        stack().reset();
        QString openedFor;
        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Edit Loop Parameters");
        scripted.answer = QStringLiteral("Ok");
        scripted.values = {{QStringLiteral("LOOP_LIMIT"), QStringLiteral("12")}};
        // Runs while the dialog is open and notes which setting it was opened on; that cannot be
        // read after the edit, when the dialog is done.
        scripted.handler = [&openedFor](QDialog& dialog) {
            // For a dialog of another class the cast gives null, openedFor stays empty and the
            // comparison after the edit fails.
            if (auto* query = qobject_cast<QZYVQueryDialog*>(&dialog))
                openedFor = query->openedFor;
            return QString();
        };
        QZYVInteraction::pushAnswer(scripted);
        TLDialogEditor editor(nullptr);
        // Called directly because the setting to open on is an argument of editLoop, which the
        // loop's own edit entry does not take.
        QVERIFY(editor.editLoop(loop, QStringLiteral("LOOP_LIMIT")));
        QCOMPARE(openedFor, QStringLiteral("LOOP_LIMIT"));
        QCOMPARE(loop->iterationLimit(), QStringLiteral("12"));
        QCOMPARE(stack().index(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Edit Loop Parameters"));
        stack().undoLast();
        QCOMPARE(loop->iterationLimit(), QStringLiteral("5"));

        // Through the loop's own edit entry, cancelled: nothing.
        paramsfixture::answerDialog(QStringLiteral("Edit Loop Parameters"), {{QStringLiteral("LOOP_LIMIT"), "3"}},
                                    QStringLiteral("Cancel"));
        QVERIFY(!loop->edit(editor));
        QCOMPARE(loop->iterationLimit(), QStringLiteral("5"));
        // The earlier step was undone, so the index is already 0; a step from the cancelled dialog
        // would raise it to 1.
        QCOMPARE(stack().index(), 0);
    }

    // A connection is edited only on the canvas that shows its document: without one nothing opens.
    void linkOutsideTheShownCanvasOpensNothing()
    {
        TLMainDoc* main = superDoc_->mainDocument();
        TLTransformerNode* a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"));
        TLTransformerNode* b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        // Calling first() requires a non-empty list, so both transformer types must come with a
        // port on the side used here.
        TLFeatLink* link = main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        stack().reset();
        TLDialogEditor editor(nullptr);
        // False here goes with no dialog at all, as the empty records confirm, whereas for a
        // bookmark it follows a dialog that was cancelled.
        QVERIFY(!link->edit(editor));
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(stack().count(), 0);
    }

    // The loop port of a custom transformer returns to one of its inputs.
    void loopPort_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("chosen") << QStringList{"In", "Again"} << "Ok" << "Again" << true << "Select Input to Loop to"
                                << "Again";
        // The edit still returns true after a cancel, unlike the bookmark's; only the unchanged
        // name and the empty stack show that nothing was applied.
        QTest::newRow("cancelled") << QStringList{"In", "Again"} << "Cancel" << "Again" << true
                                   << "Select Input to Loop to" << "Back";
        // The empty title marks the row in which no selection dialog is expected.
        QTest::newRow("no inputs") << QStringList{} << "Ok" << "" << false << "" << "Back";
    }
    void loopPort()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, answer);
        QFETCH(QString, choice);
        QFETCH(bool, result);
        QFETCH(QString, title);
        QFETCH(QString, name);
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Cleaner"));
        for (const QString& input : inputs)
            sub->addSubDocIONode(input, TLSubDocIONode::Input);
        // No input is called "Back", so a port that still has this name was not pointed at an
        // input.
        TLSubDocIONode* port = sub->addSubDocIONode(QStringLiteral("Back"), TLSubDocIONode::LoopIO);
        stack().reset();
        // Without inputs the queued answer is matched by a part of the message's text, which is
        // checked in full at the end, and not by the title of the selection dialog.
        if (!title.isEmpty())
            paramsfixture::answerDialog(title, {{QStringLiteral("CHOICEMAC"), choice}}, answer);
        else
            QZYVInteraction::pushAnswer(QStringLiteral("no available inputs"), QStringLiteral("Ok"));
        TLDialogEditor editor(nullptr);
        QCOMPARE(port->edit(editor), result);
        QCOMPARE(port->name(), name);
        // Only the "chosen" row gets here with a new name, "Again", and must undo to "Back"; the
        // other two must leave the stack empty.
        if (port->name() != QLatin1String("Back")) {
            QCOMPARE(stack().undoText(), QStringLiteral("Edit Custom Transformer Loop"));
            stack().undoLast();
            QCOMPARE(port->name(), QStringLiteral("Back"));
        } else {
            QCOMPARE(stack().count(), 0);
        }
        if (inputs.isEmpty()) {
            // One record means that the message was the only thing shown and no selection followed
            // it.
            QCOMPARE(QZYVInteraction::records().size(), 1);
            QCOMPARE(QZYVInteraction::records().first().text, QStringLiteral("There are no available inputs to loop to."));
        }
    }

    // One input: it is the choice offered first.
    void loopPortWithOneInputPreselectsIt()
    {
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Cleaner"));
        sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        // The loop port already has the input's name, so accepting the offered choice changes
        // nothing.
        TLSubDocIONode* port = sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::LoopIO);
        stack().reset();
        // The script gives no values, so the recorded ones are those the dialog started with.
        QZYVInteraction::pushAnswer(QStringLiteral("Select Input to Loop to"), QStringLiteral("Ok"));
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editSubDocLoop(port));
        // Asking for value(0) on an empty list gives a default record, so a dialog that never
        // opened shows up as a failed comparison and not as an access out of range.
        const QVariantMap values = QZYVInteraction::records().value(0).values;
        QCOMPARE(values.value(QStringLiteral("CHOICEMAC")).toString(), QStringLiteral("In"));
        // The choice it already had: no step.
        QCOMPARE(stack().count(), 0);
    }

    // The output port: accepted without a rename still records the attribute mode, named after the port;
    // a rename with it undoes as one step; OK on an unchanged dialog adds none.
    void outputPort_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("undo");
        QTest::newRow("mode only") << "Output" << "SELECT" << "Edit Custom Transformer Output 'Output'";
        // The step is described with the name from before the edit: it says 'Output' although the
        // port is "Cleaned" by then.
        QTest::newRow("renamed and mode") << "Cleaned" << "SELECT" << "Edit Custom Transformer Output 'Output'";
        // An empty undo text marks the row that must record no step, and outputPort returns early
        // for it.
        QTest::newRow("unchanged") << "Output" << "ALL" << "";
    }
    void outputPort()
    {
        QFETCH(QString, name);
        QFETCH(QString, mode);
        QFETCH(QString, undo);
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Cleaner"));
        sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input);
        TLSubDocIONode* out = sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(600, 0));
        stack().reset();
        paramsfixture::answerDialog(QStringLiteral("Edit Transformer Output"),
                                    {{QStringLiteral("NAME"), name}, {QStringLiteral("MODE"), mode}});
        TLDialogEditor editor(nullptr);
        QVERIFY(out->edit(editor));
        if (undo.isEmpty()) {
            QCOMPARE(stack().count(), 0);
            return;
        }
        QCOMPARE(stack().index(), 1);
        QCOMPARE(stack().undoText(), undo);
        QCOMPARE(out->name(), name);
        // The dialog's SELECT is held as 1, while the port starts at 0, which the dialog shows as
        // ALL: answering ALL with the old name counts as unchanged.
        QCOMPARE(out->attributePropagationMode(), 1);
        // A single undo has to bring back both the name and the mode, which shows that they were
        // recorded together.
        stack().undoLast();
        QCOMPARE(out->name(), QStringLiteral("Output"));
        QCOMPARE(out->attributePropagationMode(), 0);
    }

    // An input port opens its own editor, titled "Edit Transformer Input"; the answer is always true.
    void inputPortOpensItsEditor()
    {
        TLSubDoc* sub = superDoc_->createSubDocument(QStringLiteral("Cleaner"));
        TLSubDocIONode* in = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input);
        stack().reset();
        paramsfixture::answerDialog(QStringLiteral("Edit Transformer Input"), {{QStringLiteral("NAME"), "Roads"}},
                                    QStringLiteral("Cancel"));
        TLDialogEditor editor(nullptr);
        // The dialog is cancelled and the result is still true, so a caller cannot use it to learn
        // whether the port changed.
        QVERIFY(in->edit(editor));
        QCOMPARE(dialogTitles(), QStringList{"Edit Transformer Input"});
        QCOMPARE(in->name(), QStringLiteral("Input"));
        QCOMPARE(stack().count(), 0);
    }
};

// The test class has Q_OBJECT in a .cpp, so the generated .moc has to be included after the class;
// without it the class's meta-object code is missing at link time.
ZYV_TEST_MAIN(TestObjectEditors)
#include "tst_objecteditors.moc"
