#include "zyvtest.h"
#include "editorfixture.h"

#include "dialogs/qzyvattributeconnectionsdialog.h"
#include "dialogs/qzyvfeaturetypeconnectionsdialog.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The sample workspace open in the whole editor, with both connection docks shown.
struct PanelsOnSample
{
    PanelsOnSample()
    {
        if (!e.ok || !QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), path()))
            return;
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QZYVInteraction::pushAnswer(QStringLiteral("Open"), path());
        e.command(QStringLiteral("FileOpen"))->trigger();
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        for (QAction* action : e.window()->findChildren<QAction*>()) {
            const QString text = action->text().remove(QLatin1Char('&'));
            if (text == QLatin1String("Show Feature Type Connections") || text == QLatin1String("Show Attribute Connections"))
                action->trigger();
        }
        zyvtest::drainEvents();
        features = e.window()->featureTypeConnectionsPanel();
        attributes = e.window()->attributeConnectionsPanel();
        ok = features && attributes && features->isVisible() && attributes->isVisible();
    }
    QString path() const { return dir.filePath(QStringLiteral("sample.zqw")); }
    TLSuperDocOperationStack& stack() const { return e.doc().operationStack(); }
    QString undoText() const { return stack().undoText(); }

    QTemporaryDir dir;
    EditorFixture e;
    QZYVFeatureTypeConnectionsDialog* features = nullptr;
    QZYVAttributeConnectionsDialog* attributes = nullptr;
    bool ok = false;
};

QStringList rowsOf(const QListView* view)
{
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        rows.append(view->model()->index(row, 0).data().toString());
    return rows;
}

QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

void selectRows(QListView* view, const QStringList& texts)
{
    view->clearSelection();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (texts.contains(index.data().toString()))
            view->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    zyvtest::drainEvents();
}

void selectRows(QListWidget* list, const QStringList& texts)
{
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row)
        if (texts.contains(list->item(row)->text()))
            list->item(row)->setSelected(true);
    zyvtest::drainEvents();
}

int featureLinkCount(const TLSuperDoc& doc)
{
    return int(doc.mainDocument()->featureLinks().size());
}

} // namespace

// The two connection docks of the main window on the sample: each edit one undo step, none for an edit
// that changes nothing, buttons that follow the selections and the read-only mode, and the attribute
// panel following the connection chosen in its combo or selected on the canvas.
class TestConnectionPanels : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }
    void matchRules_data();
    void matchRules();
    void featureConnectAndDisconnect();
    void featureAutoConnect();
    void featureListsFollowRenames();
    void readOnlyDisablesButtons();
    void attributeConnections();
};

void TestConnectionPanels::matchRules_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("rule");
    QTest::newRow("exact") << "roads" << "roads" << 0;
    QTest::newRow("case-blind") << "Roads" << "roads" << 1;
    QTest::newRow("spaces read as _") << "Roads Out" << "Roads_Out" << 2;
    QTest::newRow("spaces, but case counts") << "roads out" << "Roads_Out" << -1;
    QTest::newRow("owner without its last two") << "ROADS" << "roads_1" << 3;
    QTest::newRow("two characters never under rule 3") << "r" << "rx" << -1;
    QTest::newRow("containment") << "roads_clean" << "roads" << 4;
    QTest::newRow("empty destination never") << "roads" << "" << -1;
    QTest::newRow("empty source never") << "" << "roads" << -1;
}

void TestConnectionPanels::matchRules()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, rule);
    QCOMPARE(QZYVFeatureTypeConnectionsDialog::matchRule(source, destination), rule);
}

void TestConnectionPanels::featureConnectAndDisconnect()
{
    PanelsOnSample p;
    QVERIFY(p.ok);
    QZYVFeatureTypeConnectionsDialog* panel = p.features;
    // Feature types first, then transformers, each by name.
    const QStringList sources = rowsOf(panel->sourcesView());
    QCOMPARE(sources.mid(0, 2), (QStringList{"parks", "roads"}));
    QVERIFY(sources.indexOf(QStringLiteral("Rank.Output")) > 1);
    QVERIFY(rowsOf(panel->connectionsView()).contains(QStringLiteral("roads -> UniqueRoads.Input")));
    QVERIFY(!panel->connectButton()->isEnabled());

    const int links = featureLinkCount(p.e.doc());
    const int steps = p.stack().index();
    selectRows(panel->sourcesView(), {"parks"});
    selectRows(panel->destinationsView(), {"major_roads", "Rank.Input"});
    QVERIFY(panel->connectButton()->isEnabled());
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(featureLinkCount(p.e.doc()), links + 2);
    QCOMPARE(p.stack().index(), steps + 1);
    QCOMPARE(p.undoText(), QStringLiteral("Feature Connections: Connect"));
    // The panel followed the step, keeping the selections by text.
    QVERIFY(rowsOf(panel->connectionsView()).contains(QStringLiteral("parks -> major_roads")));
    QCOMPARE(panel->sourcesView()->selectionModel()->selectedIndexes().size(), 1);

    // The same pairs again: nothing to join, no step.
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.stack().index(), steps + 1);
    // Rank's output feeds ReportColumns, downstream of Rank: joining ReportColumns' output back into
    // Rank would close a cycle and is skipped.
    selectRows(panel->sourcesView(), {"ReportColumns.Output"});
    selectRows(panel->destinationsView(), {"Rank.Input"});
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.stack().index(), steps + 1);

    selectRows(panel->connectionsView(), {"parks -> major_roads", "parks -> Rank.Input"});
    QVERIFY(panel->disconnectButton()->isEnabled());
    QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(featureLinkCount(p.e.doc()), links);
    QCOMPARE(p.undoText(), QStringLiteral("Feature Connections: Disconnect"));
    p.stack().undoLast();
    p.stack().undoLast();
    QCOMPARE(p.stack().index(), steps);
    QCOMPARE(featureLinkCount(p.e.doc()), links);
}

