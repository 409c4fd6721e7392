/*
 * Drives the dialog that manages a workspace's user parameters, in two ways. Some tests trigger
 * the editor's command with a scripted answer queued beforehand, then compare the parameters, the
 * document's undo stack and a transformer's reference with what the dialog's edits should give.
 * The others build the dialog straight on a document's parameter manager and work its builder
 * controller, toolbar, context and settings without the command. Dialog answers go through one
 * shared queue, so an answer has to be pushed before the call that opens its dialog.
 */
#include "zyvtest.h"
#include "zyvtesttransformer.h"

#include "editorfixture.h"

#include "actions/manageuserparametersaction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "parameters/qzyvuserparametermgr.h"
#include "parameters/qzyvuserparametermgrcontext.h"
#include "parameters/qzyvuserparametertoolbar.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "prompter/qzyvguibuildercontroller.h"
#include "uicore/qzyvapplicationoperationstack.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(QZYVGuiBuilderController&)>;

// The prompt and default value derive from the name: "A" gets the prompt "A:" and the default "a".
// An empty group leaves the parameter standing alone.
void mupAddParameter(GlobalParameterMgr* mgr, const QString& name, const QString& group = QString())
{
    TLParameterDef def;
    def.name = name;
    def.prompt = name + QStringLiteral(":");
    def.defaultValue = name.toLower();
    mgr->addGlobalParameter(mgr, name, group, -1, def, 0, nullptr, name.toLower());
}

// Answers the next manager dialog: `edit` runs on its builder, then `answer` is pressed.
void mupAnswer(const Edit& edit, const QString& answer = QStringLiteral("Ok"))
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("User Parameters for");
    scripted.answer = answer;
    // The edit is captured by value because the handler runs later, when the dialog opens, after
    // this function has returned.
    scripted.handler = [edit](QDialog& dialog) -> QString {
        // A null edit is allowed and leaves the form as it is; the dialog is then just answered.
        auto* manager = qobject_cast<QZYVUserParameterMgr*>(&dialog);
        if (manager && edit)
            edit(*manager->controller());
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

// The user parameters with their groups, in the manager's order: "A B G/C".
QString mupLayout(const GlobalParameterMgr* mgr)
{
    // Order and grouping both show in the string, so one comparison catches a parameter that
    // moved, changed group, was renamed or went missing.
    QStringList words;
    for (const QString& name : mgr->getParameters(kUserParameter)) {
        const QString group = mgr->getParameterGroupLocation(name);
        words.append(group.isEmpty() ? name : group + QLatin1Char('/') + name);
    }
    return words.join(QLatin1Char(' '));
}

// A text parameter whose name also serves as the constructor's last argument.
ui::param::def::Parameter mupText(const QString& name)
{
    return ui::param::def::Parameter(name, ui::param::def::TextSettings(), name);
}

} // namespace

// Tests that need the command, the undo history or the active tab use EditorFixture; those that
// need just the dialog make do with a bare TLSuperDoc.
class TestManageUserParameters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so answers and records left
    // by one run can't reach the next.
    void init() { QZYVInteraction::clear(); }

    void oneStepPerAcceptedDialog_data();
    void oneStepPerAcceptedDialog();
    void cancelChangesNothing();
    void opensWithTheNamedParameterSelected();
    void builderEditsUndoInsideTheDialog();
    void toolbarFollowsTheSelection();
    void laterParametersCannotBeReferred();
    void settingsAndJsonButton();
};

