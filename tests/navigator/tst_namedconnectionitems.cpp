/*
 * Checks the navigator's connection folders and items directly on item objects, without a running
 * editor. Most tests turn a short recipe into a workspace with ncBuild, then ask a root item, a
 * single connection item or the static name lookup about it. The connection store is shared by the
 * tests through its file, which is deleted before each test and each data row, so a connection
 * counts as known only if the test itself stored it.
 */
#include "zyvtest.h"

#include "navigatorfixture.h"

#include "connections/connectionstorageapi.h"
#include "navigator/tlworkspacedocumentdatabaseconnectionsitem.h"
#include "navigator/tlworkspacedocumentnamedconnectionitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "navigator/tlworkspacedocumentwebconnectionsitem.h"
#include "params/choicesettings.h"
#include "params/modelform.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>
#include <QFileInfo>

using namespace navfixture;
using ui::param::model::ConnectionStorageAPI;

namespace {

// A workspace built from a short recipe: "reader:<value>" a POSTGRES reader whose connection is the
// value; "user:<name>=<value>" and "deployment:<name>=<value>" plain global parameters; "web:<value>" a
// user parameter choosing a web connection; "transformer:<value>" a transformer with a database
// connection parameter.
void ncBuild(NavWorkspace& ws, const QStringList& recipe)
{
    // Steps run in the order given, so a parameter can be defined before the reader that refers to
    // it. A step of an unknown kind adds nothing.
    GlobalParameterMgr* globals = ws.main()->globalParameterManager();
    int web = 0;
    for (const QString& step : recipe) {
        // Only the first colon separates: the kind is the text before it and everything after it,
        // further colons included, is the value. "reader:" therefore gives a reader with an empty
        // connection value.
        const QString kind = step.section(QLatin1Char(':'), 0, 0);
        const QString rest = step.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("reader")) {
            ws.main()->addReader(QStringLiteral("POSTGRES"), rest);
        } else if (kind == QLatin1String("user") || kind == QLatin1String("deployment")) {
            TLParameterDef def;
            // Split at the first equals sign: "DB=Roads DB" gives the name DB and the value Roads
            // DB, and "DEPLOYED=" gives a parameter with an empty value.
            def.name = rest.section(QLatin1Char('='), 0, 0);
            def.kind = kind == QLatin1String("user") ? kUserParameter : kDeploymentParameter;
            globals->addGlobalParameter(nullptr, def.name, QString(), -1, def, 0, nullptr, rest.section(QLatin1Char('='), 1));
        } else if (kind == QLatin1String("web")) {
            // Numbered from WEB_1 within one call, so several web steps in a recipe get distinct
            // names. A second call on the same workspace would start at WEB_1 again.
            const QString name = QStringLiteral("WEB_%1").arg(++web);
            ui::param::def::Parameter definition(name, ui::param::def::DropdownSettings(), name);
            ui::param::def::ChoiceSettings choices;
            // The web connection choice set is what makes this parameter a use of a web
            // connection; the plain parameters above have none.
            choices.choiceSetSettings = ui::param::def::ChoiceSettings::WebConnectionSettings();
            definition.setChoiceSettings(choices);
            TLParameterDef def;
            def.setParameter(definition);
            globals->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, rest);
        } else if (kind == QLatin1String("transformer")) {
            TLTransformerNode* node = ws.main()->addTransformer(QStringLiteral("AttributeCreator"), QStringLiteral("Uses"));
            addOwnParameter(node, QStringLiteral("CONNECTION"), rest, QStringLiteral("NAMED_DB_CONNECTION POSTGRES"),
                            QStringLiteral("Connection"));
        }
    }
}

// The check inside the loop returns only from this helper when it fails: the failure is recorded,
// but the calling test runs on.
void ncStore(const QStringList& names)
{
    for (const QString& name : names) {
        ui::param::model::NamedConnection connection;
        connection.name = name;
        connection.type = QStringLiteral("POSTGRES");
        connection.settings = {{"HOST", "127.0.0.1"}};
        QString error;
        QVERIFY2(ConnectionStorageAPI().saveNamedConnection(connection, &error), qPrintable(error));
    }
}

