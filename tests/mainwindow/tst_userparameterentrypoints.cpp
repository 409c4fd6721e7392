// The dialog editor's user-parameter entry points and the navigator actions that need the whole editor
// (its document tab view): where an edit request goes, what a cancelled editor leaves, the read-only rule.
#include "zyvtest.h"

#include "editorfixture.h"

#include "actions/createuserparameteraction.h"
#include "actions/duplicateglobalparameteraction.h"
#include "actions/editparameteraction.h"
#include "actions/linktoparameteraction.h"
#include "actions/manageuserparametersaction.h"
#include "actions/replaceparameteraction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "parameters/qzyvuserparametermgr.h"
#include "parameters/tldialogeditor.h"
#include "prompter/qzyvguibuildercontroller.h"
#include "prompter/qzyvuserparamdefinitiondlg.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QTest>

namespace {

void upeAdd(GlobalParameterMgr* mgr, const QString& name, GlobalParameterKind kind = kUserParameter)
{
    TLParameterDef def;
    def.name = name;
    def.prompt = name;
    def.guiType = QStringLiteral("TEXT");
    def.kind = kind;
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, name.toLower());
}

// The whole editor with its main document's tab current, its workspace holding the user parameters named.
struct UpeEditor
{
    explicit UpeEditor(const QStringList& users = {})
    {
        if (!e.ok)
            return;
        e.window()->superView()->setActiveDocument(main());
        zyvtest::drainEvents();
        for (const QString& name : users)
            upeAdd(mgr(), name);
    }
    TLMainDoc* main() const { return e.doc().mainDocument(); }
    GlobalParameterMgr* mgr() const { return main()->globalParameterManager(); }
    EditorFixture e;
};

QStringList upeTitles()
{
    QStringList titles;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        titles.append(record.title);
    return titles;
}

} // namespace

