/*
 * Builds small workspaces in code, wraps their datasets, parameters, feature types and
 * transformers in navigator items, and compares the menus, child rows, icons and labels those
 * items give with expected lists. Table-driven tests come in pairs: the slot ending in _data fills
 * a table, and Qt Test runs the slot of the same name once per row, where QFETCH reads the columns
 * by name. Menu checks go through rows(), which turns a QMenu into strings. Tests that need a
 * workspace create their own NavWorkspace, so they share only the catalogue loaded before the
 * first of them.
 */
#include "zyvtest.h"

#include "navigatorfixture.h"

#include "actions/updatedatasetaction.h"
#include "navigator/tlworkspacedocumentattributeitem.h"
#include "navigator/tlworkspacedocumentdatasetconnectionparametersitem.h"
#include "navigator/tlworkspacedocumentdatasetitem.h"
#include "navigator/tlworkspacedocumentdatasetparameteritem.h"
#include "navigator/tlworkspacedocumentparameteritem.h"
#include "navigator/tlworkspacedocumentreaderresourceitem.h"
#include "navigator/tlworkspacedocumentrecordsitem.h"
#include "navigator/tlworkspacedocumentreferenceresourceitem.h"
#include "navigator/tlworkspacedocumentresourcesitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "navigator/tlworkspacedocumentglobalparameteritem.h"
#include "navigator/tlworkspacedocumentshowresourcerefsinfo.h"
#include "navigator/tlworkspacedocumenttransformersitem.h"
#include "navigator/tlworkspacedocumentupgradeabletransformeritem.h"
#include "widgets/qzyvhelpengine.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

using namespace navfixture;

namespace {

// A menu row by row: the class of each entry ("-" for a separator), "~" before an entry that hides
// itself, "*" after the bold (default) one.
QStringList rows(QMenu* menu)
{
    QStringList list;
    // A missing menu gives an empty list, so a comparison with expected entries fails with a
    // readable message instead of dereferencing null.
    if (!menu)
        return list;
    for (QAction* a : menu->actions()) {
        // Separators are QActions too, so they are caught first; otherwise they would be listed
        // under a class name like ordinary entries.
        if (a->isSeparator()) {
            list << QStringLiteral("-");
            continue;
        }
        // The meta-object gives the run-time class behind the QAction pointer. An action class
        // without Q_OBJECT would report its nearest base that has it.
        QString row = QString::fromLatin1(a->metaObject()->className());
        // The marks sit on opposite ends, so they can combine: a hidden default entry of class A
        // reads "~A*". Tests that do not care about visibility strip the "~" before comparing.
        if (!a->isVisible())
            row.prepend(QLatin1Char('~'));
        // 700 is the value of QFont::Bold on Qt's 1 to 1000 weight scale. An entry with any other
        // weight, even a heavier one, gets no star.
        if (a->font().weight() == 700)
            row.append(QLatin1Char('*'));
        list << row;
    }
    return list;
}

} // namespace