// Each row gives the starting parameters, the edit made inside the dialog, the undo text the
// accepted dialog should leave and the layout afterwards.
void TestManageUserParameters::oneStepPerAcceptedDialog_data()
{
    QTest::addColumn<QStringList>("before"); // "NAME" or "GROUP/NAME"
    // The column's type has to be the very one QFETCH names later, so both use the Edit alias.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("after");

    // Also the expected text of the rows that only move parameters: a new place or group counts as
    // neither added, changed nor deleted.
    const QString none = QStringLiteral("Manage User Parameters: 0 added, 0 changed, 0 deleted");
    QTest::newRow("no change keeps stand-alone parameters")
        << QStringList{"A", "B", "C"} << Edit([](QZYVGuiBuilderController&) {}) << none << "A B C";
    QTest::newRow("rename")
        << QStringList{"A", "B", "C"} << Edit([](QZYVGuiBuilderController& c) {
               // The edit works on a copy of the definition. editParameter finds the parameter by
               // its old name and takes the new one from the copy.
               ui::param::def::Parameter p = *c.form().findParameterDefinition(QStringLiteral("B"));
               p.setName(QStringLiteral("BEE"));
               QVERIFY(c.editParameter(QStringLiteral("B"), p));
           })
        << "Manage User Parameters: 0 added, 1 changed, 0 deleted"
        << "A BEE C";
    // The definition box of a parameter being edited says so; its prompt travels as an edit.
    QTest::newRow("edit a definition in its box")
        << QStringList{"A", "B", "C"} << Edit([](QZYVGuiBuilderController& c) {
               // This second answer is pushed while the manager dialog is already open, for the
               // box that editParameterDefinition opens on top of it.
               QZYVScriptedAnswer box;
               box.match = QStringLiteral("Edit User Parameter");
               box.answer = QStringLiteral("Ok");
               box.values = {{QStringLiteral("PARAMETER_PROMPT"), QStringLiteral("Bee")}};
               QZYVInteraction::pushAnswer(box);
               QVERIFY(c.editParameterDefinition(QStringLiteral("B")));
               QCOMPARE(c.form().findParameterDefinition(QStringLiteral("B"))->prompt(), QStringLiteral("Bee"));
           })
        << "Manage User Parameters: 0 added, 1 changed, 0 deleted"
        << "A B C";
    QTest::newRow("add to an empty list")
        << QStringList{} << Edit([](QZYVGuiBuilderController& c) {
               // The return value is the name the parameter ended up with, here the one asked for.
               QCOMPARE(c.insertParameter(mupText(QStringLiteral("NEW"))), QStringLiteral("NEW"));
           })
        << "Manage User Parameters: 1 added, 0 changed, 0 deleted"
        << "NEW";
    QTest::newRow("rename onto a deleted name")
        << QStringList{"A", "B"} << Edit([](QZYVGuiBuilderController& c) {
               // B has to go first, since a name still in use is refused. The B that remains is
               // the former A, which is why the text counts one change and one deletion.
               c.selectParameter(QStringLiteral("B"));
               c.onDeleteSelectedParameters();
               ui::param::def::Parameter p = *c.form().findParameterDefinition(QStringLiteral("A"));
               p.setName(QStringLiteral("B"));
               QVERIFY(c.editParameter(QStringLiteral("A"), p));
           })
        << "Manage User Parameters: 0 added, 1 changed, 1 deleted"
        << "B";
    QTest::newRow("swap two names")
        << QStringList{"A", "B"} << Edit([](QZYVGuiBuilderController& c) {
               // Neither name is free at the start, so the swap takes three edits: A to TMP, B to
               // A, TMP to B. The summary counts two changes, so the detour through TMP leaves no
               // trace, and the layout reads "B A" because the places stay put.
               ui::param::def::Parameter a = *c.form().findParameterDefinition(QStringLiteral("A"));
               a.setName(QStringLiteral("TMP"));
               QVERIFY(c.editParameter(QStringLiteral("A"), a));
               ui::param::def::Parameter b = *c.form().findParameterDefinition(QStringLiteral("B"));
               b.setName(QStringLiteral("A"));
               QVERIFY(c.editParameter(QStringLiteral("B"), b));
               a.setName(QStringLiteral("B"));
               QVERIFY(c.editParameter(QStringLiteral("TMP"), a));
           })
        << "Manage User Parameters: 0 added, 2 changed, 0 deleted"
        << "B A";
    QTest::newRow("move into a group")
        << QStringList{"A", "G/B", "C"} << Edit([](QZYVGuiBuilderController& c) {
               // Selecting G, the group itself, before pasting makes C land inside it, behind B.
               c.selectParameter(QStringLiteral("C"));
               c.onCutSelectedParameters();
               c.selectParameter(QStringLiteral("G"));
               c.onPasteParameters();
           })
        << none << "A G/B G/C";
    QTest::newRow("reorder to the top")
        << QStringList{"A", "B", "C"} << Edit([](QZYVGuiBuilderController& c) {
               // C goes from last to first. The step's text still says nothing changed, but the
               // layout comparison shows the new order.
               c.selectParameter(QStringLiteral("C"));
               c.onMoveSelectedParameters(4);
           })
        << none << "C A B";
}