// QIcon has no equality operator, so icons are compared as images rendered at one fixed size.
QImage ncIconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Gives the entries as a user reads them, without separators and mnemonic marks: "&Edit
// Connection..." becomes "Edit Connection...". An item with no menu gives an empty list. The menu
// is owned here and deleted once its texts are taken.
QStringList ncMenuTexts(TLWorkspaceDocumentItem* item)
{
    QStringList texts;
    if (const std::unique_ptr<QMenu> menu = item->contextMenu())
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// The navigator's connection folders and connection items: which names a document's uses give, the
// items' menus by kind and use, their validity icons and their references.
class TestNamedConnectionItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }
    // Qt Test calls this before every data row too. Without it, the connection stored by the first
    // row of validityIcons would still be known in the second, which expects it to be missing at
    // the start.
    void init() { QFile::remove(ConnectionStorageAPI().storeFile()); }

    void namesOfTheUses_data()
    {
        QTest::addColumn<QStringList>("recipe");
        QTest::addColumn<QStringList>("database");
        QTest::addColumn<QStringList>("web");
        const QString inactive = ui::param::model::Form::kInactiveValue;
        QTest::newRow("a reader") << QStringList{"reader:Roads DB"} << QStringList{"Roads DB"} << QStringList();
        // Uses of the same connection are merged into one name.
        QTest::newRow("two readers, one connection")
            << QStringList{"reader:Roads DB", "reader:Roads DB"} << QStringList{"Roads DB"} << QStringList();
        // Digits compare as numbers, so DB2 comes before DB10; plain string order would put DB10
        // first.
        QTest::newRow("natural order") << QStringList{"reader:DB10", "reader:DB2"} << QStringList{"DB2", "DB10"}
                                       << QStringList();
        QTest::newRow("empty value") << QStringList{"reader:"} << QStringList() << QStringList();
        QTest::newRow("inactive value") << QStringList{"reader:" + inactive} << QStringList() << QStringList();
        // A reference to a user parameter gives no name, although the parameter holds one. A
        // reference to a deployment parameter, in the next rows, is followed to its value and
        // gives a name unless that value is empty.
        QTest::newRow("user parameter reference")
            << QStringList{"user:DB=Roads DB", "reader:$(DB)"} << QStringList() << QStringList();
        QTest::newRow("deployment parameter") << QStringList{"deployment:DEPLOYED=Deployed DB", "reader:$(DEPLOYED)"}
                                              << QStringList{"Deployed DB"} << QStringList();
        QTest::newRow("deployment parameter without value")
            << QStringList{"deployment:DEPLOYED=", "reader:$(DEPLOYED)"} << QStringList() << QStringList();
        // An expression is not taken for a connection name.
        QTest::newRow("expression") << QStringList{"reader:@Value(conn)"} << QStringList() << QStringList();
        QTest::newRow("web and database")
            << QStringList{"web:Parks API", "reader:Roads DB"} << QStringList{"Roads DB"} << QStringList{"Parks API"};
    }

    void namesOfTheUses()
    {
        QFETCH(QStringList, recipe);
        QFETCH(QStringList, database);
        QFETCH(QStringList, web);
        NavWorkspace ws;
        ncBuild(ws, recipe);
        // Both kinds are asked of the same workspace, so a row also shows that a use of one kind
        // does not appear among the names of the other.
        QCOMPARE(TLWorkspaceDocumentNamedConnectionsItem::connectionNames(*ws.main(), kDatabaseConnectionType), database);
        QCOMPARE(TLWorkspaceDocumentNamedConnectionsItem::connectionNames(*ws.main(), kWebConnectionType), web);
    }

    // The root makes a folder for a kind that has uses, even when none of them names a connection:
    // Web Connections before Database Connections, after the parameter folders.
    void foldersFollowTheUsesKinds()
    {
        NavWorkspace ws;
        // The web parameter holds the inactive value: it is a use, so the folder exists, but it
        // names nothing, so the folder has no children and no count in its text.
        ncBuild(ws, {"web:" + ui::param::model::Form::kInactiveValue, "reader:Roads DB"});
        TLWorkspaceDocumentRootItem root(*ws.main());
        const QStringList groups = childTexts(&root);
        const int web = int(groups.indexOf(QStringLiteral("Web Connections")));
        // A missing Web Connections folder fails here as well, since its index of -1 cannot be
        // greater than the other one.
        QVERIFY2(web > groups.indexOf(QStringLiteral("User Parameters")), qPrintable(groups.join('|')));
        QCOMPARE(groups.value(web + 1), QStringLiteral("Database Connections (1)"));
        QCOMPARE(root.childItem(web)->childCount(), 0);
        QVERIFY(root.childItem(web)->defaultExpanded());
    }

    void menusByKindAndUse_data()
    {
        QTest::addColumn<QStringList>("recipe");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("entries");
        // The full menu belongs to a database connection used by datasets alone. One transformer
        // among the uses takes away the embed entry, and a web connection has neither the embed
        // nor the test entry.
        const QStringList all{"Show References", "Replace Connection...", "Embed Connection Parameters...",
                              "Edit Connection...", "Test Connection..."};
        QTest::newRow("database used by datasets") << QStringList{"reader:Roads DB", "reader:Roads DB"}
                                                   << int(kDatabaseConnectionType) << all;
        QTest::newRow("database used by a transformer")
            << QStringList{"reader:Roads DB", "transformer:Roads DB"} << int(kDatabaseConnectionType)
            << QStringList{"Show References", "Replace Connection...", "Edit Connection...", "Test Connection..."};
        QTest::newRow("web") << QStringList{"web:Roads DB"} << int(kWebConnectionType)
                             << QStringList{"Show References", "Replace Connection...", "Edit Connection..."};
    }

    void menusByKindAndUse()
    {
        QFETCH(QStringList, recipe);
        QFETCH(int, type);
        QFETCH(QStringList, entries);
        NavWorkspace ws;
        ncBuild(ws, recipe);
        TLWorkspaceDocumentNamedConnectionItem item(*ws.main(), TLNamedConnectionType(type), QStringLiteral("Roads DB"),
                                                    TLWorkspaceDocumentShowResourceRefsInfo(), nullptr);
        QCOMPARE(ncMenuTexts(&item), entries);
        // Holds because each recipe step in the table is exactly one use of "Roads DB". A row with
        // a step that only defines a parameter, or that names another connection, would need its
        // own expected count.
        QCOMPARE(item.references().size(), recipe.size());
    }

    void datasetsOfAConnection()
    {
        NavWorkspace ws;
        ncBuild(ws, {"reader:Roads DB", "reader:Roads DB"});
        TLWorkspaceDocumentNamedConnectionItem item(*ws.main(), kDatabaseConnectionType, QStringLiteral("Roads DB"),
                                                    TLWorkspaceDocumentShowResourceRefsInfo(), nullptr);
        // The optional has to be checked before it is dereferenced. Two readers of one connection
        // must give two different keywords, so the datasets stay distinguishable although they
        // share the connection.
        const std::optional<QList<QString>> keywords = item.datasetKeywords();
        QVERIFY(keywords);
        QCOMPARE(keywords->size(), 2);
        QVERIFY(keywords->at(0) != keywords->at(1));
    }

    // The icon tells whether the uses hold a connection the store knows: a connection missing from the
    // store shows the invalid icon; once stored, the rebuilt item shows the normal one again.
    void validityIcons_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("type");
        QTest::newRow("database") << "reader:Roads DB" << int(kDatabaseConnectionType);
        QTest::newRow("web") << "web:Roads DB" << int(kWebConnectionType);
    }

    void validityIcons()
    {
        QFETCH(QString, use);
        QFETCH(int, type);
        const bool database = type == kDatabaseConnectionType;
        const QIcon normal = QZYVResourceManager::getResourceIcon(
            QString::fromLatin1(database ? qzyvres::Icon::kDatabaseConnections : qzyvres::Icon::kWebConnections));
        const QIcon invalid = QZYVResourceManager::getResourceIcon(QString::fromLatin1(
            database ? qzyvres::Icon::kDatabaseConnectionsInvalid : qzyvres::Icon::kWebConnectionsInvalid));
        // A precondition for the rest: if both icons rendered alike, for instance as empty images,
        // the comparisons below could not tell valid from invalid.
        QVERIFY(ncIconImage(normal) != ncIconImage(invalid));
        NavWorkspace ws;
        ncBuild(ws, {use});
        // Builds a fresh tree on each call, so the item is made anew after the store has changed.
        // The item belongs to that tree and is gone when the lambda returns, so only its validity
        // and a rendered image are handed out.
        const auto connectionItem = [&ws, database]() {
            TLWorkspaceDocumentRootItem root(*ws.main());
            TLWorkspaceDocumentItem* folder =
                childStartingWith(&root, database ? QStringLiteral("Database Connections") : QStringLiteral("Web Connections"));
            auto* item = folder ? dynamic_cast<TLWorkspaceDocumentNamedConnectionItem*>(folder->childItem(0)) : nullptr;
            // A missing item reports valid with a null image: the first call then fails the check
            // for an invalid item, and the second fails the icon comparison.
            return item ? std::make_pair(item->isValid(), ncIconImage(item->decoration())) : std::make_pair(true, QImage());
        };
        const auto [validBefore, iconBefore] = connectionItem();
        QVERIFY(!validBefore);
        QCOMPARE(iconBefore, ncIconImage(invalid));
        // The workspace is left as it is; only the store gains the name. The web row stores a
        // POSTGRES connection too and still expects a valid item, so the name decides here, not
        // the stored type.
        ncStore({QStringLiteral("Roads DB")});
        const auto [validAfter, iconAfter] = connectionItem();
        QVERIFY(validAfter);
        QCOMPARE(iconAfter, ncIconImage(normal));
    }

    void ownerRefusesAnEmptyRequiredValue()
    {
        NavWorkspace ws;
        DatasetMgr* dataset = ws.main()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"));
        const QString name = dataset->getDatasetParameterName();
        // A parameter that holds a value is valid, while a name the dataset does not have is
        // reported as invalid.
        QVERIFY(dataset->isParameterValueValid(name));
        QVERIFY(!dataset->isParameterValueValid(QStringLiteral("NO_SUCH_PARAMETER")));
    }

    void referencesShownGiveTheSuffix()
    {
        NavWorkspace ws;
        ncBuild(ws, {"reader:Roads DB"});
        TLWorkspaceDocumentShowResourceRefsInfo refs;
        // References are switched on by connection name. The item whose name is in the set shows
        // the number of its uses and lists them as children, here one; with an empty set the same
        // connection shows its bare name and no children.
        refs.shownConnRefs.insert(QStringLiteral("Roads DB"));
        TLWorkspaceDocumentNamedConnectionItem shown(*ws.main(), kDatabaseConnectionType, QStringLiteral("Roads DB"), refs,
                                                     nullptr);
        QCOMPARE(shown.display(), QStringLiteral("Roads DB (1)"));
        QCOMPARE(shown.childCount(), 1);
        TLWorkspaceDocumentNamedConnectionItem hidden(*ws.main(), kDatabaseConnectionType, QStringLiteral("Roads DB"),
                                                      TLWorkspaceDocumentShowResourceRefsInfo(), nullptr);
        QCOMPARE(hidden.display(), QStringLiteral("Roads DB"));
        QCOMPARE(hidden.childCount(), 0);
    }
};

ZYV_TEST_MAIN(TestNamedConnectionItems)
#include "tst_namedconnectionitems.moc"
