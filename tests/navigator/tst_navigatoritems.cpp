#include "zyvtest.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentdatasetitem.h"
#include "navigator/tlworkspacedocumentglobalparameteritem.h"
#include "navigator/tlworkspacedocumentglobalparametersitem.h"
#include "navigator/tlworkspacedocumentitem.h"
#include "navigator/tlworkspacedocumentparameteritem.h"
#include "navigator/tlworkspacedocumentrecorditem.h"
#include "navigator/tlworkspacedocumentreaderresourceitem.h"
#include "navigator/tlworkspacedocumentrecordsitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "navigator/tlworkspacedocumenttransformeritem.h"
#include "params/modelform.h"
#include "params/modeltooltip.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "uicore/version.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

using namespace navfixture;

namespace {

// A small item with a fixed number of children, counting how often it builds them.
class CountingItem : public TLWorkspaceDocumentItem
{
public:
    CountingItem(const QString& text, int children, TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentItem(parent),
          text_(text),
          children_(children)
    {
    }
    int childCount() const override { return children_; }
    void buildChildItems() override
    {
        ++builds;
        for (int i = 0; i < children_; ++i)
            appendChild(std::make_unique<CountingItem>(QStringLiteral("C%1").arg(i), 0, this));
    }
    QString displayText() const override { return text_; }
    int builds = 0;

private:
    QString text_;
    int children_;
};

// Adds a deployment parameter with a default (what the server gives) and a value (a local one when it differs).
void addNavDeploymentParameter(TLDoc* doc, const QString& name, const QString& value)
{
    TLParameterDef def;
    def.name = name;
    def.prompt = name;
    def.kind = kDeploymentParameter;
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

// Connects the process to a server at `url` offering `offered`; disconnects when it goes.
struct NavServerConnection
{
    NavServerConnection(const QString& url, const QStringList& offered, bool canCreate = false)
    {
        corvix_rest_api::Manager::instance()->setConnectionInfo({url, QStringLiteral("ana"), 0});
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
        QZYVServerManager::DeploymentParameters parameters;
        for (const QString& name : offered)
            parameters.append({name, QStringLiteral("server value")});
        QZYVServerManager::instance()->setDeploymentParameters(parameters, canCreate);
    }
    ~NavServerConnection()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
    }
};

} // namespace

class TestNavigatorItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }

    // --- the item base ---------------------------------------------------------------------------

    void childItemBoundsAndBuilding()
    {
        CountingItem leaf(QStringLiteral("leaf"), 0, nullptr);
        QVERIFY(!leaf.childItem(0));
        QVERIFY(!leaf.childItem(0));
        QCOMPARE(leaf.builds, 2); // an item without children builds again on every access

        CountingItem parent(QStringLiteral("Bookmarks"), 3, nullptr);
        QVERIFY(!parent.childItem(-1));
        QCOMPARE(parent.builds, 0);
        QVERIFY(!parent.childItem(3));
        QCOMPARE(parent.builds, 1); // built first, then found out of range
        QVERIFY(parent.childItem(2));
        QCOMPARE(parent.builds, 1);
        QCOMPARE(parent.childItem(2)->row(), 2);
        QCOMPARE(parent.childRow(parent.childItem(1)), 1);
        QCOMPARE(parent.display(), QStringLiteral("Bookmarks (3)"));
        QCOMPARE(parent.childItem(0)->display(), QStringLiteral("C0"));
        QVERIFY(parent.isChildrenVisible());
    }

    void tooltipIsCutTo400Characters()
    {
        CountingItem item(QString(500, QLatin1Char('x')), 0, nullptr);
        QCOMPARE(item.tooltip().size(), 400);
        QCOMPARE(item.tooltip().back(), QChar(0x2026));
    }

    void identifiersAndDisabling()
    {
        CountingItem b(QStringLiteral("B"), 2, nullptr);
        auto a = std::make_unique<CountingItem>(QStringLiteral("A"), 1, &b);
        auto empty = std::make_unique<CountingItem>(QString(), 0, &b);
        CountingItem* aPtr = a.get();
        CountingItem* emptyPtr = empty.get();
        b.appendChild(std::move(a));
        b.appendChild(std::move(empty));
        QCOMPARE(aPtr->uniqueIdentifier(), QStringLiteral("B.A"));
        QCOMPARE(emptyPtr->uniqueIdentifier(), QStringLiteral("B."));
        b.disableChildren();
        QVERIFY(b.enabled());
        QVERIFY(!aPtr->enabled());
        QVERIFY(!aPtr->childItem(0)->enabled());
        b.enableChildren();
        QVERIFY(aPtr->childItem(0)->enabled());
    }

    void itemWithoutRootAnswersDefaults()
    {
        CountingItem item(QStringLiteral("x"), 0, nullptr);
        QVERIFY(!item.readOnly());
        QVERIFY(!item.superView());
        QCOMPARE(item.searchOption(), 0);
        item.setSearchOption(2);
        QCOMPARE(item.searchOption(), 0);
    }

    void destroyingAnItemBreaksItsConnections()
    {
        QObject sender;
        int calls = 0;
        {
            CountingItem item(QStringLiteral("x"), 0, nullptr);
            item.addItemDependentConnection(QObject::connect(&sender, &QObject::objectNameChanged, [&calls] { ++calls; }));
            sender.setObjectName(QStringLiteral("a"));
        }
        sender.setObjectName(QStringLiteral("b"));
        QCOMPARE(calls, 1);
    }

    // --- the root and its groups --------------------------------------------------------------------

    void bareMainDocumentShowsSixGroups()
    {
        NavWorkspace ws;
        TLWorkspaceDocumentRootItem root(*ws.main());
        QCOMPARE(root.childCount(), 6);
        QCOMPARE(childTexts(&root),
                 (QStringList{TLTransformerNode::getContext(), TLBookmarkNode::getContext(),
                              QStringLiteral("User Parameters"), QStringLiteral("Workspace Resources"),
                              QStringLiteral("Workspace Parameters"), QStringLiteral("Search Results")}));
        QVERIFY(root.flags() == Qt::ItemIsDropEnabled);
    }

    void customTransformerShowsInputsAndOutputs()
    {
        NavWorkspace ws;
        TLSubDoc* sub = ws.superDoc->createSubDocument(QStringLiteral("Custom"));
        sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output);
        TLWorkspaceDocumentRootItem root(*sub);
        const QStringList texts = childTexts(&root);
        QCOMPARE(texts.value(0), QStringLiteral("Inputs (1)"));
        QCOMPARE(texts.value(1), QStringLiteral("Outputs (1)"));
        QVERIFY(texts.value(2).startsWith(TLTransformerNode::getContext()));
        QVERIFY(!texts.contains(QStringLiteral("Workspace Resources")));
        QCOMPARE(root.childCount(), texts.size());
    }

    void listMembershipsAndNaturalOrder()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("Tester10"));
        TLTransformerNode* t2 = doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("Tester2"));
        t2->setEnabled(false); // disabled with an incomplete test: listed as disabled only
        TLTransformerNode* junction = doc->addTransformer(QStringLiteral("Junction"), QStringLiteral("J"));
        junction->setEnabled(false);
        doc->addTransformer(QStringLiteral("Junction"), QStringLiteral("J2"));
        TLWorkspaceDocumentRootItem root(*doc);
        TLWorkspaceDocumentItem* all = childStartingWith(&root, TLTransformerNode::getContext());
        QVERIFY(all);
        QCOMPARE(childTexts(all), (QStringList{QStringLiteral("Tester2"), QStringLiteral("Tester10")}));
        TLWorkspaceDocumentItem* disabled = childStartingWith(&root, QStringLiteral("Disabled Transformers"));
        QVERIFY(disabled);
        QCOMPARE(childTexts(disabled), QStringList{QStringLiteral("Tester2")});
        TLWorkspaceDocumentItem* incomplete = childStartingWith(&root, QStringLiteral("Incomplete Transformers"));
        QVERIFY(incomplete);
        QCOMPARE(childTexts(incomplete), QStringList{QStringLiteral("Tester10")});
        TLWorkspaceDocumentItem* junctions = childStartingWith(&root, QStringLiteral("Disabled Junctions"));
        QVERIFY(junctions);
        QCOMPARE(childTexts(junctions), QStringList{QStringLiteral("J")});
        QCOMPARE(root.childCount(), childTexts(&root).size());
    }

    void unavailableTransformerHasNoParameters()
    {
        NavWorkspace ws;
        ws.main()->addTransformer(QStringLiteral("NoSuchTransformerAnywhere"), QStringLiteral("Ghost"));
        TLWorkspaceDocumentRootItem root(*ws.main());
        TLWorkspaceDocumentItem* unavailable = childStartingWith(&root, QStringLiteral("Unavailable Transformers"));
        QVERIFY(unavailable);
        TLWorkspaceDocumentItem* ghost = unavailable->childItem(0);
        QVERIFY(ghost);
        QCOMPARE(ghost->childCount(), 0);
        QVERIFY(!ghost->childItem(0));
    }

    void disabledAndBreakpointLinks()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* a = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        TLTransformerNode* b = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("B"));
        TLFeatLink* link = doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        link->setEnabled(false);
        link->addBreakpoint();
        TLWorkspaceDocumentRootItem root(*doc);
        TLWorkspaceDocumentItem* disabled = childStartingWith(&root, QStringLiteral("Disabled Connections"));
        TLWorkspaceDocumentItem* breakpoints = childStartingWith(&root, QStringLiteral("Breakpoints"));
        QVERIFY(disabled && breakpoints);
        QCOMPARE(disabled->childItem(0)->objectID(), link->id());
        QCOMPARE(breakpoints->childItem(0)->display(), link->breakpoint()->name());
    }

    void containerMembers()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLBookmarkNode* outer = doc->addBookmark(QStringLiteral("Outer"), QRectF(-1000, 1000, 10, 10));
        TLLoopNode* loop = doc->addLoop(QStringLiteral("Loop"), QRectF(-2000, 2000, 10, 10));
        TLBookmarkNode* inner = doc->addBookmark(QStringLiteral("Inner"), QRectF(-3000, 3000, 10, 10));
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Inside"));
        TLTransformerNode* a10 = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("a10"));
        TLTransformerNode* a2 = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("a2"));
        outer->setSticky(true);
        inner->setSticky(true);
        loop->addToContents({t->id()});
        outer->addToContents({loop->id(), t->id(), inner->id(), a10->id(), a2->id()});
        TLWorkspaceDocumentRootItem root(*doc);
        TLWorkspaceDocumentItem* bookmarks = childStartingWith(&root, TLBookmarkNode::getContext());
        TLWorkspaceDocumentItem* outerItem = childStartingWith(bookmarks, QStringLiteral("Outer"));
        QVERIFY(outerItem);
        // Nested bookmarks first, loops last; the transformer in the loop shows only under the loop.
        QCOMPARE(childTexts(outerItem), (QStringList{QStringLiteral("Inner"), QStringLiteral("a2"),
                                                     QStringLiteral("a10"), QStringLiteral("Loop (1)")}));
        QCOMPARE(outerItem->display(), QStringLiteral("Outer (4)"));
        TLWorkspaceDocumentItem* loopItem = outerItem->childItem(3);
        QCOMPARE(loopItem->childCount(), 2); // its parameters, then the transformer
        QCOMPARE(loopItem->childItem(1)->display(), QStringLiteral("Inside"));
    }

    void datasetChildren()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        doc->addFeatureType(reader->keyword(), QStringLiteral("roads10"));
        doc->addFeatureType(reader->keyword(), QStringLiteral("roads2"));
        TLWorkspaceDocumentDatasetItem item(reader, nullptr);
        QCOMPARE(item.childCount(), childTexts(&item).size());
        QVERIFY(item.recordsItem());
        QCOMPARE(childTexts(item.recordsItem()), (QStringList{QStringLiteral("roads2"), QStringLiteral("roads10")}));
        QCOMPARE(item.recordItems().size(), 2);
        QVERIFY(item.flags() & Qt::ItemIsDragEnabled);
        QCOMPARE(item.keyword(), reader->keyword());
        TLWorkspaceDocumentDatasetItem bare(reader, false, nullptr);
        QCOMPARE(bare.recordItems().size(), 0);
    }

    void datasetMoveEntries_data()
    {
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("single reader: no moves") << 1 << 0 << QStringList{};
        QTest::newRow("first reader: up disabled") << 2 << 0 << QStringList{QStringLiteral("-Move Up"), QStringLiteral("+Move Down")};
        QTest::newRow("last reader: down disabled") << 2 << 1 << QStringList{QStringLiteral("+Move Up"), QStringLiteral("-Move Down")};
    }

    void datasetMoveEntries()
    {
        QFETCH(int, readers);
        QFETCH(int, which);
        QFETCH(QStringList, entries);
        NavWorkspace ws;
        QList<DatasetMgr*> added;
        for (int i = 0; i < readers; ++i)
            added.append(ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in%1.csv").arg(i)));
        TLWorkspaceDocumentDatasetItem item(added[which], nullptr);
        std::unique_ptr<QMenu> menu = item.contextMenu();
        QVERIFY(menu);
        QStringList moves;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String("Move")))
                moves.append((a->isEnabled() ? QLatin1Char('+') : QLatin1Char('-')) + a->text());
        QCOMPARE(moves, entries);
    }

    // --- parameters -------------------------------------------------------------------------------

    void parameterRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("row");
        QTest::newRow("plain") << "COLOUR" << "red" << "Colour: red";
        QTest::newRow("test list of two") << "TEST_LIST" << "a,b" << "Colour: a->b";
        QTest::newRow("test list of six") << "TEST_LIST" << "a,b,c,d,e,f" << "Colour: 3 Output Ports Defined";
        QTest::newRow("test list of one") << "TEST_LIST" << "a" << "Colour: a";
        QTest::newRow("inactive") << "COLOUR" << ui::param::model::Form::kInactiveValue << "Colour: <Unused>";
    }

    void parameterRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, row);
        NavWorkspace ws;
        TLTransformerNode* t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("L"));
        addOwnParameter(t, name, value, QStringLiteral("TEXT"), QStringLiteral("Colour"));
        TLWorkspaceDocumentParameterItem item(t, name, QString(), nullptr);
        QCOMPARE(item.display(), row);
        QVERIFY(!item.tooltip().isEmpty());
    }

    void linkedParameterShowsUserValue()
    {
        NavWorkspace ws;
        TLTransformerNode* t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("L"));
        addUserParameter(ws.main(), QStringLiteral("X"), QStringLiteral("forty"));
        addOwnParameter(t, QStringLiteral("P"), QStringLiteral("$(X)"), QStringLiteral("TEXT"), QStringLiteral("Prompt"));
        TLWorkspaceDocumentParameterItem item(t, QStringLiteral("P"), QString(), nullptr);
        QCOMPARE(item.display(), QStringLiteral("Prompt: forty (Linked to 'X')"));
        std::unique_ptr<QMenu> menu = item.contextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Ed&it Linked Parameter Default Value"));
        QCOMPARE(menu->actions().first()->font().weight(), QFont::Weight(700));
    }

    void noDefinitionGivesEmptyRow()
    {
        NavWorkspace ws;
        TLTransformerNode* t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("L"));
        TLWorkspaceDocumentParameterItem item(t, QStringLiteral("NOT_A_PARAMETER"), QString(), nullptr);
        QVERIFY(item.display().isEmpty());
        QVERIFY(!item.decoration().isNull());
    }

    // Passwords, own or linked, show a fixed mask in rows, tooltips, copied text and search.
    void passwordsAreMasked_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("own parameter row") << "own";
        QTest::newRow("linked parameter row") << "linked";
        QTest::newRow("user parameter row") << "global";
        QTest::newRow("search") << "search";
    }

    void passwordsAreMasked()
    {
        QFETCH(QString, where);
        const QString secret = QStringLiteral("hunter2secret");
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("L"));
        QStringList shown;
        if (where == QLatin1String("own")) {
            addOwnParameter(t, QStringLiteral("PW"), secret, QStringLiteral("PASSWORD"), QStringLiteral("Password"));
            TLWorkspaceDocumentParameterItem item(t, QStringLiteral("PW"), QString(), nullptr);
            QVERIFY(item.isSecret());
            shown << item.display() << item.tooltip();
            QVERIFY(item.display().contains(ui::param::model::ToolTip::kPasswordMask));
        } else if (where == QLatin1String("linked")) {
            addUserParameter(doc, QStringLiteral("PW_USER"), secret, QStringLiteral("PASSWORD"));
            addOwnParameter(t, QStringLiteral("P"), QStringLiteral("$(PW_USER)"), QStringLiteral("TEXT"),
                            QStringLiteral("Prompt"));
            TLWorkspaceDocumentParameterItem item(t, QStringLiteral("P"), QString(), nullptr);
            QVERIFY(item.isSecret());
            shown << item.display() << item.tooltip();
            QCOMPARE(item.display(), QStringLiteral("Prompt: ******** (Linked to 'PW_USER')"));
        } else if (where == QLatin1String("global")) {
            addUserParameter(doc, QStringLiteral("PW_USER"), secret, QStringLiteral("PASSWORD"));
            TLWorkspaceDocumentGlobalParameterItem item(*doc, kUserParameter, QStringLiteral("PW_USER"),
                                                        TLWorkspaceDocumentShowResourceRefsInfo(), nullptr);
            QVERIFY(item.isSecret());
            shown << item.display() << item.tooltip();
            QVERIFY(item.display().contains(ui::param::model::ToolTip::kPasswordMask));
        } else {
            addUserParameter(doc, QStringLiteral("PW_USER"), secret, QStringLiteral("PASSWORD"));
            addOwnParameter(t, QStringLiteral("PW"), secret, QStringLiteral("PASSWORD"), QStringLiteral("Password"));
            addOwnParameter(doc, QStringLiteral("PW_DOC"), secret, QStringLiteral("PASSWORD"), QStringLiteral("Password"));
            doc->search(QStringLiteral("hunter2"));
            QVERIFY(doc->uniqueSearchContexts().isEmpty());
            doc->search(QStringLiteral("**hunter*"));
            QVERIFY(doc->uniqueSearchContexts().isEmpty());
        }
        for (const QString& text : std::as_const(shown)) {
            QVERIFY2(!text.contains(secret), qPrintable(text));
            QVERIFY2(!text.contains(QString(secret.size(), QLatin1Char('*'))), "the mask tells the length");
        }
    }

    void globalParameterLists()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        for (int i = 0; i < 5; ++i)
            addUserParameter(doc, QStringLiteral("U%1").arg(i), QStringLiteral("v"));
        TLWorkspaceDocumentGlobalParametersItem list(*doc, kUserParameter, TLWorkspaceDocumentShowResourceRefsInfo(),
                                                     false, nullptr);
        QCOMPARE(list.display(), QStringLiteral("User Parameters (5)"));
        QCOMPARE(list.childItem(0)->display(), QStringLiteral("[U0] U0: v"));
        QVERIFY(list.flags() & Qt::ItemIsDropEnabled);
        std::unique_ptr<QMenu> menu = list.childItem(0)->contextMenu();
        QStringList moves;
        for (QAction* a : menu->actions())
            if (a->text().contains(QLatin1String("Move")))
                moves.append((a->isEnabled() ? QLatin1Char('+') : QLatin1Char('-')) + a->text());
        QCOMPARE(moves, (QStringList{QStringLiteral("-&Move Up"), QStringLiteral("+&Move Down")}));
    }

    // Deployment parameters against the server: missing ones are told apart, unused missing ones
    // without a local value are not listed, and the server's address shows without its credentials.
    void deploymentParametersFollowTheServer_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("usedRow");
        QTest::addColumn<int>("errors");
        QTest::newRow("not connected") << false
                                       << QStringList{"DB_HOST", "Unreferenced", "GONE", "GONE_LOCAL", "KNOWN"}
                                       << "<disconnected>" << 1;
        QTest::newRow("connected") << true << QStringList{"DB_HOST", "Unreferenced", "GONE_LOCAL", "KNOWN"}
                                   << "<missing>" << 1;
    }

    void deploymentParametersFollowTheServer()
    {
        QFETCH(bool, connected);
        QFETCH(QStringList, listed);
        QFETCH(QString, usedRow);
        QFETCH(int, errors);
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        for (const char* name : {"DB_HOST", "GONE"})
            addNavDeploymentParameter(doc, QString::fromLatin1(name), QString());
        addNavDeploymentParameter(doc, QStringLiteral("GONE_LOCAL"), QStringLiteral("here"));
        addNavDeploymentParameter(doc, QStringLiteral("KNOWN"), QStringLiteral("mine"));
        DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        reader->setParameterValue(reader->getDatasetParameterName(), QStringLiteral("$(DB_HOST)/in.csv"));
        std::unique_ptr<NavServerConnection> server;
        if (connected)
            server = std::make_unique<NavServerConnection>(QStringLiteral("https://ana:s3cret@corvix.example.org/<b>"),
                                                           QStringList{QStringLiteral("KNOWN")});
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        QCOMPARE(mgr->isMissingDeploymentParameter(QStringLiteral("GONE")), connected);
        QVERIFY(!mgr->isMissingDeploymentParameter(QStringLiteral("KNOWN")));
        QCOMPARE(mgr->isMissingDeploymentParameterWithLocalOverride(QStringLiteral("GONE_LOCAL")), connected);
        QVERIFY(!mgr->isMissingDeploymentParameterWithLocalOverride(QStringLiteral("GONE")));

        TLWorkspaceDocumentGlobalParametersItem list(*doc, kDeploymentParameter,
                                                     TLWorkspaceDocumentShowResourceRefsInfo(), true, nullptr);
        QStringList shown;
        for (const QString& text : childTexts(&list))
            shown.append(text.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 0));
        TLWorkspaceDocumentItem* unreferenced = list.childItem(list.childCount() - 1);
        for (const QString& text : childTexts(unreferenced))
            shown.append(text.section(QLatin1Char(':'), 0, 0));
        QCOMPARE(shown, listed);
        QCOMPARE(list.display(), QStringLiteral("Deployment Parameters (%1)").arg(listed.size() - 1));
        QCOMPARE(list.errors().size(), errors);
        QVERIFY(list.tooltip().contains(QLatin1String("invalid")));

        auto* used = static_cast<TLWorkspaceDocumentGlobalParameterItem*>(list.childItem(0));
        QVERIFY2(used->display().endsWith(usedRow), qPrintable(used->display()));
        const QString tip = used->tooltip();
        if (connected) {
            QVERIFY2(tip.contains(QLatin1String("corvix.example.org/%3Cb%3E")), qPrintable(tip));
            QVERIFY2(!tip.contains(QLatin1String("s3cret")) && !tip.contains(QLatin1String("ana")), qPrintable(tip));
        } else {
            QVERIFY2(tip.contains(QLatin1String("Please&nbsp;connect")), qPrintable(tip));
        }
        const QStringList unreferencedRows = childTexts(unreferenced);
        const QString local = *std::find_if(unreferencedRows.cbegin(), unreferencedRows.cend(),
                                            [](const QString& t) { return t.startsWith(QLatin1String("GONE_LOCAL")); });
        QVERIFY2(local.endsWith(QLatin1String("here [local value]")), qPrintable(local));
        // A parameter the server knows, with a local value: both values in its tooltip, once connected.
        const QString knownTip = childStartingWith(unreferenced, QStringLiteral("KNOWN"))->tooltip();
        if (connected) {
            QVERIFY2(knownTip.contains(QLatin1String("Local&nbsp;Value:")), qPrintable(knownTip));
            QVERIFY2(knownTip.contains(QLatin1String("ZYV&nbsp;Corvix&nbsp;Value:")), qPrintable(knownTip));
        } else {
            QVERIFY2(knownTip.contains(QLatin1String("Please&nbsp;connect")), qPrintable(knownTip));
        }
    }

    void serverAddressShownWithoutCredentials_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "https://corvix.example.org:8443/app" << "https://corvix.example.org:8443/app";
        QTest::newRow("user and password") << "https://ana:pw@corvix.example.org/" << "https://corvix.example.org/";
        QTest::newRow("markup") << "https://h.example.org/\"><script>" << "https://h.example.org/%22%3E%3Cscript%3E";
        QTest::newRow("no scheme") << "ana:pw@host<i>" << "host&lt;i&gt;";
    }

    void serverAddressShownWithoutCredentials()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(TLWorkspaceDocumentGlobalParameterItem::serverUrlForDisplay(url), shown);
    }

    // A server that lets the user create deployment parameters shows their group even when the
    // workspace has none.
    void deploymentGroupWhenTheServerAllowsCreating()
    {
        NavWorkspace ws;
        NavServerConnection server(QStringLiteral("https://corvix.example.org"), {}, true);
        TLWorkspaceDocumentRootItem root(*ws.main());
        QVERIFY(childStartingWith(&root, QStringLiteral("Deployment Parameters")));
    }

    // Schema readers are listed under the workspace's resources instead of with the readers.
    void schemaReadersAreResources()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"), QStringLiteral("PLAIN"));
        DatasetMgr* schema = doc->addReader(QStringLiteral("CSV"), QStringLiteral("s.csv"), QStringLiteral("SCHEMA10"));
        schema->setSchemaReader(true);
        addOwnParameter(schema, QStringLiteral("SourceDataset_CSV"), QStringLiteral("s.csv"), QStringLiteral("TEXT"),
                        QStringLiteral("Source"));
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("t.csv"), QStringLiteral("SCHEMA2"))->setSchemaReader(true);
        TLWorkspaceDocumentRootItem root(*doc);
        QStringList datasetRows;
        for (const QString& text : childTexts(&root))
            if (text.contains(QLatin1String("CSV")))
                datasetRows.append(text);
        QCOMPARE(datasetRows.size(), 1);
        QVERIFY2(datasetRows.first().contains(QLatin1String("PLAIN")), qPrintable(datasetRows.first()));
        TLWorkspaceDocumentItem* resources = childStartingWith(&root, QStringLiteral("Workspace Resources"));
        QVERIFY(resources);
        QCOMPARE(resources->display(), QStringLiteral("Workspace Resources (2)"));
        const QStringList rows = childTexts(resources);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].contains(QLatin1String("SCHEMA2")) && rows[1].contains(QLatin1String("SCHEMA10")),
                 qPrintable(rows.join(QLatin1Char('|'))));
        TLWorkspaceDocumentItem* withPath = resources->childItem(1);
        QCOMPARE(withPath->keyword(), QStringLiteral("SCHEMA10"));
        QCOMPARE(withPath->childCount(), 2);
        QCOMPARE(childTexts(withPath).size(), 2);
        QVERIFY(childTexts(withPath).first().contains(QLatin1String("s.csv")));
        QCOMPARE(resources->childItem(0)->childCount(), 1);
    }

    // The dataset's tooltip names the release and build that added it.
    void datasetTooltipNamesTheBuildThatAddedIt()
    {
        NavWorkspace ws;
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        const QString current = TLWorkspaceDocumentDatasetItem(reader, nullptr).tooltip();
        QVERIFY2(current.contains(QStringLiteral("Version&nbsp;Added:&nbsp;%1&nbsp;(Build&nbsp;%2)")
                                      .arg(QString::fromLatin1(ui::core::kReleaseName))
                                      .arg(ui::core::kBuildNumber)),
                 qPrintable(current));
        reader->setBuildNumber(20001);
        const QString older = TLWorkspaceDocumentDatasetItem(reader, nullptr).tooltip();
        QVERIFY2(older.contains(QLatin1String("Version&nbsp;Added:&nbsp;ZYV&nbsp;(Build&nbsp;20001)")), qPrintable(older));
    }

    // Enter on a transformer opens its parameter dialog; an accepted edit is one undo step. A transformer
    // deleted since the tree was built leaves the key to others.
    void enterOnATransformerEditsItsParameters()
    {
        QZYVInteraction::clear();
        NavWorkspace ws;
        TLTransformerNode* counter = ws.main()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Counter"));
        TLWorkspaceDocumentTransformerItem item(counter, nullptr);
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Edit 'Counter' Parameters");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("START_VALUE"), QStringLiteral("7")}};
        QZYVInteraction::pushAnswer(answer);
        const int steps = ws.superDoc->operationStack().count();
        QVERIFY(item.onEnterPressed());
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(counter->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("7"));
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);

        ws.main()->deleteObjects({counter->id()});
        QVERIFY(!item.onEnterPressed());
        QCOMPARE(QZYVInteraction::records().size(), 1);
    }

    // Enter on a feature type opens its properties dialog; a dialog left unchanged records no step. A
    // feature type deleted since the tree was built leaves the key to others.
    void enterOnAFeatureTypeOpensItsProperties()
    {
        QZYVInteraction::clear();
        NavWorkspace ws;
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        TLRecordNode* roads = ws.main()->addFeatureType(reader->keyword(), QStringLiteral("roads"));
        TLWorkspaceDocumentRecordItem item(roads, nullptr);
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Feature Type");
        answer.answer = QStringLiteral("Ok");
        QZYVInteraction::pushAnswer(answer);
        const int steps = ws.superDoc->operationStack().count();
        QVERIFY(item.onEnterPressed());
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().constFirst().title, QStringLiteral("Feature Type"));
        QCOMPARE(ws.superDoc->operationStack().count(), steps);

        ws.main()->deleteObjects({roads->id()});
        QVERIFY(!item.onEnterPressed());
        QCOMPARE(QZYVInteraction::records().size(), 1);
    }
};

ZYV_TEST_MAIN(TestNavigatorItems)
#include "tst_navigatoritems.moc"