// The context menus of the navigator's dataset, parameter, feature-type and attribute items, entry by
// entry as each offers them.
class TestNavigatorMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the formats and transformers that
    // the tests add by name come from one shared load.
    void initTestCase() { loadCatalogue(); }

    // --- datasets --------------------------------------------------------------------------------

    void datasetMenuRows_data()
    {
        // Column names and types have to match the QFETCH calls in datasetMenuRows(); a mismatch
        // shows up only when the test runs.
        QTest::addColumn<int>("readers");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("expected");
        // The entries before and after the optional move actions are kept apart, so the two-reader
        // row can insert its pair between them without repeating the rest.
        const QStringList head{"RemoveDatasetAction", "RenameDatasetAction", "UpdateDatasetAction",
                               "EnableDisableDatasetAction"};
        // QMenu merges neighbouring separators only when it is drawn. actions() still returns
        // both, hence the two "-" in a row. The named-connection entry is present but hidden for a
        // CSV reader.
        const QStringList tail{"VisualizeAction", "OpenWorkspaceFolderAction", "-", "~ExposeNamedConnectionAction",
                               "EditDataSetParametersAction", "-", "-", "QZYVHelpAction"};
        QTest::newRow("a reader alone") << 1 << false << head + tail;
        // The first reader gets both move entries, up and down, although there is nothing above
        // it. Both are the same class, and rows() records neither text nor enabled state, so the
        // list alone does not tell them apart.
        QTest::newRow("the first of two readers")
            << 2 << false << head + QStringList{"MoveDatasetUpDownAction", "MoveDatasetUpDownAction"} + tail;
        // The leading separator stays even though nothing is left above it.
        QTest::newRow("read-only: only its help") << 1 << true << QStringList{"-", "QZYVHelpAction"};
    }

    void datasetMenuRows()
    {
        QFETCH(int, readers);
        QFETCH(bool, readOnly);
        QFETCH(QStringList, expected);
        NavWorkspace ws;
        QList<DatasetMgr*> added;
        // With two readers this adds in0.csv and in1.csv; the item under test wraps the first one.
        for (int i = 0; i < readers; ++i)
            added << ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in%1.csv").arg(i));
        TLWorkspaceDocumentRootItem root(*ws.main());
        // The read-only state is set on the root and reaches the dataset item through its parent,
        // which is why this test passes &root where others pass nullptr.
        root.setReadOnly(readOnly);
        TLWorkspaceDocumentDatasetItem item(added.first(), &root);
        // The menu has to stay alive to the end of the test, because the update action looked up
        // below is one of its children.
        std::unique_ptr<QMenu> menu = item.contextMenu();
        QCOMPARE(rows(menu.get()), expected);
        QVERIFY(!item.helpContext().isEmpty());
        // While the dataset is updated, the rows below it are disabled.
        auto* update = menu->findChild<UpdateDatasetAction*>();
        // A read-only menu has no update action, so in that row this check is all that remains and
        // the signal steps are skipped.
        QCOMPARE(update != nullptr, !readOnly);
        if (update) {
            TLWorkspaceDocumentItem* first = item.childItem(0);
            QVERIFY(first->flags() & Qt::ItemIsEnabled);
            // Emitting the signals by hand plays the start and the end of an update without
            // running one. The same child pointer is checked before, between and after, so the
            // item must change its flags in place rather than replace the child.
            Q_EMIT update->beginUpdate();
            QVERIFY(!(first->flags() & Qt::ItemIsEnabled));
            Q_EMIT update->endUpdate();
            QVERIFY(first->flags() & Qt::ItemIsEnabled);
        }
    }

    // Which rows a reader or writer shows above its parameters and feature types.
    void datasetChildren_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("writer");
        QTest::addColumn<QStringList>("own"); // NAME=VALUE=GUI TYPE of parameters added to the dataset
        QTest::addColumn<QStringList>("expected");
        // arg() replaces only a "%" followed by a digit, so "%1" takes the value while "YES%NO" is
        // left as it is: with "YES" the string becomes "FANOUT_GROUP=YES=CHOICE YES%NO".
        const QString fanGroup = QStringLiteral("FANOUT_GROUP=%1=CHOICE YES%NO");
        const QString fanExpr = QStringLiteral("FANOUT_EXPRESSION=@Value(road)=TEXT");
        QTest::newRow("reader: its dataset")
            << "CSV" << false << QStringList{} << QStringList{"KW_DATASET", "Parameters", "Feature Types"};
        QTest::newRow("reader with fan-out settings shows neither")
            << "CSV" << false << QStringList{fanGroup.arg("YES"), fanExpr}
            << QStringList{"KW_DATASET", "Parameters", "Feature Types"};
        // A writer shows one of the two fan-out settings, never both: the expression when the
        // group value is exactly "YES", otherwise the group setting itself.
        QTest::newRow("writer grouping YES: the expression")
            << "CSV" << true << QStringList{fanGroup.arg("YES"), fanExpr}
            << QStringList{"KW_DATASET", "FANOUT_EXPRESSION", "Parameters", "Feature Types"};
        QTest::newRow("writer grouping NO: the group setting")
            << "CSV" << true << QStringList{fanGroup.arg("NO"), fanExpr}
            << QStringList{"KW_DATASET", "FANOUT_GROUP", "Parameters", "Feature Types"};
        // The comparison is case-sensitive, so "yes" is treated like "NO".
        QTest::newRow("writer grouping yes is not YES")
            << "CSV" << true << QStringList{fanGroup.arg("yes"), fanExpr}
            << QStringList{"KW_DATASET", "FANOUT_GROUP", "Parameters", "Feature Types"};
        QTest::newRow("coordinate system set on a format without one")
            << "CSV" << false << QStringList{"KW_COORDSYS=LL84=COORDSYS"}
            << QStringList{"KW_DATASET", "KW_COORDSYS", "Parameters", "Feature Types"};
        // Host and port do not appear as rows of their own; they are gathered under the connection
        // folder, which takes the place that KW_DATASET has in the other cases.
        QTest::newRow("embedded connection: its folder, no dataset row")
            << "POSTGRES" << false << QStringList{"KW_HOST=db.example.org=TEXT", "KW_PORT=5432=TEXT"}
            << QStringList{"Connection Parameters", "Parameters", "Feature Types"};
    }

    void datasetChildren()
    {
        QFETCH(QString, format);
        QFETCH(bool, writer);
        QFETCH(QStringList, own);
        QFETCH(QStringList, expected);
        NavWorkspace ws;
        // The keyword is fixed to "KW" so that the parameter names in the table, such as
        // KW_DATASET, are known in advance.
        DatasetMgr* dataset = writer ? ws.main()->addWriter(format, QStringLiteral("out"), QStringLiteral("KW"))
                                     : ws.main()->addReader(format, QStringLiteral("in"), QStringLiteral("KW"));
        for (const QString& p : own) {
            // Splitting on "=" means that a value in the table must not contain that character, or
            // the GUI type would be read from the wrong part. The name doubles as the prompt.
            const QStringList parts = p.split(QLatin1Char('='));
            addOwnParameter(dataset, parts[0], parts[1], parts[2], parts[0]);
        }
        TLWorkspaceDocumentDatasetItem item(dataset, nullptr);
        QStringList children;
        for (int i = 0; i < item.childCount(); ++i) {
            TLWorkspaceDocumentItem* child = item.childItem(i);
            // Rows that stand for a parameter are identified by its name, which does not depend on
            // the value shown. Folders have no parameter name and fall back to their text, for
            // example "Feature Types".
            children << (child->paramName().isEmpty() ? child->displayText() : child->paramName());
        }
        QCOMPARE(children, expected);
        // The parameters folder leaves out the connection, the dataset and the coordinate system.
        auto* parameters = childStartingWith(&item, QStringLiteral("Parameters"));
        QVERIFY(parameters);
        for (int i = 0; i < parameters->childCount(); ++i) {
            const QString name = parameters->childItem(i)->paramName();
            // One list covers all the table rows; a name that a given dataset does not have simply
            // never matches. The offending name is printed on failure.
            QVERIFY2(!QStringList({"KW_DATASET", "KW_COORDSYS", "KW_HOST", "KW_PORT"}).contains(name), qPrintable(name));
        }
    }

    void datasetIcons_data()
    {
        QTest::addColumn<bool>("writer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fanout");
        QTest::addColumn<QString>("icon");
        using Icon = qzyvres::Icon;
        QTest::newRow("writer") << true << "out/roads.csv" << false << QString::fromLatin1(Icon::kWriter);
        // The upper-case extension shows that ".ZIP" counts as a zip file just as ".zip" does.
        QTest::newRow("zip writer") << true << "out/roads.ZIP" << false << QString::fromLatin1(Icon::kWriterZip);
        QTest::newRow("fan-out writer") << true << "out" << true << QString::fromLatin1(Icon::kWriterFanout);
        QTest::newRow("fan-out zip writer") << true << "out.zip" << true << QString::fromLatin1(Icon::kWriterFanoutZip);
        QTest::newRow("reader") << false << "in.csv" << false << QString::fromLatin1(Icon::kReader);
        QTest::newRow("zip reader") << false << "in.zip" << false << QString::fromLatin1(Icon::kReaderZip);
    }

    void datasetIcons()
    {
        QFETCH(bool, writer);
        QFETCH(QString, path);
        QFETCH(bool, fanout);
        QFETCH(QString, icon);
        NavWorkspace ws;
        DatasetMgr* dataset = writer ? ws.main()->addWriter(QStringLiteral("CSV"), path, QStringLiteral("KW"))
                                     : ws.main()->addReader(QStringLiteral("CSV"), path, QStringLiteral("KW"));
        // The group setting is YES in every row, so only the expression decides about fan-out.
        // With an empty expression "out/roads.csv" keeps the plain writer icon; with
        // "@Value(road)" the path "out" gets the fan-out one.
        addOwnParameter(dataset, QStringLiteral("FANOUT_GROUP"), QStringLiteral("YES"), QStringLiteral("CHOICE YES%NO"),
                        QStringLiteral("Group"));
        addOwnParameter(dataset, QStringLiteral("FANOUT_EXPRESSION"), fanout ? QStringLiteral("@Value(road)") : QString(),
                        QStringLiteral("TEXT"), QStringLiteral("Expression"));
        QCOMPARE(TLWorkspaceDocumentDatasetItem(dataset, nullptr).iconPath(), icon);
    }

    void customFormatOutputAndPrimaryReader()
    {
        NavWorkspace ws;
        // With document type 1 the writer's row shows a fixed label instead of its own text, and
        // the primary reader gets a special icon.
        ws.superDoc->setDocumentType(1);
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        DatasetMgr* writer = ws.main()->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
        // The only reader is the primary one without having been set. The icon check below relies
        // on this, so it is confirmed first.
        QCOMPARE(ws.main()->primaryReader(), reader->keyword());
        QCOMPARE(TLWorkspaceDocumentDatasetItem(writer, nullptr).displayText(), QStringLiteral("Custom Format Output"));
        TLWorkspaceDocumentDatasetItem readerItem(reader, nullptr);
        QCOMPARE(readerItem.iconPath(), QString::fromLatin1(qzyvres::Icon::kReaderPrimary));
        // The fixed label belongs to the writer; the reader in the same document must not pick it
        // up.
        QVERIFY(readerItem.displayText() != QLatin1String("Custom Format Output"));
    }

    void connectionRowsOfferTheNamedConnection()
    {
        NavWorkspace ws;
        DatasetMgr* embedded = ws.main()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("roads"));
        // This reader is added without a keyword of its own choosing, so the full parameter name
        // is asked from the dataset instead of being written out.
        addOwnParameter(embedded, embedded->getKeywordSpecificParameterName(QStringLiteral("HOST")),
                        QStringLiteral("db.example.org"), QStringLiteral("TEXT"), QStringLiteral("Host"));
        TLWorkspaceDocumentDatasetConnectionParametersItem folder(embedded, nullptr);
        QCOMPARE(folder.displayText(), QStringLiteral("Connection Parameters"));
        QCOMPARE(folder.childCount(), 1);
        // The temporary unique_ptr lives until the end of the full expression, so the raw pointer
        // passed to rows() is still valid while the list is built.
        QCOMPARE(rows(folder.contextMenu().get()), QStringList{"ExposeNamedConnectionAction"});
        QCOMPARE(TLWorkspaceDocumentDatasetConnectionParametersItem::iconPathForFormat(QStringLiteral("POSTGRES")),
                 QString::fromLatin1(qzyvres::Icon::kDatabaseConnections));

        DatasetMgr* named = ws.main()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"));
        TLWorkspaceDocumentDatasetParameterItem row(named, named->getDatasetParameterName(), QString(), nullptr);
        const QStringList menu = rows(row.contextMenu().get());
        // Only the two ends of this menu are pinned: the separator with the named-connection entry
        // last, and the bold edit action first. Entries between them may change without breaking
        // the test.
        QCOMPARE(menu.mid(menu.size() - 2), (QStringList{"-", "ExposeNamedConnectionAction"}));
        QCOMPARE(menu.first(), QStringLiteral("EditParameterAction*"));
    }

    // --- parameters -------------------------------------------------------------------------------

    void parameterMenuRows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("featureTypesToRead");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain value")
            << "5" << false
            << QStringList{"EditParameterAction*", "CreateUserParameterAction", "LinkToParameterAction"};
        // Linking moves the default action: a double of "Edit" appears, where the bold one edits
        // the user parameter's default and the plain one edits this parameter itself.
        QTest::newRow("linked to a user parameter")
            << "$(UP)" << false
            << QStringList{"EditUserParameterDefaultAction*", "EditParameterAction", "UnlinkParameterAction",
                           "LinkToParameterAction", "-", "ManageUserParametersAction"};
        // With its own list the parameter offers to modify that list. Once linked, as in the next
        // row, the list belongs to the user parameter, so the entry gives way to one that edits
        // the definition there.
        QTest::newRow("feature types to read, own list")
            << "roads" << true
            << QStringList{"EditParameterAction*", "CreateUserParameterAction", "LinkToParameterAction",
                           "ModifyFeatureTypeListAction"};
        QTest::newRow("feature types to read, linked")
            << "$(UP)" << true
            << QStringList{"EditUserParameterDefaultAction*", "EditParameterAction", "UnlinkParameterAction",
                           "LinkToParameterAction", "-", "EditFeatureTypesDefinitionAction",
                           "ManageUserParametersAction"};
    }

    void parameterMenuRows()
    {
        QFETCH(QString, value);
        QFETCH(bool, featureTypesToRead);
        QFETCH(QStringList, expected);
        NavWorkspace ws;
        // The user parameter exists in all rows, including those with a plain value, so the menus
        // differ because of the link and not because there is something to link to.
        addUserParameter(ws.main(), QStringLiteral("UP"), QStringLiteral("roads"));
        // Readers and transformers both serve as parameter owners, so the item is built the same
        // way for either.
        TLParameterOwner* owner = nullptr;
        QString name = QStringLiteral("P");
        if (featureTypesToRead) {
            DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
            name = reader->getFeatureTypesToReadParameterName();
            // The reader may already have this parameter from its format. Then only its value is
            // set; adding it is the fallback, so the test works in both cases.
            if (!reader->hasParameter(name))
                addOwnParameter(reader, name, value, QStringLiteral("TEXT"), QStringLiteral("Feature Types to Read"));
            else
                reader->setParameterValue(name, value);
            owner = reader;
        } else {
            owner = ws.main()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("AM"));
            addOwnParameter(owner, name, value, QStringLiteral("TEXT"), QStringLiteral("Prompt"));
        }
        TLWorkspaceDocumentParameterItem item(owner, name, QString(), nullptr);
        std::unique_ptr<QMenu> menu = item.contextMenu();
        QCOMPARE(rows(menu.get()), expected);
        // Only linked values start with "$", and only for them is the caption checked. The "&"
        // marks the keyboard mnemonic.
        if (value.startsWith(QLatin1Char('$')))
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Ed&it Linked Parameter Default Value"));
    }

    // --- feature types and attributes -----------------------------------------------------------

    void featureTypeListMenu()
    {
        NavWorkspace ws;
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        TLRecordNode* roads = ws.main()->addFeatureType(reader->keyword(), QStringLiteral("roads"));
        TLWorkspaceDocumentRootItem root(*ws.main());
        TLWorkspaceDocumentRecordsItem list({roads}, &root);
        std::unique_ptr<QMenu> menu = list.contextMenu();
        // value(0) gives an empty string for an empty list, so a missing menu fails the comparison
        // instead of hitting an out-of-range access. Stripping "~" leaves open whether the entry
        // is visible.
        QCOMPARE(rows(menu.get()).value(0).remove(QLatin1Char('~')), QStringLiteral("TLWritersAddFeatureTypeAction"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Add Writer &Feature Type..."));
        // The list item already exists when the root turns read-only, so the state has to be read
        // on each contextMenu() call and not remembered from construction. The result is then
        // null, not an empty menu.
        root.setReadOnly(true);
        QVERIFY(!list.contextMenu());
    }

    // Selecting an attribute unfolds its feature type as one step; an open one makes none.
    void attributeExpandsItsFeatureType()
    {
        NavWorkspace ws;
        ws.main()->addWriter(QStringLiteral("CSV"), QStringLiteral("out"), QStringLiteral("OUT"));
        TLRecordNode* node = ws.main()->addFeatureType(QStringLiteral("OUT"), QStringLiteral("roads"));
        TLFeatureType* ft = node->recordFeatureType();
        TLAttribute* lanes = ft->addAttribute(zqw::AttributeDef{QStringLiteral("lanes"), QStringLiteral("int32"), {}, {}});
        // The feature type has to start collapsed: expandObject() records a step only when there
        // is something to open.
        ft->setCollapsed(true);
        TLWorkspaceDocumentAttributeItem item(lanes, nullptr);
        QVERIFY(item.expandObjectWhenSelected());
        // The attribute points to the id of its record node, the object that is shown unfolded,
        // not to one of its own.
        QCOMPARE(item.parentObjectID(), node->id());
        // The count is taken after the setup, so the checks below are relative and do not depend
        // on how many steps the setup itself recorded.
        const int steps = ws.superDoc->operationStack().count();
        item.expandObject();
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);
        QCOMPARE(ws.superDoc->operationStack().undoText(), QStringLiteral("Expand Node"));
        QVERIFY(!ft->isCollapsed());
        // The second call finds the feature type open and leaves the count at steps + 1, so the
        // single undo below is enough to collapse it again.
        item.expandObject();
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);
        ws.superDoc->operationStack().undo();
        QVERIFY(ft->isCollapsed());
    }

    // --- resources and references ---------------------------------------------------------------

    void resourcesMenus()
    {
        NavWorkspace ws;
        DatasetMgr* schema = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("s.csv"), QStringLiteral("SCHEMA"));
        // The flag turns an ordinary reader into the schema reader that the resource item below
        // refers to by its keyword.
        schema->setSchemaReader(true);
        TLWorkspaceDocumentRootItem root(*ws.main());
        // The items refer to their parents by pointer, so root is declared before resources and
        // resources before item; they are destroyed in the reverse order.
        TLWorkspaceDocumentResourcesItem resources(*ws.main(), &root);
        QCOMPARE(rows(resources.contextMenu().get()).value(0).remove(QLatin1Char('~')),
                 QStringLiteral("TLReadersAddReaderAsResourceAction"));
        const QStringList reader{"SchemaReaderDeleteAction", "SchemaReaderRenameAction", "-", "VisualizeAction",
                                 "OpenWorkspaceFolderAction", "EditDataSetParametersAction", "-", "QZYVHelpAction"};
        TLWorkspaceDocumentReaderResourceItem item(*ws.main(), QStringLiteral("SCHEMA"), &resources);
        // Removing "~" from the strings makes this a check of classes and order only, which lets
        // one expected list serve the writable and the read-only state.
        QCOMPARE(rows(item.contextMenu().get()).replaceInStrings(QStringLiteral("~"), QString()), reader);
        QVERIFY(!item.helpContext().isEmpty());
        // Read-only: no folder menu, the same reader menu.
        root.setReadOnly(true);
        QVERIFY(!resources.contextMenu());
        QCOMPARE(rows(item.contextMenu().get()).replaceInStrings(QStringLiteral("~"), QString()), reader);
    }

    void datasetPathParameter_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("expected");
        // "B_DATASET" is no match although it names a dataset: the search is for "SourceDataset"
        // or "DestDataset", spelled in that case, and the result is empty when neither occurs.
        QTest::newRow("none") << QStringList{"A", "B_DATASET"} << QString();
        QTest::newRow("a source") << QStringList{"A", "X_SourceDataset_CSV", "C"} << "X_SourceDataset_CSV";
        // The last match wins, whichever kind it is. Here "X_DestDataset_A" is taken first and
        // then replaced by "SourceDataset_B"; the row after it has the two the other way round.
        QTest::newRow("a later source replaces a destination")
            << QStringList{"X_DestDataset_A", "SourceDataset_B", "C"} << "SourceDataset_B";
        QTest::newRow("a later destination replaces a source")
            << QStringList{"SourceDataset_B", "X_DestDataset_A"} << "X_DestDataset_A";
        QTest::newRow("case counts") << QStringList{"sourcedataset_b"} << QString();
    }

    void datasetPathParameter()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, expected);
        // The function is static and works on names alone, so no workspace or item is needed.
        QCOMPARE(TLWorkspaceDocumentReaderResourceItem::datasetPathParameter(names), expected);
    }

    // Who uses a user parameter: each owner once, the document's own parameters and other user
    // parameters each as a use.
    void referencedByOfAParameter()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        addUserParameter(doc, QStringLiteral("UP"), QStringLiteral("5"));
        // OTHER uses UP through its default value. Its owner is the global parameter manager,
        // which makes the manager one of the four owners expected below.
        addUserParameter(doc, QStringLiteral("OTHER"), QStringLiteral("$(UP)"));
        TLTransformerNode* am = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("AM"));
        addOwnParameter(am, QStringLiteral("P1"), QStringLiteral("$(UP)"), QStringLiteral("TEXT"), QStringLiteral("P1"));
        // A second use in the same transformer, this time inside a longer value, must be found
        // without adding a second entry for AM.
        addOwnParameter(am, QStringLiteral("P2"), QStringLiteral("x$(UP)"), QStringLiteral("TEXT"), QStringLiteral("P2"));
        DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("$(UP).csv"), QStringLiteral("IN"));
        addOwnParameter(doc, QStringLiteral("WS_P"), QStringLiteral("$(UP)"), QStringLiteral("TEXT"), QStringLiteral("Workspace"));

        TLWorkspaceDocumentReferenceResourceItem refs(*doc, QStringLiteral("UP"),
                                                      ui::param::def::guitype::ParameterResourceType::Parameter, nullptr);
        QSet<const TLParameterOwner*> owners;
        for (const TLParameterOwnerEntry& use : refs.owners())
            owners.insert(use.owner());
        // The set drops duplicates, so equal sizes mean that no owner was listed twice.
        QCOMPARE(owners.size(), refs.owners().size()); // each owner once
        QVERIFY(owners.contains(am) && owners.contains(reader) && owners.contains(doc)
                && owners.contains(doc->globalParameterManager()));
        // Five uses give four rows: AM once for P1 and P2, the reader, the document's WS_P and the
        // user parameter OTHER.
        QCOMPARE(refs.childCount(), 4);
        QCOMPARE(refs.display(), QStringLiteral("Referenced By (4)"));
        QStringList children = childTexts(&refs);
        QVERIFY2(children.contains(QStringLiteral("AM")), qPrintable(children.join('|')));
        QVERIFY2(children.contains(reader->mainDocument()->keywordDescription(QStringLiteral("IN"), true, -1)),
                 qPrintable(children.join('|')));
        // Filtering by substring and asking for exactly one hit catches both a missing and a
        // repeated row, whatever else the row's text holds.
        QVERIFY2(children.filter(QStringLiteral("[OTHER]")).size() == 1, qPrintable(children.join('|')));
        QVERIFY2(children.filter(QStringLiteral("Workspace")).size() == 1, qPrintable(children.join('|')));

        // OTHER uses another parameter but is used by none, so direction matters: its list is
        // empty and the title changes instead of showing a zero.
        TLWorkspaceDocumentReferenceResourceItem none(*doc, QStringLiteral("OTHER"),
                                                      ui::param::def::guitype::ParameterResourceType::Parameter, nullptr);
        QCOMPARE(none.display(), QStringLiteral("No References Found"));
        QCOMPARE(none.childCount(), 0);
    }

    // Who uses a named connection: a dataset once for its two uses, the deployment parameter that a
    // dataset uses, not the one nothing uses; other resource types have none.
    void referencedByOfAConnection()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        GlobalParameterMgr* globals = doc->globalParameterManager();
        DatasetMgr* direct = doc->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"), QStringLiteral("DIRECT"));
        // This is the second use by the same dataset. The GUI type marks the value as a named
        // connection, so the text "Roads DB" counts as a reference here.
        addOwnParameter(direct, QStringLiteral("DIRECT_OTHER_CONNECTION"), QStringLiteral("Roads DB"),
                        QStringLiteral("NAMED_DB_CONNECTION POSTGRES"), QStringLiteral("Also"));
        // Both deployment parameters hold "Roads DB"; they differ only in that a reader added
        // below refers to DEPLOYED and nothing refers to UNUSED.
        for (const QString& name : {QStringLiteral("DEPLOYED"), QStringLiteral("UNUSED")}) {
            TLParameterDef def;
            def.name = name;
            def.kind = kDeploymentParameter;
            def.guiType = QStringLiteral("NAMED_DB_CONNECTION POSTGRES");
            globals->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, QStringLiteral("Roads DB"));
        }
        // VIA reaches the connection only through the parameter, so DEPLOYED is reported in its
        // place and VIA itself is not. ELSE names a different connection and must not appear
        // either.
        doc->addReader(QStringLiteral("POSTGRES"), QStringLiteral("$(DEPLOYED)"), QStringLiteral("VIA"));
        doc->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Other DB"), QStringLiteral("ELSE"));

        using Type = ui::param::def::guitype::ParameterResourceType;
        TLWorkspaceDocumentReferenceResourceItem refs(*doc, QStringLiteral("Roads DB"), Type::NamedConnection, nullptr);
        QStringList uses;
        // Entries of the global manager are told apart by parameter name, since they share one
        // owner. The cast for the others relies on datasets being the only other owners that hold
        // the connection in this workspace.
        for (const TLParameterOwnerEntry& use : refs.owners())
            uses << (use.owner() == globals ? QStringLiteral("globals:") + use.name()
                                            : static_cast<DatasetMgr*>(use.owner())->keyword());
        // Sorting makes the comparison independent of the order in which uses are found; capitals
        // sort first, so "DIRECT" precedes "globals:DEPLOYED".
        uses.sort();
        QCOMPARE(uses, (QStringList{"DIRECT", "globals:DEPLOYED"}));
        QCOMPARE(refs.childCount(), 2);
        QCOMPARE(refs.display(), QStringLiteral("Referenced By (2)"));

        TLWorkspaceDocumentReferenceResourceItem unused(*doc, QStringLiteral("Nobody DB"), Type::NamedConnection, nullptr);
        QCOMPARE(unused.display(), QStringLiteral("No References Found"));
        QCOMPARE(unused.childCount(), 0);
        // The same name looked up as a file gives nothing, so the resource type takes part in the
        // match.
        QCOMPARE(TLWorkspaceDocumentReferenceResourceItem(*doc, QStringLiteral("Roads DB"), Type::File, nullptr).childCount(), 0);
    }

    // --- global parameters and transformer groups -----------------------------------------------

    void userParameterOfFeatureTypesToRead()
    {
        NavWorkspace ws;
        addUserParameter(ws.main(), QStringLiteral("FT"), QStringLiteral("roads"));
        addUserParameter(ws.main(), QStringLiteral("PLAIN"), QStringLiteral("roads"));
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        const QString list = reader->getFeatureTypesToReadParameterName();
        if (!reader->hasParameter(list))
            addOwnParameter(reader, list, QStringLiteral("$(FT)"), QStringLiteral("TEXT"), QStringLiteral("Feature Types"));
        else
            reader->setParameterValue(list, QStringLiteral("$(FT)"));
        const TLWorkspaceDocumentShowResourceRefsInfo refs;
        // The item and its menu last only for the call. What is returned is a list of strings, so
        // nothing refers to them afterwards.
        const auto menuOf = [&](const QString& name) {
            TLWorkspaceDocumentGlobalParameterItem item(*ws.main(), kUserParameter, name, refs, nullptr);
            return rows(item.contextMenu().get());
        };
        const QStringList ft = menuOf(QStringLiteral("FT"));
        // Only the first five entries are fixed; whatever follows them is left open.
        QCOMPARE(ft.mid(0, 5), (QStringList{"EditUserParameterDefaultAction*", "EditGlobalParametersAction", "-",
                                            "EditFeatureTypesDefinitionAction", "ManageUserParametersAction"}));
        // PLAIN has the same value as FT but no feature type list is linked to it, so the extra
        // entry depends on the link and not on the value.
        QVERIFY(!menuOf(QStringLiteral("PLAIN")).contains(QStringLiteral("EditFeatureTypesDefinitionAction")));
    }

    // The help key on an upgrade group shows its definition's change log, registered for the page.
    void upgradeGroupHelpIsTheChangeLog()
    {
        NavWorkspace ws;
        TLTransformerNode* old = ws.main()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Old"));
        // Version 1 is behind the catalogue's newest, which is what puts the transformer into an
        // upgrade group.
        old->setVersion(1);
        TLWorkspaceDocumentUpgradeableTransformerItem group(QStringLiteral("AttributeManager"), {old}, nullptr);
        // The context is requested before the help engine is asked about it, because producing the
        // keyword is what registers the page.
        const QString keyword = group.helpContext();
        QVERIFY(!keyword.isEmpty());
        QVERIFY(QZYVHelpEngine::instance().isKeywordForHtml(keyword));
        QCOMPARE(rows(group.contextMenu().get()).last(), QStringLiteral("ShowTransformerChangesAction"));
        // A group with no transformers has no change log to show and gives an empty help context.
        TLWorkspaceDocumentUpgradeableTransformerItem empty(QStringLiteral("None"), {}, nullptr);
        QVERIFY(empty.helpContext().isEmpty());
    }

    // Upgrade groups by definition and version: a definition the catalogue deprecates names its
    // replacement, an older version names the newest.
    void upgradeGroupsAndLabels()
    {
        NavWorkspace ws;
        QList<TLTransformerNode*> nodes;
        // Three transformers of the same definition and version must fall into one group, whose
        // label ends in "(3)".
        for (int i = 0; i < 3; ++i) {
            nodes << ws.main()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Old%1").arg(i));
            nodes.last()->setVersion(1);
        }
        nodes << ws.main()->addTransformer(QStringLiteral("AttributeCreator"), QStringLiteral("Creator"));
        nodes.last()->setVersion(1);
        TLWorkspaceDocumentTransformersItem<UpgradeableTransformers> list(nodes, nullptr);
        QCOMPARE(list.display(), QStringLiteral("Upgradeable Transformers (4)"));
        // The groups are not in insertion order: AttributeCreator was added last but comes first.
        // The title counts transformers, 3 + 1 = 4, not the two groups, and the versions and the
        // replacement named here come from the loaded catalogue.
        QCOMPARE(childTexts(&list), (QStringList{"AttributeCreator [Version 1 - Replaced by: AttributeManager] (1)",
                                                 "AttributeManager [Version 1 - Latest Version is 3] (3)"}));
    }
};

// The test class is declared in this source file, so its moc output is included below; without it
// the meta-object that Qt Test uses to find the slots would not link.
ZYV_TEST_MAIN(TestNavigatorMenus)
#include "tst_navigatormenus.moc"
