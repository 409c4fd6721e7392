/*
 * Tests the schema preview at three levels: the model and its filter alone, a details item built
 * directly from nodes, and the dock panel that follows a canvas. The panel tests share the
 * PreviewWorkspace fixture, which puts a document, a canvas and a panel into one shown window.
 * Document changes reach the panel through a notifier that delivers later, so a test edits or
 * selects, calls settle() and then looks at the panel. Pointer comparisons on the panel's current
 * item tell a refresh in place from a rebuilt item. The remembered column width is static, so it
 * outlives an item and has to be reset by the test that uses it.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "document/documentcontroller.h"
#include "editors/customfilterproxymodel.h"
#include "editors/schemapreviewtreeview.h"
#include "editors/tlschemapreviewdetailsitem.h"
#include "editors/tlschemapreviewdlg.h"
#include "editors/tlschemapreviewitem.h"
#include "editors/tlschemapreviewmodel.h"
#include "editors/wordwrapdelegate.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/searchbar.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Sample attributes shared by the tests; the first two strings are the name and the type, which
// the tree shows as "road_type: buffer" and "lanes: int16".
const zqw::AttributeDef kRoadType{QStringLiteral("road_type"), QStringLiteral("buffer"), QString(), QString()};
const zqw::AttributeDef kLanes{QStringLiteral("lanes"), QStringLiteral("int16"), QString(), QString()};

// A workspace shown on a canvas beside a schema preview panel that follows it.
struct PreviewWorkspace
{
    PreviewWorkspace() : superDoc(std::make_unique<TLSuperDoc>(&controller))
    {
        canvas = new TLCanvas(superDoc->mainDocument(), &window);
        panel = new TLSchemaPreviewDlg(nullptr, &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(canvas, 2);
        layout->addWidget(panel, 1);
        window.resize(1200, 700);
        window.show();
        // A window that is not exposed in time gives a warning and no failure, and the test goes
        // on.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the preview workspace's window was never exposed");
        // Connects the panel to the canvas by hand, as nothing else in this fixture tells it which
        // canvas is current; settling then lets the first notices arrive before a test starts.
        panel->onCanvasChanged(canvas);
        settle();
    }
    ~PreviewWorkspace()
    {
        // The panel goes before the canvas it follows. Left to the window, the children would be
        // deleted in order of creation, canvas first. Deleting them here also takes them off the
        // window's child list, so they are not deleted twice.
        delete panel;
        delete canvas;
    }
    TLMainDoc* main() const { return superDoc->mainDocument(); }
    // Runs the event loop until the document's notifier has nothing left to deliver, then drains
    // the remaining events. The wait ends after 10 seconds without reporting a failure, so a stuck
    // notifier shows up in the test's next check. If the cast gives null, only the draining is
    // done.
    void settle()
    {
        auto* notifier = qobject_cast<TLDocCanvasNotifier*>(main()->appNotifier());
        QDeadlineTimer deadline(10000);
        while (notifier && notifier->deliveryPending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        zyvtest::drainEvents();
    }
    void select(const QList<unsigned long long>& ids)
    {
        // Settles before the selection, so that notices of earlier edits are not mixed with it,
        // and again afterwards, so that the panel has reacted when the call returns.
        settle();
        canvas->selectObjects(ids);
        settle();
    }
    // Gives the scene's focus to the canvas item of an object (a port, a node).
    void focus(unsigned long long id)
    {
        // The lookup needs an id that has an item of its own on the canvas, such as a port's id.
        // When the check fails it leaves this helper and marks the test as failed, but the calling
        // test function still runs on.
        TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(id);
        QVERIFY2(item, "no canvas item for the object");
        item->setFocus(Qt::OtherFocusReason);
    }
    // Adds a transformer with one input port, "Input", and the given outputs in the given order,
    // which the chooser keeps later. An empty list makes a node that has nothing to preview.
    TLTransformerNode* transformer(const QString& name, const QStringList& outputs, const QPointF& at)
    {
        TLTransformerNode* node = main()->addTransformer(QStringLiteral("AttributeCreator"), name, at, TLObject::INVALID_ID, 0, 0);
        node->addFeatureType(QStringLiteral("Input"), TLObjProps::InputPort);
        for (const QString& output : outputs)
            node->addFeatureType(output, TLObjProps::OutputPort);
        return node;
    }
    // The entries of the port chooser in display order; with no current item the list is empty,
    // just as for a chooser without entries, so tests that care check currentItem() as well.
    QStringList chooser() const
    {
        QStringList texts;
        if (QZYVComboBox* combo = panel->currentItem() ? panel->currentItem()->portChooser() : nullptr)
            for (int i = 0; i < combo->count(); ++i)
                texts.append(combo->itemText(i));
        return texts;
    }
    // Without a current item this is an empty string, so a comparison with an expected entry fails
    // and no null pointer is followed.
    QString current() const
    {
        return panel->currentItem() ? panel->currentItem()->portChooser()->currentText() : QString();
    }

    // The order of these members matters: the document takes the controller's address when it is
    // built, so the controller has to be constructed before it and destroyed after it. The window
    // comes later still and is therefore gone before the document is.
    DocumentController controller;
    std::unique_ptr<TLSuperDoc> superDoc;
    QWidget window;
    TLCanvas* canvas = nullptr;
    TLSchemaPreviewDlg* panel = nullptr;
};

// The leaves the tree shows, group by group, as "group/property: type".
QStringList shownRows(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        // A group without leaves adds no line here, so a test that wants to know whether such a
        // group is still there has to ask for rowCount().
        for (int r = 0; r < model->rowCount(group); ++r)
            rows.append(group.data().toString() + QLatin1Char('/') + model->index(r, 0, group).data().toString()
                        + QStringLiteral(": ") + model->index(r, 1, group).data().toString());
    }
    return rows;
}

// Builds model rows that share a single type, which is enough for tests where the names make the
// difference.
QList<SchemaPreviewDataRow> rows(const QStringList& names, const QString& type = QStringLiteral("buffer"))
{
    QList<SchemaPreviewDataRow> list;
    for (const QString& name : names)
        list.append({name, type});
    return list;
}

} // namespace

// The schema preview: its two-level model and filter, the item's port chooser and tree (natural order,
// the first port of a given node, dropped input ports, the message row, the process-wide column width),
// and the dock panel following the canvas (closed dock, focus rules, containers, multiple selections,
// edits under the same selection, canvas changes).
class TestSchemaPreview : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the test functions, so the catalogue is loaded before a
    // workspace adds transformers, readers or writers.
    void initTestCase() { zyvtest::loadCatalogue(); }

    void modelHasGroupsUnderTheHeader();
    void filterIsCaseBlindAndKeepsTheGroups();
    void chooserSortsNaturallyAndSteps();
    void givenNodeAndInputPort();
    // Qt Test pairs this by name with messageRow(), which then runs once for each row added here.
    void messageRow_data();
    void messageRow();
    void columnWidthIsKeptForTheProcess();

    void closedDockDoesNothingUntilShown();
    void focusRules();
    void nothingToShow_data();
    void nothingToShow();
    void collapsedBookmarkOffersWhatLeavesIt();
    void multipleSelectionKeepsTheChosenPort();
    void editsRefreshWithoutRebuilding();
    void deletedNodeIsNeverReadAgain();
    void canvasChangeForgetsTheSelection();
};

// Uses the model without a view or proxy and checks texts, fonts, parents and limits, then
// replaces the data twice on the same object to see that nothing of the old rows stays.
void TestSchemaPreview::modelHasGroupsUnderTheHeader()
{
    TLSchemaPreviewModel model(rows({"road_type", "a_much_longer_attribute_name"}), rows({"zyv_geometry"}, "zyv_line"), nullptr);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data Type"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex attributes = model.index(0, 0);
    const QModelIndex geometry = model.index(1, 0);
    QCOMPARE(attributes.data().toString(), QStringLiteral("Attributes"));
    QCOMPARE(geometry.data().toString(), QStringLiteral("Geometry"));
    QVERIFY(attributes.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model.index(1, 1, attributes).data().toString(), QStringLiteral("buffer"));
    QVERIFY(!model.index(0, 0, attributes).data(Qt::FontRole).value<QFont>().bold());
    // Every row under "Geometry" has row 1, column 0 of the root as its parent.
    const QModelIndex leaf = model.index(0, 1, geometry);
    QCOMPARE(leaf.data().toString(), QStringLiteral("zyv_line"));
    QCOMPARE(model.parent(leaf), model.index(1, 0));
    QCOMPARE(model.parent(geometry), QModelIndex());
    QCOMPARE(model.rowCount(model.index(0, 1)), 0); // only column 0 has children
    // With two attributes the valid rows are 0 and 1, so row 2 is the first one past the end and
    // has to give an invalid index.
    QVERIFY(!model.index(2, 0, attributes).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(model.flags(leaf) & Qt::ItemIsSelectable);

    // The widest leaf is measured; the group texts are not.
    const QFont font;
    // The model gives a whole number, cut off and not rounded, hence the int() around the
    // floating-point advance.
    QCOMPARE(model.widestPropertySize(font), int(QFontMetricsF(font).horizontalAdvance("a_much_longer_attribute_name")));
    // The geometry list is empty this time, and its group is then left out altogether: one group,
    // not two with one of them bare.
    model.setData(rows({"x"}), {});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Attributes"));
    // The sole leaf is now "x", so a result narrower than the word Attributes is possible only if
    // the group row is left out of the measure.
    QVERIFY(model.widestPropertySize(font) < QFontMetricsF(font).horizontalAdvance("Attributes"));
    // Clearing the data removes the groups too, yet the header texts stay, as they do not depend
    // on rows.
    model.setEmptyData();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.widestPropertySize(font), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
}

void TestSchemaPreview::filterIsCaseBlindAndKeepsTheGroups()
{
    TLSchemaPreviewModel model(rows({"road_type", "lanes", "ROADWAY"}), rows({"zyv_geometry"}, "zyv_line"), nullptr);
    CustomFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Key column -1 makes a QSortFilterProxyModel test every column of a row, so a leaf can match
    // by its type as well as by its name.
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // "Road" occurs in road_type and ROADWAY once case is ignored, but not in lanes, nor in
    // zyv_geometry or zyv_line.
    proxy.setFilterFixedString(QStringLiteral("Road"));
    QCOMPARE(shownRows(&proxy), (QStringList{"Attributes/road_type: buffer", "Attributes/ROADWAY: buffer"}));
    QCOMPARE(proxy.rowCount(), 2); // the geometry group stays although its leaf is hidden
    // The data type column counts as well.
    proxy.setFilterFixedString(QStringLiteral("LINE"));
    // LINE matches the type zyv_line, so the leaf shows although its name has no such text. No
    // attribute matches, and the bare group adds nothing to the listed rows.
    QCOMPARE(shownRows(&proxy), QStringList{"Geometry/zyv_geometry: zyv_line"});
}

// Builds the details item directly, without the panel, so that order, preselection and stepping
// depend on the given nodes alone.
void TestSchemaPreview::chooserSortsNaturallyAndSteps()
{
    PreviewWorkspace ws;
    TLTransformerNode* node10 = ws.transformer(QStringLiteral("Node10"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* node2 = ws.transformer(QStringLiteral("Node2"), {"Passed", "Failed"}, QPointF(300, 0));
    TLTransformerNode* none = ws.transformer(QStringLiteral("Node1"), {}, QPointF(600, 0));
    TLSchemaPreviewDetailsItem item({node10, node2, none}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
    QZYVComboBox* combo = item.portChooser();
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    // The nodes are given as 10, 2, 1 and come out with 2 before 10, because the digits compare as
    // numbers; as plain text "Node10" would lead. Within a node the ports keep their own order,
    // Passed before Failed, and Node1 adds nothing as it has no output.
    QCOMPARE(texts, (QStringList{"Node2: Passed", "Node2: Failed", "Node10: Output"}));
    QCOMPARE(item.selectedPort(), node2->featureType(QStringLiteral("Passed"), TLObjProps::OutputPort)->id());
    QVERIFY(!item.previousButton()->isEnabled());
    QVERIFY(item.nextButton()->isEnabled());

    // At index 0 the call has to leave the index alone, neither wrapping to the last entry nor
    // going to -1, which would mean no choice in a combo box.
    item.goToPrevNode(); // nothing before the first
    QCOMPARE(combo->currentIndex(), 0);
    // Two clicks go from index 0 over 1 to 2, across the border from Node2 to Node10, so stepping
    // follows the entries and not the nodes.
    item.nextButton()->click();
    item.nextButton()->click();
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(item.selectedPort(), node10->featureType(QStringLiteral("Output"), TLObjProps::OutputPort)->id());
    QVERIFY(item.previousButton()->isEnabled());
    QVERIFY(!item.nextButton()->isEnabled());
    item.goToNextNode(); // nothing after the last
    QCOMPARE(combo->currentIndex(), 2);
    combo->setCurrentIndex(1); // the user's own choice in the chooser
    QCOMPARE(item.selectedPort(), node2->featureType(QStringLiteral("Failed"), TLObjProps::OutputPort)->id());
    // Index 1 of 0 to 2 has a neighbour on both sides, so both buttons have to come back on after
    // a choice made directly in the combo box.
    QVERIFY(item.previousButton()->isEnabled());
    QVERIFY(item.nextButton()->isEnabled());

    // Nodes without ports give an empty chooser, both buttons off and an empty tree.
    TLSchemaPreviewDetailsItem empty({none}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
    QCOMPARE(empty.portChooser()->count(), 0);
    QVERIFY(!empty.previousButton()->isEnabled());
    QVERIFY(!empty.nextButton()->isEnabled());
    QCOMPARE(empty.selectedPort(), TLObject::INVALID_ID);
    QCOMPARE(empty.treeView()->model()->rowCount(), 0);
}

void TestSchemaPreview::givenNodeAndInputPort()
{
    PreviewWorkspace ws;
    ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/in/r.csv"), QStringLiteral("CSV_1"));
    ws.main()->addWriter(QStringLiteral("CSV"), QStringLiteral("/out/w.csv"), QStringLiteral("CSV_2"));
    TLRecordNode* writer = ws.main()->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"));
    TLTransformerNode* a = ws.transformer(QStringLiteral("A"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* z = ws.transformer(QStringLiteral("Z"), {"First", "Second"}, QPointF(300, 0));
    // The id used for a selection is that of the feature type, not of the port object that belongs
    // to it.
    const unsigned long long writerPort = writer->recordFeatureType()->id();

    // A given node's first port is shown wherever its group sorts.
    TLSchemaPreviewDetailsItem byNode({a, z}, ws.main(), &ws.window, TLObject::INVALID_ID, z->id());
    // Z sorts after A, so without the given node the first entry, A: Output, would be the current
    // one.
    QCOMPARE(byNode.portChooser()->currentText(), QStringLiteral("Z: First"));
    QCOMPARE(byNode.selectedPort(), z->featureType(QStringLiteral("First"), TLObjProps::OutputPort)->id());

    // An input port given is dropped: the first entry is shown; the writer still offers its input.
    QVERIFY(!byNode.validPortSelection(writerPort));
    // Here the writer's input is the port asked for and the writer is listed first, but the
    // entries are sorted and A: Output is what the chooser falls back to.
    TLSchemaPreviewDetailsItem byInput({writer, a}, ws.main(), &ws.window, writerPort, TLObject::INVALID_ID);
    QCOMPARE(byInput.portChooser()->itemText(0), QStringLiteral("A: Output"));
    const QString description = ws.main()->keywordDescription(QStringLiteral("CSV_2"), true, -1);
    // The description is asked from the document and not written out in the test. Were it empty,
    // the comparison below would check no more than the fixed ending, so that case is excluded
    // first.
    QVERIFY(!description.isEmpty());
    QCOMPARE(byInput.portChooser()->itemText(1), description + QStringLiteral(": out: out"));
    QCOMPARE(byInput.portChooser()->currentIndex(), 0);
}

void TestSchemaPreview::messageRow_data()
{
    // The first two columns and the geometry decide what is built; the form of the first expected
    // text decides which display is checked.
    QTest::addColumn<bool>("reader"); // a reader's feature type, else a transformer's output
    QTest::addColumn<bool>("attribute");
    QTest::addColumn<QString>("geometry"); // the geometry definition's types, empty for none
    QTest::addColumn<QStringList>("expected"); // the leaves, or the message row's text
    const QString reader = QStringLiteral("<b>The selected feature type does not have any attribute or geometry on the schema</b>");
    const QString port = QStringLiteral("<b>The selected port does not have any attribute or geometry on the schema</b>");
    QTest::newRow("reader, nothing") << true << false << "" << QStringList{reader};
    QTest::newRow("port, nothing") << false << false << "" << QStringList{port};
    // The marker alone counts as no geometry, so this row expects the same message as a port with
    // nothing at all.
    QTest::newRow("port, only the no-geometry marker") << false << false << "zyv_no_geom" << QStringList{port};
    QTest::newRow("marker beside an attribute") << false << true << "zyv_no_geom"
                                                << QStringList{"Attributes/road_type: buffer"};
    // Beside a real type the marker is kept: the whole string is shown as the type, not just
    // zyv_point.
    QTest::newRow("marker with another type counts") << false << false << "zyv_point zyv_no_geom"
                                                     << QStringList{"Geometry/zyv_geometry: zyv_point zyv_no_geom"};
    QTest::newRow("both groups") << true << true << "zyv_line"
                                 << QStringList{"Attributes/road_type: buffer", "Geometry/zyv_geometry: zyv_line"};
}

void TestSchemaPreview::messageRow()
{
    QFETCH(bool, reader);
    QFETCH(bool, attribute);
    QFETCH(QString, geometry);
    QFETCH(QStringList, expected);
    PreviewWorkspace ws;
    TLNetworkNode* node = nullptr;
    TLFeatureType* type = nullptr;
    if (reader) {
        ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/in/r.csv"), QStringLiteral("CSV_1"));
        auto* record = ws.main()->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
        // Empties the record's geometries so that the rows without geometry do not depend on what
        // a new feature type brings along.
        record->setGeometries({});
        node = record;
        type = record->recordFeatureType();
    } else {
        node = ws.transformer(QStringLiteral("T"), {"Output"}, QPointF());
        type = node->featureType(QStringLiteral("Output"), TLObjProps::OutputPort);
    }
    if (attribute)
        type->addAttribute(kRoadType);
    // An empty string means that no geometry is set at all, which is not the same as a geometry
    // named zyv_geometry with an empty type.
    if (!geometry.isEmpty())
        type->setGeometries({{QStringLiteral("zyv_geometry"), geometry}});
    // Built last, so that its first fill already sees the attribute and the geometry.
    TLSchemaPreviewDetailsItem item({node}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
    SchemaPreviewTreeView* tree = item.treeView();
    const bool message = expected.first().startsWith(QLatin1String("<b>"));
    if (message) {
        // The message sits in a one-row model of its own, shown like a paragraph: no header, no
        // indentation, wrapped text and no sideways scrolling.
        QCOMPARE(tree->model()->rowCount(), 1);
        QCOMPARE(tree->model()->index(0, 0).data().toString(), expected.first());
        QVERIFY(!(tree->model()->flags(tree->model()->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(tree->header()->isHidden());
        QCOMPARE(tree->indentation(), 0);
        QVERIFY(qobject_cast<WordWrapDelegate*>(tree->itemDelegate()));
        QCOMPARE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    } else {
        // With something to list, the tree has to show the filter proxy and not the source model,
        // or the filter bar would have no effect; header, indentation and delegate must not be
        // those of the message.
        QCOMPARE(tree->model(), static_cast<QAbstractItemModel*>(item.proxy()));
        QCOMPARE(shownRows(tree->model()), expected);
        QVERIFY(!tree->header()->isHidden());
        QCOMPARE(tree->indentation(), 20);
        QVERIFY(!qobject_cast<WordWrapDelegate*>(tree->itemDelegate()));
    }
}

void TestSchemaPreview::columnWidthIsKeptForTheProcess()
{
    PreviewWorkspace ws;
    TLTransformerNode* node = ws.transformer(QStringLiteral("T"), {"Output"}, QPointF());
    node->featureType(QStringLiteral("Output"), TLObjProps::OutputPort)->addAttribute(kRoadType);
    // Clears a width that an earlier test may have left in the static value; -1 stands for nothing
    // remembered.
    SchemaPreviewTreeView::setPropertyColumnWidth(-1);
    {
        TLSchemaPreviewDetailsItem item({node}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
        QWidget* view = item.getViewWidget();
        view->resize(400, 300);
        view->show();
        // Section sizes are read once the view is on screen, after it has been laid out at its 400
        // pixels.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        SchemaPreviewTreeView* tree = item.treeView();
        QCOMPARE(tree->header()->sectionSize(0), tree->idealPropertyColWidth());
        // Leaving the header untouched remembers nothing.
        QEvent leave(QEvent::Leave);
        // sendEvent() delivers at once and does not take the event over, so the result can be
        // checked on the next line and the same stack object sent again below.
        QCoreApplication::sendEvent(tree->header(), &leave);
        QCOMPARE(SchemaPreviewTreeView::propertyColumnWidth(), -1);
        // The user widens the column and leaves the header.
        tree->header()->resizeSection(0, 150);
        QCoreApplication::sendEvent(tree->header(), &leave);
        // Leaving the header is what stores the width; the resize before it changes just this one
        // tree.
        QCOMPARE(SchemaPreviewTreeView::propertyColumnWidth(), 150);
    }
    {
        TLSchemaPreviewDetailsItem item({node}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
        QWidget* view = item.getViewWidget();
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The first item was destroyed at the end of its block, so the 150 seen by this new one
        // can come only from the static value.
        QCOMPARE(item.treeView()->header()->sectionSize(0), 150);
        // The tree filled again (a model reset) keeps it.
        item.refresh();
        QCOMPARE(item.treeView()->header()->sectionSize(0), 150);
    }
    {
        // A view narrower than the remembered width drops it for the ideal one.
        TLSchemaPreviewDetailsItem item({node}, ws.main(), &ws.window, TLObject::INVALID_ID, TLObject::INVALID_ID);
        QWidget* view = item.getViewWidget();
        // Both minimum sizes are lifted first, as resize() would otherwise be held at the minimum
        // and the tree might never get narrower than 150.
        view->setMinimumSize(0, 0);
        item.treeView()->setMinimumWidth(0);
        item.treeView()->resize(120, 300);
        // Called directly because this view is never shown: at 120 the tree is narrower than the
        // remembered 150, so the value is dropped to -1 and the column takes its ideal width.
        item.treeView()->resizeHeaders();
        QCOMPARE(SchemaPreviewTreeView::propertyColumnWidth(), -1);
        QCOMPARE(item.treeView()->header()->sectionSize(0), item.treeView()->idealPropertyColWidth());
    }
}

void TestSchemaPreview::closedDockDoesNothingUntilShown()
{
    PreviewWorkspace ws;
    ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/in/r.csv"), QStringLiteral("CSV_1"));
    TLRecordNode* roads = ws.main()->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
    ws.settle();
    bool open = false;
    // The query reads the variable by reference, so the test opens and closes the dock just by
    // changing it.
    ws.panel->setDockOpenQuery([&open] { return open; });
    ws.select({roads->id()});
    // The canvas has a selection, but with the dock closed no item is built and the stack stays on
    // page 0.
    QVERIFY(!ws.panel->currentItem());
    QCOMPARE(ws.panel->stack()->currentIndex(), 0);
    // Opening the dock shows the current selection's preview at once.
    open = true;
    // The panel is already visible in this fixture, and show() on a visible widget does nothing;
    // hiding it first makes sure that it gets a real show event.
    ws.panel->hide();
    ws.panel->show();
    QVERIFY(ws.panel->currentItem());
    QCOMPARE(ws.panel->stack()->currentWidget(), ws.panel->currentItem()->getViewWidget());
    // Only the ending is compared, since the part before it is a description that does not come
    // from this test.
    QVERIFY(ws.current().endsWith(QStringLiteral(": roads: roads")));
    // Closed again, a change of selection leaves the panel as it was.
    TLSchemaPreviewDetailsItem* shown = ws.panel->currentItem();
    open = false;
    ws.select({});
    // The same pointer means that the item was neither replaced nor dropped, although the
    // selection is now empty.
    QCOMPARE(ws.panel->currentItem(), shown);
}

void TestSchemaPreview::focusRules()
{
    PreviewWorkspace ws;
    ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/in/r.csv"), QStringLiteral("CSV_1"));
    ws.main()->addWriter(QStringLiteral("CSV"), QStringLiteral("/out/w.csv"), QStringLiteral("CSV_2"));
    TLRecordNode* reader = ws.main()->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 300));
    TLRecordNode* writer = ws.main()->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(600, 300));
    TLTransformerNode* tester = ws.transformer(QStringLiteral("Tester"), {"Passed", "Failed"}, QPointF(300, 0));
    ws.settle();

    ws.select({reader->id()});
    QVERIFY(ws.current().endsWith(QStringLiteral(": roads: roads")));
    ws.select({writer->id()});
    // A writer has no output to preview, so its input is the one offered.
    QVERIFY(ws.current().endsWith(QStringLiteral(": out: out")));

    // A single transformer whose second output port has the focus shows that port.
    ws.select({tester->id()});
    // No port has the focus yet, so the first output is shown.
    QCOMPARE(ws.current(), QStringLiteral("Tester: Passed"));
    TLFeatureType* failed = tester->featureType(QStringLiteral("Failed"), TLObjProps::OutputPort);
    TLFeatureType* passed = tester->featureType(QStringLiteral("Passed"), TLObjProps::OutputPort);
    // Two ids are in play: the canvas item is found by the port's id, while the panel reports the
    // id of the feature type that owns the port.
    ws.focus(failed->port()->id());
    QCOMPARE(ws.panel->getFocusedItemId(), failed->id());
    // The focus has moved but the selection is still the same node, so the test raises the
    // canvas's signal itself to make the panel look again.
    Q_EMIT ws.canvas->nonDistinctSelection();
    ws.settle();
    QCOMPARE(ws.current(), QStringLiteral("Tester: Failed"));
    // The focus moves to another of its ports under the same selection: the next notice follows it.
    ws.focus(passed->port()->id());
    Q_EMIT ws.canvas->nonDistinctSelection();
    ws.settle();
    QCOMPARE(ws.current(), QStringLiteral("Tester: Passed"));
    // The text and the id are both checked, so that the entry shown and the port chosen cannot
    // drift apart unnoticed.
    QCOMPARE(ws.panel->currentItem()->selectedPort(), passed->id());
}

void TestSchemaPreview::nothingToShow_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("transformer without outputs") << "sink";
    QTest::newRow("annotation") << "annotation";
    QTest::newRow("connection") << "link";
    QTest::newRow("expanded bookmark") << "bookmark";
}

// Builds one workspace with all four kinds of object and selects the one named by the data row;
// the panel has to go back to its first page without an item.
void TestSchemaPreview::nothingToShow()
{
    QFETCH(QString, what);
    PreviewWorkspace ws;
    TLTransformerNode* source = ws.transformer(QStringLiteral("Source"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* sink = ws.transformer(QStringLiteral("Sink"), {}, QPointF(400, 0));
    TLFeatLink* link = ws.main()->addFeatureLink(source->featureType(QStringLiteral("Output"), TLObjProps::OutputPort)->port()->id(),
                                                 sink->featureType(QStringLiteral("Input"), TLObjProps::InputPort)->port()->id());
    TLAnnotationNode* note = ws.main()->addAnnotation(QStringLiteral("a note"));
    note->setLocation(QPointF(0, -300));
    TLBookmarkNode* bookmark = ws.main()->addBookmark(QStringLiteral("Box"), QRectF(-50, 50, 300, 200));
    // Source is in the box and Sink is not, so the link crosses the border. A collapsed bookmark
    // would offer that output, an expanded one does not.
    bookmark->addToContents({source->id()});
    ws.settle();
    // Something shown first, so that the instruction page is a change.
    ws.select({source->id()});
    QVERIFY(ws.panel->currentItem());
    // The keys have to match the data rows, as value() gives 0 for an unknown name and nothing
    // meaningful would be selected.
    const QHash<QString, unsigned long long> ids{{"sink", sink->id()}, {"annotation", note->id()}, {"link", link->id()},
                                                 {"bookmark", bookmark->id()}};
    ws.select({ids.value(what)});
    // Makes sure that the object really is selected; otherwise the empty panel could just as well
    // come from an empty selection.
    QVERIFY(ws.canvas->hasSelection());
    QVERIFY(!ws.panel->currentItem());
    QCOMPARE(ws.panel->stack()->currentIndex(), 0);
}

void TestSchemaPreview::collapsedBookmarkOffersWhatLeavesIt()
{
    PreviewWorkspace ws;
    TLTransformerNode* inside = ws.transformer(QStringLiteral("Inside"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* outside = ws.transformer(QStringLiteral("Outside"), {"Output"}, QPointF(800, 0));
    TLFeatureType* output = inside->featureType(QStringLiteral("Output"), TLObjProps::OutputPort);
    output->addAttribute(kLanes);
    // The link from the inner node to the outer one is what makes this output leave the bookmark,
    // and so be offered once the bookmark is collapsed.
    ws.main()->addFeatureLink(output->port()->id(), outside->featureType(QStringLiteral("Input"), TLObjProps::InputPort)->port()->id());
    TLBookmarkNode* bookmark = ws.main()->addBookmark(QStringLiteral("Box"), QRectF(-50, 50, 400, 200));
    bookmark->addToContents({inside->id()});
    bookmark->setCollapsed(true);
    ws.settle();
    ws.select({bookmark->id()});
    QVERIFY(ws.panel->currentItem());
    // The entry carries the bookmark's name in place of the inner node's, yet the id and the rows
    // checked next are those of the inner node's own output.
    QCOMPARE(ws.chooser(), QStringList{"Box: Output"});
    QCOMPARE(ws.panel->currentItem()->selectedPort(), output->id());
    QCOMPARE(shownRows(ws.panel->currentItem()->treeView()->model()), QStringList{"Attributes/lanes: int16"});
}

void TestSchemaPreview::multipleSelectionKeepsTheChosenPort()
{
    PreviewWorkspace ws;
    TLTransformerNode* a = ws.transformer(QStringLiteral("A"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* b = ws.transformer(QStringLiteral("B"), {"Passed", "Failed"}, QPointF(300, 0));
    TLTransformerNode* c = ws.transformer(QStringLiteral("C"), {"Output"}, QPointF(600, 0));
    ws.settle();
    ws.select({a->id(), b->id()});
    QCOMPARE(ws.chooser(), (QStringList{"A: Output", "B: Passed", "B: Failed"}));
    // Index 2 is B: Failed, chosen because it is neither the first entry nor its node's first
    // port, so a fallback to either would be noticed.
    ws.panel->currentItem()->portChooser()->setCurrentIndex(2);
    // Grown by one more node: B's Failed stays chosen.
    ws.select({a->id(), b->id(), c->id()});
    QCOMPARE(ws.chooser().size(), 4);
    QCOMPARE(ws.current(), QStringLiteral("B: Failed"));
    // Shrunk while B stays selected: still Failed.
    ws.select({b->id(), c->id()});
    // The entries are now B: Passed, B: Failed and C: Output, which puts Failed at index 1. Had
    // the index 2 been kept and not the port, C: Output would be shown.
    QCOMPARE(ws.current(), QStringLiteral("B: Failed"));
    // B leaves the selection: the first entry.
    ws.select({a->id(), c->id()});
    QCOMPARE(ws.current(), QStringLiteral("A: Output"));
}

void TestSchemaPreview::editsRefreshWithoutRebuilding()
{
    PreviewWorkspace ws;
    TLTransformerNode* node = ws.transformer(QStringLiteral("T"), {"Output"}, QPointF());
    TLTransformerNode* other = ws.transformer(QStringLiteral("Other"), {"Output"}, QPointF(400, 0));
    TLFeatureType* output = node->featureType(QStringLiteral("Output"), TLObjProps::OutputPort);
    TLAttribute* attribute = output->addAttribute(kRoadType);
    ws.settle();
    ws.select({node->id()});
    // Kept for the whole test: as long as currentItem() gives this pointer, the panel has
    // refreshed the item and not built another, and the filter text typed below survives.
    TLSchemaPreviewDetailsItem* shown = ws.panel->currentItem();
    QVERIFY(shown);
    shown->filterBar()->lineEdit()->setText(QStringLiteral("road"));
    QCOMPARE(shownRows(shown->treeView()->model()), QStringList{"Attributes/road_type: buffer"});

    // Moving the node changes nothing shown: the same item stays.
    node->setLocation(QPointF(10, 10));
    ws.settle();
    QCOMPARE(ws.panel->currentItem(), shown);
    // An attribute renamed under the same selection: the same item, its tree up to date, the filter kept.
    attribute->setAttributeDef({QStringLiteral("road_kind"), QStringLiteral("buffer"), QString(), QString()});
    // Both the new name road_kind and roadside contain "road", so the two pass the filter that is
    // still set.
    output->addAttribute({QStringLiteral("roadside"), QStringLiteral("int32"), QString(), QString()});
    ws.settle();
    QCOMPARE(ws.panel->currentItem(), shown);
    QCOMPARE(shownRows(shown->treeView()->model()),
             (QStringList{"Attributes/road_kind: buffer", "Attributes/roadside: int32"}));
    // An edit elsewhere leaves the tree alone, also when the window refreshes its docks after the step.
    QSignalSpy resets(shown->model(), &QAbstractItemModel::modelReset);
    // This node is not selected, so its edit is no reason to fill the shown tree again; the spy
    // counts model resets to prove it.
    other->featureType(QStringLiteral("Output"), TLObjProps::OutputPort)->addAttribute(kLanes);
    ws.settle();
    ws.panel->refresh();
    QCOMPARE(ws.panel->currentItem(), shown);
    QCOMPARE(resets.count(), 0);

    // Refreshed while the dock is closed: the tree catches up when it is shown.
    bool open = false;
    ws.panel->setDockOpenQuery([&open] { return open; });
    output->removeAttribute(output->attribute(QStringLiteral("roadside")));
    ws.settle();
    ws.panel->refresh(); // as after the step: nothing while closed
    // Two rows are still shown although the document has only one attribute left, which shows that
    // a closed dock does no work on edits.
    QCOMPARE(shownRows(shown->treeView()->model()).size(), 2);
    open = true;
    ws.panel->hide();
    ws.panel->show();
    QCOMPARE(ws.panel->currentItem(), shown);
    // The show event brings the tree up to date in the same item, with the removed attribute gone.
    QCOMPARE(shownRows(shown->treeView()->model()), QStringList{"Attributes/road_kind: buffer"});
}

void TestSchemaPreview::deletedNodeIsNeverReadAgain()
{
    PreviewWorkspace ws;
    TLTransformerNode* a = ws.transformer(QStringLiteral("A"), {"Output"}, QPointF(0, 0));
    TLTransformerNode* b = ws.transformer(QStringLiteral("B"), {"Output"}, QPointF(300, 0));
    ws.settle();
    ws.select({a->id(), b->id()});
    QCOMPARE(ws.chooser(), (QStringList{"A: Output", "B: Output"}));
    // Taken before the deletion, so that it can be compared with the chosen port afterwards.
    const unsigned long long aPort = a->featureType(QStringLiteral("Output"), TLObjProps::OutputPort)->id();
    // Refreshed before the canvas's selection notice arrives: the deleted node is looked up, not read.
    ws.main()->deleteObject(b->id());
    // There is deliberately no settle() between the deletion and this call: the item was built
    // with both nodes and has not been told yet that one is gone, so it has to drop B by itself.
    ws.panel->currentItem()->refresh();
    QCOMPARE(ws.chooser(), QStringList{"A: Output"});
    QCOMPARE(ws.panel->currentItem()->selectedPort(), aPort);
    ws.settle();
    // Now the late notices have arrived as well, and they must neither bring B back nor empty the
    // chooser.
    QCOMPARE(ws.chooser(), QStringList{"A: Output"});
}

void TestSchemaPreview::canvasChangeForgetsTheSelection()
{
    PreviewWorkspace ws;
    TLTransformerNode* node = ws.transformer(QStringLiteral("T"), {"Output"}, QPointF());
    ws.settle();
    ws.select({node->id()});
    // An item has to be there first, or its absence after the canvas is taken away would prove
    // nothing.
    QVERIFY(ws.panel->currentItem());
    // No canvas (the start page): the instruction page, no item.
    ws.panel->onCanvasChanged(nullptr);
    QVERIFY(!ws.panel->currentItem());
    QCOMPARE(ws.panel->stack()->currentIndex(), 0);
    // Back to the canvas with its selection unchanged: its preview again.
    ws.panel->onCanvasChanged(ws.canvas);
    // No new selection is made here; the panel has to read the canvas's existing one when it is
    // attached, since no selection signal will come.
    QVERIFY(ws.panel->currentItem());
    QCOMPARE(ws.current(), QStringLiteral("T: Output"));
}

ZYV_TEST_MAIN(TestSchemaPreview)
#include "tst_schemapreview.moc"