void TestConnectionPanels::featureAutoConnect()
{
    PanelsOnSample p;
    QVERIFY(p.ok);
    QZYVFeatureTypeConnectionsDialog* panel = p.features;
    const int steps = p.stack().index();
    // "roads" (a reader feature type) finds no destination owner of a matching name: no step at all.
    selectRows(panel->sourcesView(), {"roads"});
    QVERIFY(panel->autoConnectButton()->isEnabled());
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.stack().index(), steps);

    // A writer feature type "parks_1": "parks" is its name without the last two characters (rule 3).
    TLMainDoc* main = p.e.doc().mainDocument();
    const QString writer = main->writers().value(0);
    QVERIFY(!writer.isEmpty());
    main->addFeatureType(writer, QStringLiteral("parks_1"), QPointF(2000, 0));
    p.e.window()->refreshDockWidgets();
    selectRows(panel->sourcesView(), {"parks"});
    const int links = featureLinkCount(p.e.doc());
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(featureLinkCount(p.e.doc()), links + 1);
    QCOMPARE(p.undoText(), QStringLiteral("Feature Connections: AutoConnect"));
    QVERIFY(rowsOf(panel->connectionsView()).contains(QStringLiteral("parks -> parks_1")));
    // Asked again, the first match is connected already: nothing more.
    const int after = p.stack().index();
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.stack().index(), after);
}

// A refresh leaves a list whose rows did not change as it is; a rename changes the rows of every list
// naming the node, and those are rebuilt with the new name, selections kept by text.
void TestConnectionPanels::featureListsFollowRenames()
{
    PanelsOnSample p;
    QVERIFY(p.ok);
    QZYVFeatureTypeConnectionsDialog* panel = p.features;
    selectRows(panel->sourcesView(), {"parks", "Rank.Output"});
    selectRows(panel->destinationsView(), {"Rank.Input"});
    selectRows(panel->connectionsView(), {"roads -> UniqueRoads.Input"});
    const QStringList sourcesBefore = rowsOf(panel->sourcesView());
    const QStringList connectionsBefore = rowsOf(panel->connectionsView());
    panel->refresh();
    QCOMPARE(rowsOf(panel->sourcesView()), sourcesBefore);
    QCOMPARE(rowsOf(panel->connectionsView()), connectionsBefore);
    QCOMPARE(panel->sourcesView()->selectionModel()->selectedIndexes().size(), 2);

    TLTransformerNode* rank = nullptr;
    for (TLTransformerNode* node : p.e.doc().mainDocument()->transformerNodes())
        if (node->name() == QLatin1String("Rank"))
            rank = node;
    QVERIFY(rank);
    rank->setName(QStringLiteral("ARank"));
    panel->refresh();
    const QStringList sources = rowsOf(panel->sourcesView());
    QVERIFY(!sources.contains(QStringLiteral("Rank.Output")));
    // Transformers by name, after the feature types: the renamed one moved up among them.
    QVERIFY(sources.indexOf(QStringLiteral("ARank.Output")) > sources.indexOf(QStringLiteral("roads")));
    QVERIFY(sources.indexOf(QStringLiteral("ARank.Output")) < sources.indexOf(QStringLiteral("ReportColumns.Output")));
    QVERIFY(rowsOf(panel->destinationsView()).contains(QStringLiteral("ARank.Input")));
    QVERIFY(!rowsOf(panel->destinationsView()).contains(QStringLiteral("Rank.Input")));
    QVERIFY(!rowsOf(panel->connectionsView()).filter(QStringLiteral("ARank.")).isEmpty());
    QVERIFY(rowsOf(panel->connectionsView()).filter(QStringLiteral(" Rank.")).isEmpty());
    // The texts still shown stay selected; the renamed port's old text is gone.
    QStringList selected;
    for (const QModelIndex& index : panel->sourcesView()->selectionModel()->selectedIndexes())
        selected.append(index.data().toString());
    QCOMPARE(selected, QStringList{QStringLiteral("parks")});
    QCOMPARE(panel->connectionsView()->selectionModel()->selectedIndexes().size(), 1);
    // The rebuilt rows carry the ports' ids and owners.
    const QModelIndex renamed = panel->sourcesView()->model()->index(sources.indexOf(QStringLiteral("ARank.Output")), 0);
    QCOMPARE(renamed.data(QZYVFeatureTypeConnectionsDialog::kObjectRole).toULongLong(),
             rank->outputs().first()->id());
    QCOMPARE(renamed.data(QZYVFeatureTypeConnectionsDialog::kOwnerRole).toString(), QStringLiteral("Output"));
}

