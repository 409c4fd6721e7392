// The navigator's parameter actions on a small workspace under a document controller: what each
// writes into the model, that it is one undo step, and what a cancelled or unchanged dialog leaves.
#include "zyvtest.h"

#include "server/manager.h"
#include "server/qzyvservermanager.h"

#include "navigatorfixture.h"

#include "actions/copyglobalparameteraction.h"
#include "actions/createuserparameteraction.h"
#include "actions/deleteuserparameteraction.h"
#include "actions/deploymentparameterdeletealllocaloverridesaction.h"
#include "actions/deploymentparameterdeletelocaloverrideaction.h"
#include "actions/deploymentparameterlocaloverrideaction.h"
#include "actions/duplicateglobalparameteraction.h"
#include "actions/editglobalparametersaction.h"
#include "actions/editparameteraction.h"
#include "actions/linktoparameteraction.h"
#include "actions/pasteglobalparameteraction.h"
#include "actions/replaceparameteraction.h"
#include "actions/selectfromparameterlistdialog.h"
#include "actions/unlinkparameteraction.h"
#include "actions/userparameterapplytoaction.h"
#include "actions/userparameterdragmoveaction.h"
#include "params/modelform.h"
#include "prompter/qzyvquerydialog.h"
#include "params/userparametermime.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>

using namespace navfixture;

namespace {

// A workspace with one transformer "T" whose parameter "P" holds `value`.
struct UpaWorkspace
{
    // The value may refer to a user parameter that does not exist yet, as in "$(OLD)"; such tests
    // add the parameter right after building the workspace.
    explicit UpaWorkspace(const QString& value = QStringLiteral("plain"))
    {
        t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("T"));
        addOwnParameter(t, QStringLiteral("P"), value, QStringLiteral("TEXT"), QStringLiteral("Prompt P"));
    }
    GlobalParameterMgr* mgr() const { return ws.main()->globalParameterManager(); }
    TLSuperDocOperationStack& stack() const { return ws.superDoc->operationStack(); }
    // Reads from the model on each call, so the same check serves before and after an undo.
    QString p() const { return t->getParameterValue(QStringLiteral("P")); }
    // The list comes in the manager's order, and the tests compare that order too, not just which
    // names are present.
    QStringList users() const { return mgr()->getParameters(kUserParameter); }

    NavWorkspace ws;
    // A plain pointer into the workspace, set in the constructor body once ws exists. Nothing here
    // deletes it.
    TLTransformerNode* t = nullptr;
};

// The published value becomes the default of the definition, and the local one is passed on its
// own as the current value. Giving the same text for both, as with "server" and "server", sets up
// a parameter without an override.
void upaAddDeployment(TLDoc* doc, const QString& name, const QString& published, const QString& local,
                      const QString& guiType = QStringLiteral("TEXT"))
{
    TLParameterDef def;
    def.name = name;
    def.prompt = name;
    def.guiType = guiType;
    def.kind = kDeploymentParameter;
    def.defaultValue = published;
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, local);
}

// Answers the next form dialog matching `match` with `values` and `answer`.
void upaAnswer(const QString& match, const QVariantMap& values, const QString& answer = QStringLiteral("Ok"))
{
    // The answer has to be queued before the action is triggered. Empty values mean that the
    // dialog is accepted with what it already shows, which is how the tests ask for an unchanged
    // dialog.
    QZYVScriptedAnswer scripted;
    scripted.match = match;
    scripted.answer = answer;
    scripted.values = values;
    QZYVInteraction::pushAnswer(scripted);
}

} // namespace

class TestUserParameterActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadCatalogue(); }
    // A test that stops early can leave answers behind, and the next test must not have its
    // dialogs answered by them.
    void init() { QZYVInteraction::clear(); }
    // An answer still waiting means that an expected dialog did not open, which the checks on the
    // model alone could miss.
    void cleanup() { QCOMPARE(QZYVInteraction::pendingAnswers(), 0); }

    // --- workspace header ------------------------------------------------------------------------

    void headerEdit_data()
    {
        // Each row starts from a header with the single line #! A="1"; steps is the number of undo
        // steps expected after the dialog is accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("steps");
        QTest::newRow("trailing empty lines dropped")
            << QStringLiteral("#! A=\"1\"\n#! B=\"2\"\n\n\n") << QStringList{"#! A=\"1\"", "#! B=\"2\""} << 1;
        QTest::newRow("unchanged: no step") << QStringLiteral("#! A=\"1\"") << QStringList{"#! A=\"1\""} << 0;
        // Empty text gives an empty list of lines, not a list holding one empty line.
        QTest::newRow("emptied") << QString() << QStringList{} << 1;
    }

    void headerEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QFETCH(int, steps);
        UpaWorkspace w;
        HeaderMgr* header = w.ws.main()->headerMgr();
        // Set directly on the manager, which leaves no undo step: the unchanged row below still
        // expects a count of 0.
        header->replaceLines({QStringLiteral("#! A=\"1\"")});
        const QStringList before = header->lines();
        upaAnswer(QStringLiteral("Workspace Header"), {{QStringLiteral("text"), typed}});
        // The document stands in both places, because the header is treated as a parameter of the
        // document itself and not of a transformer.
        EditParameterAction edit(w.ws.main(), w.ws.main(), TLMainDoc::kHeaderParameterName, nullptr);
        edit.onTriggered();
        QCOMPARE(header->lines(), stored);
        QCOMPARE(w.stack().count(), steps);
        // Without a step there is neither a name to compare nor anything to undo.
        if (steps) {
            QCOMPARE(w.stack().undoText(), QStringLiteral("Edit Workspace Header"));
            w.stack().undo();
            QCOMPARE(header->lines(), before);
        }
    }

    // A header that does not read as header lines is refused with its line and the reason.
    void headerCheck_data()
    {
        QTest::addColumn<QString>("text");
        // Lines count from 1, which leaves 0 free to mark text that has to be accepted.
        QTest::addColumn<int>("line");
        // The section opened on the third line is closed on the fourth, so nothing is left open at
        // the end.
        QTest::newRow("good") << QStringLiteral("DEFAULT_MACRO A 1\nGUI TEXT A A:\n#! START_SOURCE_HEADER CSV CSV_1\n#! END_HEADER") << 0;
        // The first line is valid and the second has a name starting with a digit, so the report
        // has to say 2 and not just the first line.
        QTest::newRow("macro name") << QStringLiteral("DEFAULT_MACRO A 1\nDEFAULT_MACRO 1A x") << 2;
        // Here the closing line itself is at fault, as no section was opened before it.
        QTest::newRow("end of no section") << QStringLiteral("#! END_HEADER") << 1;
        QTest::newRow("section left open") << QStringLiteral("DEFAULT_MACRO A 1\n#! START_DEST_HEADER CSV CSV_2") << 2;
        // A hex escape takes in any hex digits that follow it, so text added after \x01 would have
        // to go into a separate literal.
        QTest::newRow("control character") << QStringLiteral("DEFAULT_MACRO A \x01") << 1;
    }

    void headerCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        // Starts at a value that no row expects, so a check that refuses the text without setting
        // the line is noticed.
        int found = -1;
        QString reason;
        const bool ok = HeaderMgr::checkText(text, &found, &reason);
        QCOMPARE(ok, line == 0);
        if (line) {
            QCOMPARE(found, line);
            QVERIFY(!reason.isEmpty());
        }
    }

    // --- create, link, unlink -------------------------------------------------------------------

    void createLinksAndUndoesInOneStep()
    {
        UpaWorkspace w(QStringLiteral("kept value"));
        // Takes the name P beforehand, so the name suggested for the transformer's parameter P is
        // no longer free.
        addUserParameter(w.ws.main(), QStringLiteral("P"), QStringLiteral("taken"));
        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Add User Parameter");
        scripted.answer = QStringLiteral("Ok");
        QString shown;
        // The name is chosen by the dialog, so the test has to read it while the dialog is open
        // and uses it in the checks that follow. The cast relies on the match text picking a query
        // dialog.
        scripted.handler = [&shown](QDialog& dialog) {
            shown = static_cast<QZYVQueryDialog&>(dialog).recordedValues().value(QStringLiteral("PARAMETER_NAME")).toString();
            return QString();
        };
        QZYVInteraction::pushAnswer(scripted);
        CreateUserParameterAction create(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        create.onTriggered();
        // The suggested name collided with "P": the dialog shows a free one and the step is named after it.
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown != QStringLiteral("P"));
        // The old value moves into the new parameter and the transformer keeps just a reference to
        // it, so what the transformer works with stays "kept value".
        QCOMPARE(w.p(), QStringLiteral("$(%1)").arg(shown));
        QCOMPARE(w.mgr()->getParameterValue(shown), QStringLiteral("kept value"));
        // Creating the parameter and linking to it belong together: undoing one without the other
        // would leave a reference to nothing or an unused parameter.
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Create User Parameter '%1'").arg(shown));
        w.stack().undo();
        QCOMPARE(w.p(), QStringLiteral("kept value"));
        // The P that was there before is neither overwritten nor removed along with the new
        // parameter.
        QCOMPARE(w.users(), QStringList{QStringLiteral("P")});
    }

    void createCancelledChangesNothing()
    {
        UpaWorkspace w;
        QZYVInteraction::pushAnswer(QStringLiteral("Add User Parameter"), QStringLiteral("Cancel"));
        CreateUserParameterAction create(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        create.onTriggered();
        // The value, the parameter list and the undo stack are checked separately, since a
        // parameter could be added without being linked.
        QCOMPARE(w.p(), QStringLiteral("plain"));
        QVERIFY(w.users().isEmpty());
        QCOMPARE(w.stack().count(), 0);
    }

    // Deployment parameters are sorted by name with numbers by value, so D9 comes before D10
    // although it was added later. User parameters keep the order of their list, U2 before U1. The
    // groups appear in a fixed order and not in the order the kinds are asked for.
    void selectionListOrder()
    {
        UpaWorkspace w;
        upaAddDeployment(w.ws.main(), QStringLiteral("D10"), QString(), QString());
        upaAddDeployment(w.ws.main(), QStringLiteral("D9"), QString(), QString());
        addUserParameter(w.ws.main(), QStringLiteral("U2"), QStringLiteral("x"));
        addUserParameter(w.ws.main(), QStringLiteral("U1"), QStringLiteral("y"));
        std::unique_ptr<ui::param::model::Form> form(SelectFromParameterListDialog::createParameterSelectionQuery(
            {kUserParameter, kServerParameter, kDeploymentParameter}, QStringLiteral("T"), QStringLiteral("P"), *w.mgr()));
        // A separator opens each group and one more closes the list. Server parameters are asked
        // for too, but there are none, so they add no separator of their own.
        QCOMPARE(SelectFromParameterListDialog::choiceValues(*form),
                 (QStringList{"-----", "D9", "D10", "-----", "U2", "U1", "-----"}));
        std::unique_ptr<ui::param::model::Form> users(SelectFromParameterListDialog::createParameterSelectionQuery(
            {kUserParameter}, QStringLiteral("T"), QStringLiteral("P"), *w.mgr()));
        // With a single kind, two separators remain, one on each side of the names.
        QCOMPARE(SelectFromParameterListDialog::choiceValues(*users), (QStringList{"-----", "U2", "U1", "-----"}));
    }

    // The separator and the empty start value name no parameter: OK stays refused on them.
    void linkRefusesSeparatorAndEmpty_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("separator") << QStringLiteral("-----");
        QTest::newRow("empty") << QString();
    }

    void linkRefusesSeparatorAndEmpty()
    {
        QFETCH(QString, choice);
        UpaWorkspace w;
        addUserParameter(w.ws.main(), QStringLiteral("U"), QStringLiteral("x"));
        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Link to a Parameter");
        scripted.answer = QStringLiteral("Ok");
        // The form field is addressed by the dialog's own constant, so the test follows if that
        // name changes.
        scripted.values = {{QString::fromLatin1(SelectFromParameterListDialog::kSelectParameterFormName), choice}};
        // Starts as true, so the test cannot pass if the handler is never called.
        bool okEnabled = true;
        scripted.handler = [&okEnabled](QDialog& dialog) {
            okEnabled = static_cast<QZYVQueryDialog&>(dialog).okButton()->isEnabled();
            // Replaces the scripted Ok, because the button is expected to be disabled and the
            // dialog still has to end.
            return QStringLiteral("Cancel");
        };
        QZYVInteraction::pushAnswer(scripted);
        LinkToParameterAction link(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        link.onTriggered();
        QVERIFY(!okEnabled);
        // Refusing the choice must also leave the old value alone, with no step recorded.
        QCOMPARE(w.p(), QStringLiteral("plain"));
        QCOMPARE(w.stack().count(), 0);
    }

    // Link and unlink carry the clean-up of user parameters left without a reference.
    void linkAndUnlinkCleanUp()
    {
        // P refers to OLD from the start, which makes that reference the last one OLD has when the
        // link is changed.
        UpaWorkspace w(QStringLiteral("$(OLD)"));
        addUserParameter(w.ws.main(), QStringLiteral("OLD"), QStringLiteral("old value"));
        // NEW has no reference yet. It survives the clean-up because P already refers to it by the
        // time the link is done.
        addUserParameter(w.ws.main(), QStringLiteral("NEW"), QStringLiteral("new value"));
        upaAnswer(QStringLiteral("Link to a Parameter"),
                  {{QString::fromLatin1(SelectFromParameterListDialog::kSelectParameterFormName), QStringLiteral("NEW")}});
        LinkToParameterAction link(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        link.onTriggered();
        QCOMPARE(w.p(), QStringLiteral("$(NEW)"));
        // OLD went with the link, since nothing refers to it any more.
        QCOMPARE(w.users(), QStringList{QStringLiteral("NEW")});
        QCOMPARE(w.stack().undoText(), QStringLiteral("Link to a Parameter"));

        UnlinkParameterAction unlink(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        unlink.onTriggered();
        // Unlinking writes the value of NEW in place of the reference. NEW then has no user left
        // and is removed as well.
        QCOMPARE(w.p(), QStringLiteral("new value"));
        QVERIFY(w.users().isEmpty());
        // One step for the link and one for the unlink, each including its clean-up.
        QCOMPARE(w.stack().count(), 2);
        w.stack().undo();
        QCOMPARE(w.p(), QStringLiteral("$(NEW)"));
        QCOMPARE(w.users(), QStringList{QStringLiteral("NEW")});
        w.stack().undo();
        QCOMPARE(w.p(), QStringLiteral("$(OLD)"));
        // OLD is back in front of NEW, so undo restores the place in the list and not just the
        // parameter.
        QCOMPARE(w.users(), (QStringList{QStringLiteral("OLD"), QStringLiteral("NEW")}));
    }

    // There is no reference to resolve in "plain", so the action must not record an empty step.
    void unlinkOfPlainValueDoesNothing()
    {
        UpaWorkspace w;
        UnlinkParameterAction unlink(w.ws.main(), w.t, QStringLiteral("P"), nullptr);
        unlink.onTriggered();
        QCOMPARE(w.p(), QStringLiteral("plain"));
        QCOMPARE(w.stack().count(), 0);
    }

    // --- the user-parameter list ----------------------------------------------------------------

    void dragMoveOrder()
    {
        UpaWorkspace w;
        for (const char* name : {"Q", "P1", "P2", "P3", "R"})
            addUserParameter(w.ws.main(), QString::fromLatin1(name), QStringLiteral("v"));
        QList<ui::param::model::userparametermime::ParameterMimeData> dragged;
        // The dragged order differs from the list order P1, P2, P3, which shows which of the two
        // the move follows.
        for (const char* name : {"P3", "P1", "P2"}) {
            ui::param::model::userparametermime::ParameterMimeData data;
            // Only the name is filled in; the other fields stay as constructed, so the move within
            // the list has to work from names.
            data.name = QString::fromLatin1(name);
            dragged.append(data);
        }
        // R is the row the block is dropped at, and the block lands behind it.
        UserParameterDragMoveAction move(w.ws.main(), dragged, QString(), QStringLiteral("R"), nullptr);
        move.onTriggered();
        // Q stays in place, R moves up, and the three follow in the order they were dragged: P3,
        // P1, P2.
        QCOMPARE(w.users(), (QStringList{"Q", "R", "P3", "P1", "P2"}));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Move 3 User Parameters"));
        w.stack().undo();
        // The three return to their own places between Q and R, in their former order and not the
        // dragged one.
        QCOMPARE(w.users(), (QStringList{"Q", "P1", "P2", "P3", "R"}));
    }

    void deleteDescriptionsAndCleanUp_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("left");
        // A refers to B: deleting A leaves B without a reference, and it goes in the same step.
        QTest::newRow("one") << QStringList{"A"} << "Delete User Parameter 'A'" << QStringList{"C"};
        // The description counts the names asked for, so it says 2 although B goes too and three
        // parameters disappear.
        QTest::newRow("two") << QStringList{"A", "C"} << "Delete 2 User Parameters" << QStringList{};
    }

    void deleteDescriptionsAndCleanUp()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, description);
        QFETCH(QStringList, left);
        // T refers to C, which keeps C out of the clean-up in the first row. In the second row C
        // is named for deletion and goes in spite of that reference.
        UpaWorkspace w(QStringLiteral("$(C)"));
        addUserParameter(w.ws.main(), QStringLiteral("A"), QStringLiteral("$(B)"));
        addUserParameter(w.ws.main(), QStringLiteral("B"), QStringLiteral("b"));
        addUserParameter(w.ws.main(), QStringLiteral("C"), QStringLiteral("c"));
        DeleteUserParameterAction del(w.ws.main(), names, nullptr);
        del.onTriggered();
        QCOMPARE(w.users(), left);
        // The clean-up must not add a step of its own.
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), description);
        w.stack().undo();
        // B is expected back too, though it was removed by the clean-up and not by name, and the
        // list has its first order again.
        QCOMPARE(w.users(), (QStringList{"A", "B", "C"}));
    }

    void editAllDefaults()
    {
        UpaWorkspace w(QStringLiteral("$(A)"));
        addUserParameter(w.ws.main(), QStringLiteral("A"), QStringLiteral("a"));
        addUserParameter(w.ws.main(), QStringLiteral("B"), QStringLiteral("b"));
        // Unchanged: nothing is executed.
        upaAnswer(QStringLiteral("Edit User Parameter Defaults"), {});
        // One action object serves both dialogs, so the second trigger also shows that an
        // unchanged first one leaves nothing behind in it.
        EditGlobalParametersAction all(w.mgr(), QString(), nullptr);
        QVERIFY(all.isEnabled());
        all.onTriggered();
        QCOMPARE(w.stack().count(), 0);
        // One changed value: one step named after the action.
        upaAnswer(QStringLiteral("Edit User Parameter Defaults"), {{QStringLiteral("B"), QStringLiteral("bee")}});
        all.onTriggered();
        // B has no reference, yet it is still there after the edit: changing defaults does not
        // carry the clean-up that link and delete do.
        QCOMPARE(w.mgr()->getParameterValue(QStringLiteral("B")), QStringLiteral("bee"));
        // The value left alone in the form must keep its content when another one is written.
        QCOMPARE(w.mgr()->getParameterValue(QStringLiteral("A")), QStringLiteral("a"));
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Edit User Parameter Default Values"));
        w.stack().undo();
        QCOMPARE(w.mgr()->getParameterValue(QStringLiteral("B")), QStringLiteral("b"));
    }

    // Without a user parameter the form would have no field, so the action is already disabled
    // when it is built.
    void editAllNeedsUserParameters()
    {
        UpaWorkspace w;
        EditGlobalParametersAction all(w.mgr(), QString(), nullptr);
        QVERIFY(!all.isEnabled());
    }

    // --- deployment parameters ------------------------------------------------------------------

    void serverValueText_data()
    {
        // The published text is raw and the shown text is rich text, so the function has to escape
        // the one and add its own markup around it.
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("shown");
        // The text "x" is given as well, to show that a missing parameter is reported as such
        // whatever value comes with it.
        QTest::newRow("missing") << "x" << true << false << "<i>Missing&nbsp;Parameter</i>";
        // The value must not wrap. A space becomes a non-breaking one, a slash gets a word joiner
        // on both sides, and a hyphen is replaced by its non-breaking form.
        QTest::newRow("one line") << "a b/c-d" << false << false << "<b>a&nbsp;b&#8288;/&#8288;c&#8209;d</b>";
        // Escaping has to come before the joiners are put in, or the ampersands of the added
        // entities would be escaped too. The slash inside the value's own closing tag is treated
        // like any other slash.
        QTest::newRow("markup escaped") << "<b>x</b>&" << false << false << "<b>&lt;b&gt;x&lt;&#8288;/&#8288;b&gt;&amp;</b>";
        // An empty value gets words of its own, since an empty bold element would show nothing at
        // all.
        QTest::newRow("empty") << "" << false << false << "<i>Empty&nbsp;Value</i>";
        // Eight asterisks for a value of six characters: the mask does not follow the length of
        // the password.
        QTest::newRow("password") << "secret" << false << true << "********";
    }

    void serverValueText()
    {
        QFETCH(QString, published);
        QFETCH(bool, missing);
        QFETCH(bool, password);
        QFETCH(QString, shown);
        QCOMPARE(DeploymentParameterLocalOverrideAction::serverValueText(published, missing, password), shown);
    }

    void localValues()
    {
        UpaWorkspace w;
        // D starts without an override and E with one, "mine" over "srv".
        upaAddDeployment(w.ws.main(), QStringLiteral("D"), QStringLiteral("server"), QStringLiteral("server"));
        upaAddDeployment(w.ws.main(), QStringLiteral("E"), QStringLiteral("srv"), QStringLiteral("mine"));
        GlobalParameterMgr* mgr = w.mgr();
        // Accepted unchanged: nothing.
        upaAnswer(QStringLiteral("Set Local Value"), {});
        DeploymentParameterLocalOverrideAction set(w.ws.main(), QStringLiteral("D"), nullptr);
        set.onTriggered();
        // The value accepted is the one already held, so there is nothing to undo.
        QCOMPARE(w.stack().count(), 0);
        upaAnswer(QStringLiteral("Set Local Value"), {{QStringLiteral("LocalValue"), QStringLiteral("local")}});
        set.onTriggered();
        QCOMPARE(mgr->getParameterValue(QStringLiteral("D")), QStringLiteral("local"));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Set value override on deployment parameter \"D\""));

        DeploymentParameterDeleteLocalOverrideAction drop(w.ws.main(), QStringLiteral("D"), nullptr);
        drop.onTriggered();
        // Deleting the override does not empty the parameter but returns it to the default in its
        // definition.
        QCOMPARE(mgr->getParameterValue(QStringLiteral("D")), QStringLiteral("server"));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Delete value override on deployment parameter \"D\""));

        // GONE names no parameter and comes first, so the action has to pass over it and still
        // reach E.
        DeploymentParameterDeleteAllLocalOverridesAction all(w.ws.main(), {QStringLiteral("GONE"), QStringLiteral("E")}, nullptr);
        all.onTriggered();
        QCOMPARE(mgr->getParameterValue(QStringLiteral("E")), QStringLiteral("srv"));
        // Setting D, dropping D and dropping the rest make three; the dialog accepted unchanged at
        // the start added none.
        QCOMPARE(w.stack().count(), 3);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Delete all deployment parameter value overrides"));

        DeploymentParameterDeleteAllLocalOverridesAction none(w.ws.main(), {QStringLiteral("GONE")}, nullptr);
        none.onTriggered();
        // With no known name in the list there is nothing to change, and the count stays where it
        // was.
        QCOMPARE(w.stack().count(), 3);
    }

    // Connected, a deployment parameter's published value is the server's: the local-value dialog shows it
    // and Delete Local Value goes back to it; disconnected, the workspace's definition holds again.
    void publishedValueIsTheServers()
    {
        UpaWorkspace w;
        // The workspace's own definition has an empty default and the local value is 4, so the 100
        // seen later can come only from the server values given below.
        upaAddDeployment(w.ws.main(), QStringLiteral("THREADS"), QString(), QStringLiteral("4"));
        GlobalParameterMgr* mgr = w.mgr();
        // This manager and the REST one are shared by the whole program and outlive the workspace,
        // which is why the test has to put both back before it ends.
        QZYVServerManager* server = QZYVServerManager::instance();
        corvix_rest_api::Manager::instance()->setConnection({QStringLiteral("http://127.0.0.1:1"), QStringLiteral("ana"), 0},
                                                           "token");
        server->setConnectedState(QZYVServerManager::Connected);
        // The published values are handed over here directly. RETRIES has no counterpart in the
        // workspace, so the list may hold more names than the document uses.
        server->setDeploymentParameters({{QStringLiteral("THREADS"), QStringLiteral("100")},
                                         {QStringLiteral("RETRIES"), QStringLiteral("0")}},
                                        false);
        const ui::param::def::Parameter* definition = mgr->getParameterDefinition(QStringLiteral("THREADS"));
        // The default is optional, so its presence is checked before the next line dereferences
        // it.
        QVERIFY(definition && definition->defaultValue());
        QCOMPARE(definition->defaultValue()->toString(), QStringLiteral("100"));
        // The local 4 differs from the published 100 and so still counts as an override.
        QVERIFY(!mgr->getQuery(kDeploymentParameter)->parameterByName(QStringLiteral("THREADS"))->isSetToDefaultValue());
        DeploymentParameterDeleteLocalOverrideAction drop(w.ws.main(), QStringLiteral("THREADS"), nullptr);
        drop.onTriggered();
        // The value returns to the server's 100, not to the empty default stored in the workspace.
        QCOMPARE(mgr->getParameterValue(QStringLiteral("THREADS")), QStringLiteral("100"));
        // The same question as before the deletion now has the opposite answer, since value and
        // published default agree.
        QVERIFY(mgr->getQuery(kDeploymentParameter)->parameterByName(QStringLiteral("THREADS"))->isSetToDefaultValue());

        // Ends the connected state on both managers, undoing the set-up at the start of the test.
        server->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
        // The definition is asked for again, so the check does not rest on the pointer fetched
        // while connected.
        definition = mgr->getParameterDefinition(QStringLiteral("THREADS"));
        // After disconnecting there may be no default at all, which value_or() turns into an empty
        // variant instead of a bad access.
        QVERIFY(definition && !definition->defaultValue().value_or(QVariant()).toString().contains(QLatin1String("100")));
    }

    // --- references and the clipboard -----------------------------------------------------------

    void copyCarriesReferencedParameters_data()
    {
        QTest::addColumn<QStringList>("values"); // of P1, P2, P3
        QTest::addColumn<QStringList>("copied");
        // P1 alone is asked for; P3 comes along because P2, itself brought in by P1, refers to it.
        QTest::newRow("chain") << QStringList{"$(P2)", "$(P3)", "x"} << QStringList{"P1", "P2", "P3"};
        // P2 leads back to P1. Each name is taken once, so the walk ends there, and P3 stays out
        // as nothing refers to it.
        QTest::newRow("cycle") << QStringList{"$(P2)", "$(P1)", "x"} << QStringList{"P1", "P2"};
        // References are followed in the order they stand in the value, so P3 comes before P2
        // although the list has them the other way round.
        QTest::newRow("walk order") << QStringList{"$(P3) $(P2)", "x", "x"} << QStringList{"P1", "P3", "P2"};
    }

    void copyCarriesReferencedParameters()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, copied);
        UpaWorkspace w;
        for (int i = 0; i < 3; ++i)
            addUserParameter(w.ws.main(), QStringLiteral("P%1").arg(i + 1), values[i]);
        CopyGlobalParameterAction copy(w.ws.main(), {QStringLiteral("P1")}, nullptr);
        // The names are complete as soon as the action is built; it does not have to be triggered
        // first.
        QCOMPARE(copy.names(), copied);
    }

    // Each of the 300 parameters refers to the next, C0 to C1 and so on, and the last refers to
    // C300, which does not exist. There is no cycle to stop the walk, so this shows that a long
    // plain chain is cut off as well.
    void referenceWalkIsBounded()
    {
        UpaWorkspace w;
        for (int i = 0; i < 300; ++i)
            addUserParameter(w.ws.main(), QStringLiteral("C%1").arg(i), QStringLiteral("$(C%1)").arg(i + 1));
        // The counter belongs to the caller and is passed on by reference, so it has to start at 0
        // for the limit to mean this one walk.
        int visits = 0;
        const QList<QString> found = findReferencedParameters(QStringLiteral("$(C0)"), w.mgr(), visits);
        QVERIFY(visits <= 100);
        // Fewer than 300 names means that the result of a cut-off walk is incomplete, and a caller
        // must not take it for the whole chain.
        QVERIFY(found.size() < 300);
    }

    void pasteNeedsUserParametersOnTheClipboard()
    {
        UpaWorkspace w;
        // The clipboard is shared with the rest of the desktop, so the test puts known text on it
        // and does not rely on what it held before.
        QApplication::clipboard()->setText(QStringLiteral("not parameters"));
        PasteGlobalParameterAction paste(w.ws.main(), QString(), nullptr);
        QVERIFY(!paste.isEnabled());
        addUserParameter(w.ws.main(), QStringLiteral("A"), QStringLiteral("a"));
        // The temporary action lives until the end of this statement, long enough for the copy to
        // finish.
        CopyGlobalParameterAction(w.ws.main(), {QStringLiteral("A")}, nullptr).onTriggered();
        // A second action is built after the copy, so the check does not depend on the first one
        // following changes of the clipboard.
        PasteGlobalParameterAction again(w.ws.main(), QString(), nullptr);
        QVERIFY(again.isEnabled());
    }

    void replaceReferences_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("replaced");
        // PX begins with the searched name. The closing parenthesis has to be part of the
        // comparison, or $(PX) would turn into $(RX).
        QTest::newRow("plain") << "$(P) and $(PX)" << "$(R) and $(PX)";
        // In scripts the brackets and quotes are stored as words such as <openbracket>. They stay
        // encoded in the result, and just the name between them changes.
        QTest::newRow("python") << "zyv.macroValues<openbracket><apos>P<apos><closebracket>"
                                << "zyv.macroValues<openbracket><apos>R<apos><closebracket>";
        QTest::newRow("python, older") << "ZYV_MacroValues<openbracket><apos>P<apos><closebracket>"
                                       << "ZYV_MacroValues<openbracket><apos>R<apos><closebracket>";
        // The x right behind <closeparen> has to survive, so the replacement must end exactly with
        // the reference.
        QTest::newRow("tcl") << "ZYV_MacroValues<openparen>P<closeparen>x" << "ZYV_MacroValues<openparen>R<closeparen>x";
        // The same rule as for $(PX), here for the encoded form: PP is a different parameter from
        // P.
        QTest::newRow("longer name kept") << "ZYV_MacroValues<openparen>PP<closeparen>"
                                          << "ZYV_MacroValues<openparen>PP<closeparen>";
    }

    void replaceReferences()
    {
        QFETCH(QString, value);
        QFETCH(QString, replaced);
        QCOMPARE(ReplaceParameterAction::replaceReferences(value, QStringLiteral("P"), QStringLiteral("R")), replaced);
    }

    void replaceEveryUsageInOneStep()
    {
        // One value holds both the reference to replace and a similar one that has to stay.
        UpaWorkspace w(QStringLiteral("$(P)/$(PX)"));
        addUserParameter(w.ws.main(), QStringLiteral("P"), QStringLiteral("p"));
        addUserParameter(w.ws.main(), QStringLiteral("PX"), QStringLiteral("px"));
        // The replacement is a deployment parameter while P is a user parameter, so the two need
        // not be of the same kind.
        upaAddDeployment(w.ws.main(), QStringLiteral("R"), QStringLiteral("r"), QStringLiteral("r"));
        ReplaceParameterAction same(w.ws.main(), kUserParameter, QStringLiteral("P"), nullptr);
        // With the replacement preset no answer is queued, as no dialog is expected. Replacing P
        // with itself would change nothing and must not leave a step.
        same.presetReplacement = QStringLiteral("P");
        same.onTriggered();
        QCOMPARE(w.stack().count(), 0);

        ReplaceParameterAction replace(w.ws.main(), kUserParameter, QStringLiteral("P"), nullptr);
        // Enabled because T refers to P; the name NOBODY at the end of the test has no usage, and
        // its action is disabled.
        QVERIFY(replace.isEnabled());
        upaAnswer(QStringLiteral("Replace Parameter 'P'"),
                  {{QString::fromLatin1(SelectFromParameterListDialog::kSelectParameterFormName), QStringLiteral("R")}});
        replace.onTriggered();
        // Just the first reference is rewritten: "$(P)/$(PX)" becomes "$(R)/$(PX)".
        QCOMPARE(w.p(), QStringLiteral("$(R)/$(PX)"));
        // P lost its only reference and goes in the same step.
        QCOMPARE(w.users(), QStringList{QStringLiteral("PX")});
        QCOMPARE(w.stack().undoText(), QStringLiteral("Replace Parameter 'P' with 'R'"));
        w.stack().undo();
        QCOMPARE(w.p(), QStringLiteral("$(P)/$(PX)"));
        // P returns ahead of PX, where it stood before, together with the reference in T.
        QCOMPARE(w.users(), (QStringList{"P", "PX"}));

        ReplaceParameterAction unused(w.ws.main(), kUserParameter, QStringLiteral("NOBODY"), nullptr);
        QVERIFY(!unused.isEnabled());
    }

    void applyTo()
    {
        UpaWorkspace w(QStringLiteral("$(U)"));
        addOwnParameter(w.t, QStringLiteral("Q"), QStringLiteral("q"), QStringLiteral("TEXT"), QStringLiteral("Prompt Q"));
        addUserParameter(w.ws.main(), QStringLiteral("U"), QStringLiteral("u value"));
        // The form names its fields by the owner's label and the parameter's prompt, not by the
        // parameter's name. The prompts therefore have to match the ones given when P and Q were
        // added.
        const QString labelP = w.t->ownerLabel() + QStringLiteral(" - Prompt P");
        const QString labelQ = w.t->ownerLabel() + QStringLiteral(" - Prompt Q");
        // Unticking P writes U's value into it, ticking Q writes the reference.
        upaAnswer(QStringLiteral("Apply Parameter"), {{labelP, QStringLiteral("No")}, {labelQ, QStringLiteral("Yes")}});
        UserParameterApplyToAction apply(w.ws.main(), QStringLiteral("U"), nullptr);
        apply.onTriggered();
        QCOMPARE(w.p(), QStringLiteral("u value"));
        // Q now holds the reference, so U is still in use after P has let go of it.
        QCOMPARE(w.t->getParameterValue(QStringLiteral("Q")), QStringLiteral("$(U)"));
        // Two parameters change in opposite directions, yet they share one undo step.
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Apply Parameter"));
        // The same selection again re-writes what is selected: nothing changes, nothing is kept.
        upaAnswer(QStringLiteral("Apply Parameter"), {});
        apply.onTriggered();
        QCOMPARE(w.stack().count(), 1);
        w.stack().undo();
        QCOMPARE(w.p(), QStringLiteral("$(U)"));
        // The single undo takes back both changes: P refers to U again and Q has its own value.
        QCOMPARE(w.t->getParameterValue(QStringLiteral("Q")), QStringLiteral("q"));
    }

    void duplicateIsOneStep()
    {
        UpaWorkspace w;
        addUserParameter(w.ws.main(), QStringLiteral("A"), QStringLiteral("a"));
        addUserParameter(w.ws.main(), QStringLiteral("B"), QStringLiteral("b"));
        DuplicateGlobalParameterAction duplicate(w.ws.main(), {QStringLiteral("A"), QStringLiteral("B")}, nullptr);
        duplicate.onTriggered();
        // Two originals and two copies. The names given to the copies are left open here.
        QCOMPARE(w.users().size(), 4);
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Duplicate User Parameters"));
        w.stack().undo();
        // Both copies go with the one step, and the originals keep their order.
        QCOMPARE(w.users(), (QStringList{"A", "B"}));
    }
};

ZYV_TEST_MAIN(TestUserParameterActions)
#include "tst_userparameteractions.moc"
