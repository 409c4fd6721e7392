#include "zyvtest.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentdatasetitem.h"
#include "navigator/tlworkspacedocumentglobalparameteritem.h"
#include "navigator/tlworkspacedocumentglobalparametersitem.h"
#include "navigator/tlworkspacedocumentitem.h"
#include "navigator/tlworkspacedocumentparameteritem.h"
#include "navigator/tlworkspacedocumentrecordsitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "params/modelform.h"
#include "params/modeltooltip.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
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
        QCOMPARE(breakpoints->childItem(0)->display(), QStringLiteral("A -> B"));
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
};

ZYV_TEST_MAIN(TestNavigatorItems)
#include "tst_navigatoritems.moc"