class TestUserParameterEntryPoints : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    // A user parameter goes to the manager with it selected, another global parameter to the value
    // editor; both answer true whatever the user does, an unknown name false with nothing shown.
    void editGlobalParameterRoutes()
    {
        UpeEditor w({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(w.e.ok);
        EditorFixture& e = w.e;
        GlobalParameterMgr* mgr = w.mgr();
        upeAdd(mgr, QStringLiteral("D"), kDeploymentParameter);

        QString selected;
        QZYVScriptedAnswer manager;
        manager.match = QStringLiteral("User Parameters for");
        manager.answer = QStringLiteral("Cancel");
        manager.handler = [&selected](QDialog& dialog) {
            if (auto* m = qobject_cast<QZYVUserParameterMgr*>(&dialog))
                selected = m->controller()->primarySelection();
            return QString();
        };
        QZYVInteraction::pushAnswer(manager);
        TLDialogEditor editor(e.window());
        QVERIFY(editor.editGlobalParameter(mgr, QStringLiteral("B")));
        QCOMPARE(selected, QStringLiteral("B"));

        QZYVInteraction::clearRecords();
        QVERIFY(editor.editGlobalParameter(mgr, QStringLiteral("D")));
        const QZYVInteractionRecord value = QZYVInteraction::last();
        QVERIFY2(!value.title.startsWith(QLatin1String("User Parameters for")), qPrintable(value.title));
        QCOMPARE(QZYVInteraction::records().size(), 1);

        QZYVInteraction::clearRecords();
        QVERIFY(!editor.editGlobalParameter(mgr, QStringLiteral("NOPE")));
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(e.doc().operationStack().count(), 0);
    }

    // Duplicating two parameters opens the manager on the first copy; cancelled, both copies stay
    // (one undo removes both) and the second copy's editor does not open.
    void duplicateThenCancel()
    {
        UpeEditor w({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(w.e.ok);
        EditorFixture& e = w.e;
        TLMainDoc* main = w.main();
        GlobalParameterMgr* mgr = w.mgr();
        const int steps = e.doc().operationStack().count();
        QZYVInteraction::pushAnswer(QStringLiteral("User Parameters for"), QStringLiteral("Cancel"));
        DuplicateGlobalParameterAction duplicate(main, {QStringLiteral("A"), QStringLiteral("B")}, nullptr);
        duplicate.onTriggered();
        QCOMPARE(mgr->getParameters(kUserParameter).size(), 4);
        QCOMPARE(upeTitles().filter(QStringLiteral("User Parameters for")).size(), 1);
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(e.doc().operationStack().count(), steps + 1);
        e.doc().operationStack().undo();
        QCOMPARE(mgr->getParameters(kUserParameter), (QStringList{"A", "B"}));
    }

    // With a server that lets the user create deployment parameters, one made in the manager is added
    // in the manager's step, and one undo takes it away again.
    void manageAddsDeploymentParameter()
    {
        UpeEditor w;
        QVERIFY(w.e.ok);
        EditorFixture& e = w.e;
        GlobalParameterMgr* mgr = w.main()->globalParameterManager();
        upeAdd(mgr, QStringLiteral("A"));
        corvix_rest_api::Manager::instance()->setConnectionInfo({QStringLiteral("https://corvix.example"), QStringLiteral("ana"), 0});
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
        QZYVServerManager::instance()->setDeploymentParameters({}, true);
        QVERIFY(QZYVServerManager::instance()->canCreateDeploymentParams());
        QZYVScriptedAnswer create;
        create.match = QStringLiteral("Create Deployment Parameter");
        create.answer = QStringLiteral("Ok");
        create.values = {{QStringLiteral("DEPLOYMENT_PARAMETER_NAME"), QStringLiteral("DEP_NEW")},
                         {QStringLiteral("DEPLOYMENT_PARAMETER_VALUE"), QStringLiteral("7")}};
        QZYVInteraction::pushAnswer(create);
        QZYVScriptedAnswer manager;
        manager.match = QStringLiteral("User Parameters for");
        manager.answer = QStringLiteral("Ok");
        QString made;
        manager.handler = [&made](QDialog& dialog) {
            if (auto* m = qobject_cast<QZYVUserParameterMgr*>(&dialog))
                made = m->controller()->createDeploymentParameter();
            return QString();
        };
        QZYVInteraction::pushAnswer(manager);
        const int steps = e.doc().operationStack().count();
        ManageUserParametersAction action(e.window()->superView(), nullptr);
        action.onTriggered();
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
        QCOMPARE(made, QStringLiteral("DEP_NEW"));
        QVERIFY(mgr->getParameters(kDeploymentParameter).contains(QStringLiteral("DEP_NEW")));
        // The local value typed in the creator is the workspace's own.
        QCOMPARE(mgr->getParameterValue(QStringLiteral("DEP_NEW")), QStringLiteral("7"));
        QCOMPARE(mgr->getParameters(kUserParameter), QStringList{QStringLiteral("A")});
        QCOMPARE(e.doc().operationStack().count(), steps + 1);
        QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Manage User Parameters: 0 added, 0 changed, 0 deleted"));
        e.doc().operationStack().undo();
        QVERIFY(!mgr->getParameters(kDeploymentParameter).contains(QStringLiteral("DEP_NEW")));
        QCOMPARE(mgr->getParameters(kUserParameter), QStringList{QStringLiteral("A")});
    }

    // On a read-only canvas the actions show disabled and a direct trigger (a double click) does nothing.
    void readOnlyCanvas()
    {
        UpeEditor w;
        QVERIFY(w.e.ok);
        EditorFixture& e = w.e;
        TLMainDoc* main = w.main();
        upeAdd(main->globalParameterManager(), QStringLiteral("A"));
        main->headerMgr();
        EditParameterAction before(main, main, TLMainDoc::kHeaderParameterName, nullptr);
        QVERIFY(before.isEnabled());
        e.window()->toggleReadOnly();
        QVERIFY(e.window()->superView()->currentCanvasReadOnly());
        EditParameterAction edit(main, main, TLMainDoc::kHeaderParameterName, nullptr);
        LinkToParameterAction link(main, main, QStringLiteral("DESCRIPTION"), nullptr);
        CreateUserParameterAction create(main, main, QStringLiteral("DESCRIPTION"), nullptr);
        ReplaceParameterAction replace(main, kUserParameter, QStringLiteral("A"), nullptr);
        QVERIFY(!edit.isEnabled());
        QVERIFY(!link.isEnabled());
        QVERIFY(!create.isEnabled());
        QVERIFY(!replace.isEnabled());
        edit.onTriggered();
        QVERIFY(QZYVInteraction::records().isEmpty());
        // Toggled back, an action brought up to date is enabled again.
        e.window()->toggleReadOnly();
        before.updateState();
        QVERIFY(before.isEnabled());
    }

    // Names that hold a reference's "$(" or a separator, or are taken, are refused; the name the
    // definition already has is not taken from itself.
    void newParameterNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "NEW_ONE" << true;
        QTest::newRow("reference") << "$(A)" << false;
        QTest::newRow("blank") << "A B" << false;
        QTest::newRow("comma") << "A,B" << false;
        QTest::newRow("leading digit") << "1A" << false;
        QTest::newRow("taken") << "A" << false;
        QTest::newRow("empty") << "" << false;
    }

    void newParameterNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        TLSuperDoc doc;
        GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
        upeAdd(mgr, QStringLiteral("A"));
        QCOMPARE(mgr->validateName(name), valid);
        QSet<QString> invalid = mgr->getInvalidNames({});
        QCOMPARE(QZYVUserParamDefinitionDlg::nameProblem(name, invalid).isEmpty(), valid);
        invalid.remove(QStringLiteral("A"));
        QVERIFY(QZYVUserParamDefinitionDlg::nameProblem(QStringLiteral("A"), invalid).isEmpty());
    }
};

ZYV_TEST_MAIN(TestUserParameterEntryPoints)
#include "tst_userparameterentrypoints.moc"