void TestManageUserParameters::oneStepPerAcceptedDialog()
{
    QFETCH(QStringList, before);
    QFETCH(Edit, edit);
    QFETCH(QString, description);
    QFETCH(QString, after);

    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    for (const QString& entry : std::as_const(before)) {
        // For "G/B" the slash is at 1, giving name "B" and group "G". For "A" it is -1, so mid(0)
        // keeps the whole name and the group stays empty.
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        mupAddParameter(mgr, entry.mid(slash + 1), slash < 0 ? QString() : entry.left(slash));
    }
    // A transformer refers to the first parameter: renames reach it.
    TLTransformerNode* logger = zyvtest::catalogueTransformer(main, QStringLiteral("Logger"), QStringLiteral("L"));
    // The row that starts with an empty list has no A to refer to.
    if (!before.isEmpty())
        logger->setParameterValue(QStringLiteral("LOG_MESSAGE"), QStringLiteral("$(A)"));
    // Both snapshots are taken after the setup, so the parameters and the transformer added above
    // don't count as steps of the dialog.
    const QString layoutBefore = mupLayout(mgr);
    const int steps = e.doc().operationStack().count();

    QAction* command = e.command(QStringLiteral("ManageUserParameter"));
    QVERIFY(command);
    // The command's state is brought up to date by hand, because no menu is opened here that would
    // do it.
    qobject_cast<QZYVAction*>(command)->updateState();
    QVERIFY(command->isEnabled());
    mupAnswer(edit);
    command->trigger();
    // Nothing may have asked a question that no queued answer covered.
    QVERIFY(QZYVInteraction::unexpected().isEmpty());

    QCOMPARE(mupLayout(mgr), after);
    // A row that only moves parameters keeps the zero text but changes the layout, so it must
    // still make exactly one step. The row without any change fails both halves and skips these
    // checks.
    if (mupLayout(mgr) != layoutBefore || description != QLatin1String("Manage User Parameters: 0 added, 0 changed, 0 deleted")) {
        QCOMPARE(e.doc().operationStack().count(), steps + 1);
        QCOMPARE(e.doc().operationStack().undoText(), description);
    }
    // Here B is renamed, so a reference to A must stay as it was.
    if (QTest::currentDataTag() == QLatin1String("rename"))
        QCOMPARE(logger->getParameterValue(QStringLiteral("LOG_MESSAGE"), 0), QStringLiteral("$(A)"));
    // The parameter the transformer refers to is now called B, and the reference must follow the
    // parameter rather than the name.
    if (QTest::currentDataTag() == QLatin1String("swap two names"))
        QCOMPARE(logger->getParameterValue(QStringLiteral("LOG_MESSAGE"), 0), QStringLiteral("$(B)"));

    // One undo puts every parameter back where and as it was.
    if (e.doc().operationStack().count() > steps) {
        // Runs only if the dialog made a step; otherwise undo would take back part of the setup.
        e.doc().operationStack().undo();
        QCOMPARE(mupLayout(mgr), layoutBefore);
        if (!before.isEmpty())
            QCOMPARE(logger->getParameterValue(QStringLiteral("LOG_MESSAGE"), 0), QStringLiteral("$(A)"));
        // Redo has to give the accepted layout again, including the new names and groups.
        e.doc().operationStack().redo();
        QCOMPARE(mupLayout(mgr), after);
    }
}

// X is really inserted into the dialog's form before Cancel is pressed, so the test shows that
// edits stay in the dialog until it is accepted.
void TestManageUserParameters::cancelChangesNothing()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    mupAddParameter(main->globalParameterManager(), QStringLiteral("A"));
    // Counted after A was added, so that the setup is not mistaken for a step of the dialog.
    const int steps = e.doc().operationStack().count();
    mupAnswer([](QZYVGuiBuilderController& c) { c.insertParameter(mupText(QStringLiteral("X"))); },
              QStringLiteral("Cancel"));
    auto* command = qobject_cast<QZYVAction*>(e.command(QStringLiteral("ManageUserParameter")));
    command->updateState();
    command->trigger();
    QCOMPARE(e.doc().operationStack().count(), steps);
    QCOMPARE(mupLayout(main->globalParameterManager()), QStringLiteral("A"));
    // The titles are gathered into a list so that a failure prints the dialogs that did appear.
    QStringList titles;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        titles.append(record.title);
    QVERIFY2(titles.contains(QStringLiteral("User Parameters for '%1'").arg(main->title())), qPrintable(titles.join('|')));
}

// B is the second of the two parameters, so a dialog that merely selected its first entry would
// fail.
void TestManageUserParameters::opensWithTheNamedParameterSelected()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    mupAddParameter(main->globalParameterManager(), QStringLiteral("A"));
    mupAddParameter(main->globalParameterManager(), QStringLiteral("B"));
    QString selected;
    // The selection is read from inside the handler, while the dialog is still open, and kept in a
    // local that outlives it.
    mupAnswer([&](QZYVGuiBuilderController& c) { selected = c.primarySelection(); }, QStringLiteral("Cancel"));
    ManageUserParametersAction action(e.window()->superView(), QStringLiteral("B"), nullptr);
    action.trigger();
    QCOMPARE(selected, QStringLiteral("B"));
}