void TestConnectionPanels::readOnlyDisablesButtons()
{
    PanelsOnSample p;
    QVERIFY(p.ok);
    selectRows(p.features->sourcesView(), {"parks"});
    selectRows(p.features->destinationsView(), {"major_roads"});
    QVERIFY(p.features->connectButton()->isEnabled());
    p.e.window()->toggleReadOnly();
    zyvtest::drainEvents();
    QVERIFY(p.e.window()->superView()->currentCanvasReadOnly());
    for (QPushButton* button : {p.features->connectButton(), p.features->disconnectButton(), p.features->autoConnectButton(),
                                p.attributes->connectButton(), p.attributes->disconnectButton(),
                                p.attributes->autoConnectButton()})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    p.e.window()->toggleReadOnly();
    zyvtest::drainEvents();
    QVERIFY(p.features->connectButton()->isEnabled());
}

void TestConnectionPanels::attributeConnections()
{
    PanelsOnSample p;
    QVERIFY(p.ok);
    QZYVAttributeConnectionsDialog* panel = p.attributes;
    QComboBox* combo = panel->connectionCombo();
    // Connections into writer feature types only, by their source port and the destination's name.
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    QCOMPARE(entries, (QStringList{"DropCode.Output -> parks_tagged", "ReportColumns.Output -> major_roads"}));
    QCOMPARE(combo->currentIndex(), -1);

    // A connection from the parks reader straight into the parks_tagged writer, then selected on the
    // canvas: the panel shows it.
    TLMainDoc* main = p.e.doc().mainDocument();
    TLRecordNode* from = nullptr;
    TLRecordNode* into = nullptr;
    for (TLRecordNode* node : main->recordNodeMgr()->getList()) {
        if (node->name() == QLatin1String("parks") && node->isSourceNode())
            from = node;
        if (node->name() == QLatin1String("parks_tagged"))
            into = node;
    }
    QVERIFY(from && into);
    TLFeatLink* link = main->addFeatureLink(from->outputs().first()->id(), into->inputs().first()->id());
    p.e.window()->refreshDockWidgets();
    p.e.window()->onFeatureLinkSelected(link);
    zyvtest::drainEvents();
    QCOMPARE(combo->currentText(), QStringLiteral("parks -> parks_tagged"));
    const QStringList sources = rowsOf(panel->sourceList());
    const QStringList destinations = rowsOf(panel->destinationList());
    QVERIFY(!sources.isEmpty());
    QVERIFY(!destinations.isEmpty());
    QVERIFY(panel->autoConnectButton()->isEnabled());
    QVERIFY(!panel->connectButton()->isEnabled());

    // One pair connected by hand: shown as "source -> destination", no longer among the destinations.
    const QString source = sources.first();
    const QString to = destinations.first();
    selectRows(panel->sourceList(), {source});
    selectRows(panel->destinationList(), {to});
    const int steps = p.stack().index();
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.stack().index(), steps + 1);
    QCOMPARE(p.undoText(), QStringLiteral("Attribute Connections: Connect"));
    QCOMPARE(rowsOf(panel->connectionsList()), QStringList{source + QStringLiteral(" -> ") + to});
    QVERIFY(!rowsOf(panel->destinationList()).contains(to));
    // A refresh keeps the choice and the selection by text.
    p.e.window()->refreshDockWidgets();
    QCOMPARE(combo->currentText(), QStringLiteral("parks -> parks_tagged"));
    QCOMPARE(panel->sourceList()->selectedItems().size(), 1);

    selectRows(panel->connectionsList(), {source + QStringLiteral(" -> ") + to});
    QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    QCOMPARE(p.undoText(), QStringLiteral("Attribute Connections: Disconnect"));
    QVERIFY(rowsOf(panel->connectionsList()).isEmpty());
    QVERIFY(rowsOf(panel->destinationList()).contains(to));

    // Auto Connect joins the attributes of equal names, as one step; undo takes them all back.
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    zyvtest::drainEvents();
    const int connected = int(rowsOf(panel->connectionsList()).size());
    QVERIFY(connected > 0);
    QCOMPARE(p.undoText(), QStringLiteral("Attribute Connections: AutoConnect"));
    p.stack().undoLast();
    zyvtest::drainEvents();
    QVERIFY(rowsOf(panel->connectionsList()).isEmpty());

    // A connection that is gone is ignored.
    const unsigned long long gone = link->id();
    QVERIFY(gone);
    p.e.doc().mainDocument()->deleteObjects({gone});
    p.e.window()->refreshDockWidgets();
    QCOMPARE(combo->findText(QStringLiteral("parks -> parks_tagged")), -1);
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(rowsOf(panel->sourceList()).isEmpty());
}

ZYV_TEST_MAIN(TestConnectionPanels)
#include "tst_connectionpanels.moc"