// The dialog is never executed: its controller and its own undo stack work as soon as setForm has
// given them a form. This stack is separate from the document's.
void TestManageUserParameters::builderEditsUndoInsideTheDialog()
{
    TLSuperDoc doc;
    GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
    mupAddParameter(mgr, QStringLiteral("A"));
    mupAddParameter(mgr, QStringLiteral("B"));
    QZYVUserParameterMgr dialog(*mgr, nullptr);
    dialog.setForm(mgr->getQuery(kUserParameter)->definition(), QString());
    QZYVGuiBuilderController& c = *dialog.controller();

    // The copy gets a free name, A_2, and goes right behind the selected A instead of to the end.
    c.selectParameter(QStringLiteral("A"));
    c.onCopySelectedParameters();
    c.onPasteParameters();
    QCOMPARE(c.form().parameterNames(), (QStringList{"A", "A_2", "B"}));
    ui::param::def::Parameter b = *c.form().findParameterDefinition(QStringLiteral("B"));
    b.setName(QStringLiteral("A_2"));
    QVERIFY(!c.editParameter(QStringLiteral("B"), b)); // taken
    b.setName(QStringLiteral("2B"));
    QVERIFY(!c.editParameter(QStringLiteral("B"), b)); // not a name
    b.setName(QStringLiteral("BEE"));
    QVERIFY(c.editParameter(QStringLiteral("B"), b));
    // The map leads from the name the form started with to the present one. A_2 is not in it,
    // being new rather than renamed.
    QCOMPARE(c.renameMap(), (QHash<QString, QString>{{"B", "BEE"}}));

    // Two steps are on the stack, the paste and the accepted rename. The two refused edits added
    // none, so the first undo takes back BEE and the second A_2.
    dialog.operationStack()->undo();
    QCOMPARE(c.renameMap(), (QHash<QString, QString>{}));
    QCOMPARE(c.form().parameterNames(), (QStringList{"A", "A_2", "B"}));
    dialog.operationStack()->undo();
    QCOMPARE(c.form().parameterNames(), (QStringList{"A", "B"}));
    // Redo has to bring back the rename map along with the names.
    dialog.operationStack()->redo();
    dialog.operationStack()->redo();
    QCOMPARE(c.form().parameterNames(), (QStringList{"A", "A_2", "BEE"}));
    QCOMPARE(c.renameMap(), (QHash<QString, QString>{{"B", "BEE"}}));

    // A renamed parameter that is then deleted leaves no rename behind.
    c.selectParameter(QStringLiteral("BEE"));
    c.onDeleteSelectedParameters();
    QVERIFY(c.renameMap().isEmpty());
    QVERIFY(dialog.operationStack()->canUndo());
    // setForm starts over with an empty stack.
    dialog.setForm(mgr->getQuery(kUserParameter)->definition(), QString());
    QVERIFY(!dialog.operationStack()->canUndo());
}

// Follows the buttons through four states: nothing selected, the first parameter selected, the
// same one moved down, and a selection inside a table.
void TestManageUserParameters::toolbarFollowsTheSelection()
{
    TLSuperDoc doc;
    GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
    for (const char* name : {"A", "B", "C"})
        mupAddParameter(mgr, QLatin1String(name));
    QZYVUserParameterMgr dialog(*mgr, nullptr);
    dialog.setForm(mgr->getQuery(kUserParameter)->definition(), QString());
    // Paste depends on what the clipboard holds, so content left from earlier could enable it
    // before this test copies anything.
    QApplication::clipboard()->clear();
    QZYVUserParameterToolBar* bar = dialog.toolBar();
    // Finds a button's action by object name. The name has to exist, since the result is used
    // without a null check.
    auto enabled = [bar](const char* name) { return bar->findChild<QAction*>(QLatin1String(name))->isEnabled(); };

    QVERIFY(enabled("add"));
    // With no selection and an empty history and clipboard, adding is the one thing offered.
    for (const char* name : {"moveUp", "moveDown", "moveToTop", "moveToBottom", "cut", "copy", "delete", "paste",
                             "undo", "redo"})
        QVERIFY2(!enabled(name), name);
    dialog.controller()->selectParameter(QStringLiteral("A"));
    // A is the first of three, so it can go down but not up.
    QVERIFY(!enabled("moveUp") && !enabled("moveToTop"));
    QVERIFY(enabled("moveDown") && enabled("moveToBottom") && enabled("cut") && enabled("copy") && enabled("delete"));
    dialog.controller()->onCopySelectedParameters();
    QVERIFY(enabled("paste"));
    // A moves from first to second place, which makes moving up possible and gives undo a step to
    // take back.
    dialog.controller()->onMoveSelectedParameters(2);
    QCOMPARE(dialog.getForm().parameterNames(), (QStringList{"B", "A", "C"}));
    QVERIFY(enabled("undo") && enabled("moveUp"));
    QCOMPARE(bar->findChild<QAction*>(QStringLiteral("moveDown"))->toolTip(), QStringLiteral("Move Down (Ctrl+Down)"));

    // Inside a table only undo and redo are offered, until another selection.
    dialog.onPrimarySelectionChanged(QStringLiteral("A"), guibuilderutil::TableInfo{QStringLiteral("T"), QString()});
    QVERIFY(enabled("undo") && !enabled("add") && !enabled("cut") && !enabled("paste"));
    // A plain refresh must not forget that the selection is inside a table and switch the buttons
    // on again.
    bar->updateState();
    QVERIFY(!enabled("add"));
    // An empty TableInfo means the selection is outside any table, and the usual buttons come
    // back.
    dialog.onPrimarySelectionChanged(QStringLiteral("A"), {});
    QVERIFY(enabled("add") && enabled("cut"));
}

// With a current parameter set, the context offers those in front of it and leaves out the
// parameter itself: for P3 out of P1 to P5 that is P1 and P2. The full list stays available
// through getAllUserParameters.
void TestManageUserParameters::laterParametersCannotBeReferred()
{
    TLSuperDoc doc;
    GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
    for (const char* name : {"P1", "P2", "P3", "P4", "P5"})
        mupAddParameter(mgr, QLatin1String(name));
    QZYVUserParameterMgr dialog(*mgr, nullptr);
    dialog.setForm(mgr->getQuery(kUserParameter)->definition(), QStringLiteral("P3"));
    QZYVUserParameterMgrContext context(dialog);
    QCOMPARE(context.getUserParameters()->parameterNames(), (QStringList{"P1", "P2", "P3", "P4", "P5"}));
    context.setGlobalParameterName(QStringLiteral("P3"));
    QCOMPARE(context.getUserParameters()->parameterNames(), (QStringList{"P1", "P2"}));
    QCOMPARE(context.getAllUserParameters()->parameterNames().size(), 5);
}

void TestManageUserParameters::settingsAndJsonButton()
{
    TLSuperDoc doc;
    GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
    // Declared outside the block so that the state the first dialog stored can be compared with
    // what the second restores.
    QByteArray stored;
    {
        // The block destroys the first dialog before the second is built, so the two share nothing
        // but the settings.
        QZYVUserParameterMgr dialog(*mgr, nullptr);
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("editJsonButton")));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("previewButton")));
        // exec() blocks until the dialog is closed, so the answer must already be waiting.
        QZYVInteraction::pushAnswer(QStringLiteral("User Parameters for"), QStringLiteral("Cancel"));
        dialog.exec();
        // Without a stored split the panes start equal.
        const QList<int> sizes = dialog.splitter()->sizes();
        QCOMPARE(sizes.size(), 2);
        // An odd width can't be halved evenly, hence the tolerance of one pixel.
        QVERIFY(qAbs(sizes[0] - sizes[1]) <= 1);
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getZYVSettings());
        // Read once exec() has returned: closing the dialog, even with Cancel, has stored the
        // splitter's state.
        stored = settings->value(QStringLiteral("GUI/UserParameterMgrSplitterState")).toByteArray();
        QCOMPARE(stored, dialog.splitter()->saveState());
    }
    // Set before the second dialog is constructed, because its constructor decides whether the
    // button exists.
    ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ShowUserParameterJsonEditor"),
                                                                  QStringLiteral("true"));
    QZYVUserParameterMgr dialog(*mgr, nullptr);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("editJsonButton")));
    QZYVInteraction::pushAnswer(QStringLiteral("User Parameters for"), QStringLiteral("Cancel"));
    dialog.exec();
    QCOMPARE(dialog.splitter()->saveState(), stored);
    // Takes the override back so that it doesn't outlast this test.
    ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(QStringLiteral("ShowUserParameterJsonEditor"));
}

ZYV_TEST_MAIN(TestManageUserParameters)
#include "tst_manageuserparameters.moc"
