/*
 * Shows the ports and feature connections of the tracked document in three lists and turns
 * selections into undoable operations. A refresh first collects plain rows, then setSortedRows
 * compares them with the rows last shown and rebuilds a list only if they differ. Items carry
 * object ids, and the edit handlers look these up in the current document at the moment of the
 * click, so an id that no longer resolves is passed over. Each handler builds one operation and
 * hands it to finish, which runs or deletes it and then has the lists refreshed. The button states
 * follow from the selections and from whether the canvas may be edited.
 */
#include "dialogs/qzyvfeaturetypeconnectionsdialog.h"

#include "actions/tldeletequestions.h"
#include "app/tlapp.h"
#include "app/tldoctracker.h"
#include "dialogs/connectionnames.h"
#include "dialogs/connectionpanelparts.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "operations/quickconnectoperation.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvpushbutton.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

const QString QZYVFeatureTypeConnectionsDialog::kHelpFeatureConnections = QStringLiteral("tl_ft_connections");

namespace {

QListView* featureConnectionList(const QString& name, QStandardItemModel* model, QWidget* parent)
{
    auto* view = new QListView(parent);
    view->setObjectName(name);
    // Setting a model gives the view a new selection model. It must happen before the constructor
    // connects to selectionChanged, and setting another model later would lose that connection.
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one item instead of all of them, which matters for very long lists.
    view->setUniformItemSizes(true);
    return view;
}

} // namespace

QZYVFeatureTypeConnectionsDialog::QZYVFeatureTypeConnectionsDialog(QWidget* parent, TLSuperDocView* view)
    : QZYVDialog({{kHelpFeatureConnections, QString()}}, parent),
      tracker_(new TLDocTracker(view, this))
{
    connect_ = new QZYVPushButton(QStringLiteral("connect"), tr("&Connect >>"), this);
    disconnect_ = new QZYVPushButton(QStringLiteral("disconnect"), tr("<< Disco&nnect"), this);
    autoConnect_ = new QZYVPushButton(QStringLiteral("autoconnect"), tr("A&uto Connect"), this);
    sourcesModel_ = new QStandardItemModel(this);
    sourcesModel_->setSortRole(kSortRole);
    destinationsModel_ = new QStandardItemModel(this);
    destinationsModel_->setSortRole(kSortRole);
    connectionsModel_ = new QStandardItemModel(this);
    connectionsModel_->setSortRole(Qt::DisplayRole);
    sources_ = featureConnectionList(QStringLiteral("sourceObjects"), sourcesModel_, this);
    destinations_ = featureConnectionList(QStringLiteral("destObjects"), destinationsModel_, this);
    connections_ = featureConnectionList(QStringLiteral("connections"), connectionsModel_, this);

    connect(connect_, &QPushButton::clicked, this, &QZYVFeatureTypeConnectionsDialog::onConnectClicked);
    connect(disconnect_, &QPushButton::clicked, this, &QZYVFeatureTypeConnectionsDialog::onDisconnectClicked);
    connect(autoConnect_, &QPushButton::clicked, this, &QZYVFeatureTypeConnectionsDialog::onAutoConnectClicked);
    for (QListView* list : {sources_, destinations_, connections_})
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &QZYVFeatureTypeConnectionsDialog::updateButtonStatuses);
    // A change of canvas while the panel is hidden costs nothing, because refresh returns at once;
    // the next showing catches up.
    connect(tracker_, &TLCanvasTracker::currentCanvasChanged, this, &QZYVFeatureTypeConnectionsDialog::refresh);

    setWindowTitle(tr("Feature Type Connections"));
    auto* row = new QHBoxLayout;
    row->addWidget(connectionpanelparts::titledBox(tr("&Sources"), sources_, this));
    row->addWidget(connectionpanelparts::titledBox(tr("&Destinations"), destinations_, this));
    row->addLayout(connectionpanelparts::buttonColumn(connect_, disconnect_, autoConnect_));
    row->addWidget(connectionpanelparts::titledBox(tr("C&onnections"), connections_, this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(bottom);

    // Nothing is listed yet, so the buttons stay off until a refresh or a selection sets them.
    for (QPushButton* button : {disconnect_, connect_, autoConnect_})
        button->setEnabled(false);
}

QZYVFeatureTypeConnectionsDialog::~QZYVFeatureTypeConnectionsDialog() = default;

// The digit in front of the name groups the rows by kind of node: a record node's port "Zeta" gets
// "0Zeta" and sorts before a transformer's "Alpha" with "1Alpha". Ports of other nodes keep the
// bare name as key, so a name that starts with a letter comes after the three groups. A null port
// gives an empty row with id 0.
QZYVFeatureTypeConnectionsDialog::Row QZYVFeatureTypeConnectionsDialog::portRow(TLFeatPort* port, const QString& name)
{
    Row row;
    if (!port)
        return row;
    row.text = name;
    const TLObject* top = port->topLevelObject();
    const unsigned type = top ? unsigned(top->objectType()) : 0;
    if (type == TLObjProps::RecordNode)
        row.sortKey = QLatin1Char('0') + name;
    else if (type == TLObjProps::Transformer)
        row.sortKey = QLatin1Char('1') + name;
    else if (type == TLObjProps::SubDocumentIONode)
        row.sortKey = QLatin1Char('2') + name;
    else
        row.sortKey = name;
    row.icon = connectionnames::nodeIconName(top);
    row.owner = connectionnames::portOwnerName(port);
    row.id = port->id();
    return row;
}

// Connection rows get neither sort key nor owner in their item. The id is stored as qulonglong,
// the type that selectedIds and the handlers read back.
QStandardItem* QZYVFeatureTypeConnectionsDialog::itemFromRow(const Row& row, const QIcon& icon, bool port)
{
    auto* item = new QStandardItem(icon, row.text);
    item->setEditable(false);
    if (port) {
        item->setData(row.sortKey, kSortRole);
        item->setData(row.owner, kOwnerRole);
    }
    item->setData(QVariant::fromValue<qulonglong>(row.id), kObjectRole);
    return item;
}

// A null port gives a blank item, not null. The caller owns the item until a model takes it.
QStandardItem* QZYVFeatureTypeConnectionsDialog::createItemForPort(TLFeatPort* port)
{
    if (!port)
        return new QStandardItem;
    const Row row = portRow(port, connectionnames::portDisplayName(port));
    return itemFromRow(row, QZYVResourceManager::getResourceIcon(row.icon), true);
}

// Rules are tried from strict to loose and the first that holds is returned, so a pair has one
// rule number. The comparison has a direction: rules 3 and 4 treat source and destination
// differently, so swapping the arguments can change the result.
int QZYVFeatureTypeConnectionsDialog::matchRule(const QString& s, const QString& d)
{
    if (s.isEmpty() || d.isEmpty())
        return -1;
    if (s == d)
        return 0;
    if (s.compare(d, Qt::CaseInsensitive) == 0)
        return 1;
    // Treats blanks and underscores as equal but keeps case: "Main Roads" matches "Main_Roads",
    // while "main roads" does not.
    if (QString(s).replace(QLatin1Char(' '), QLatin1Char('_')) == QString(d).replace(QLatin1Char(' '), QLatin1Char('_')))
        return 2;
    // Ignores the last two characters of the destination, whatever they are: "Roads" matches
    // "Roads_2", but not "Roads_12", which is cut to "Roads_". The size check ensures that at
    // least one character is left to compare.
    if (d.size() >= 3 && s.compare(d.left(d.size() - 2), Qt::CaseInsensitive) == 0)
        return 3;
    // The source has to contain the destination, not the reverse: "MainRoads" matches "roads", but
    // "Roads" does not match "MainRoads".
    if (s.indexOf(d, 0, Qt::CaseInsensitive) != -1)
        return 4;
    return -1;
}

void QZYVFeatureTypeConnectionsDialog::putSelectedItemTextsInStringSet(const QListView& view, QSet<QString>& texts)
{
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        texts.insert(index.data(Qt::DisplayRole).toString());
}

QList<unsigned long long> QZYVFeatureTypeConnectionsDialog::selectedIds(const QListView& view)
{
    QList<unsigned long long> ids;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        ids.append(index.data(kObjectRole).toULongLong());
    return ids;
}

void QZYVFeatureTypeConnectionsDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and need no rebuild. When the program shows the panel, it already counts as
    // visible here, so refresh passes its own check.
    if (!event->spontaneous())
        refresh();
}

void QZYVFeatureTypeConnectionsDialog::refresh()
{
    if (!isVisible())
        return;
    TLDoc* doc = tracker_->currentDoc();
    if (!doc) {
        for (QStandardItemModel* model : {sourcesModel_, destinationsModel_, connectionsModel_})
            model->clear();
        // The remembered rows are emptied together with the models, so that the next comparison in
        // setSortedRows starts from what the lists really show.
        for (std::vector<Row>* shown : {&shownSources_, &shownDestinations_, &shownConnections_})
            shown->clear();
        updateButtonStatuses();
        return;
    }
    // A large workspace has tens of thousands of ports: each port's name is made once (the connections
    // are named from them), the rows are sorted before any item exists, and a list is rebuilt only when
    // its rows changed.
    std::vector<Row> sources, destinations, connections;
    QHash<unsigned long long, QString> portNames;
    for (TLNode* node : doc->getNodes(TLObjProps::NetworkNodes)) {
        auto* network = dynamic_cast<TLNetworkNode*>(node);
        if (!network)
            continue;
        // Outputs go to the sources and inputs to the destinations; both are entered in the name
        // table, since a connection needs the names of its two ends.
        for (bool output : {true, false})
            for (TLFeatPort* port : output ? network->outputs() : network->inputs()) {
                const QString name = connectionnames::portDisplayName(port);
                portNames.insert(port->id(), name);
                (output ? sources : destinations).push_back(portRow(port, name));
            }
    }
    const QString linkIcon = QString::fromLatin1(qzyvres::Icon::kLink);
    // Ports met in the loop above are answered from the table; any other id is looked up in the
    // document.
    const auto nameOf = [&portNames, doc](unsigned long long id) {
        if (auto known = portNames.constFind(id); known != portNames.cend())
            return *known;
        return connectionnames::portDisplayName(dynamic_cast<const TLFeatPort*>(doc->objectWithID(id)));
    };
    const QList<TLFeatLink*> links = doc->featureLinks();
    connections.reserve(std::size_t(links.size()));
    for (TLFeatLink* link : links) {
        Row row;
        // A connection from "A" to "B" reads "A -> B". The text is also the sort key, so
        // connections are ordered by source name first.
        row.text = nameOf(link->fromPortId()) + QStringLiteral(" -> ") + nameOf(link->toPortId());
        row.sortKey = row.text;
        row.icon = linkIcon;
        row.id = link->id();
        connections.push_back(std::move(row));
    }
    setSortedRows(*sources_, sources, shownSources_, true);
    setSortedRows(*destinations_, destinations, shownDestinations_, true);
    setSortedRows(*connections_, connections, shownConnections_, false);
    // Clearing a model resets its selection without a selectionChanged signal, so the buttons must
    // be updated explicitly.
    updateButtonStatuses();
}

void QZYVFeatureTypeConnectionsDialog::setSortedRows(QListView& view, std::vector<Row>& rows, std::vector<Row>& shown,
                                                     bool ports)
{
    auto* model = qobject_cast<QStandardItemModel*>(view.model());
    if (!model)
        return;
    // The stable sort keeps rows with equal keys in the order they were collected, so an unchanged
    // document gives the same sequence and the comparison below can succeed. Keys are compared
    // character by character: "Roads10" comes before "Roads2".
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.sortKey < b.sortKey; });
    // Rows are compared in all their fields, ids included, so an object replaced by another of the
    // same name still causes a rebuild and no stale id stays in the list. The row count guards
    // against a model that no longer agrees with the remembered rows.
    if (rows == shown && model->rowCount() == int(rows.size()))
        return;
    // The selection is kept as texts because clearing the model invalidates its indexes. This has
    // to run before clear().
    QSet<QString> texts;
    putSelectedItemTextsInStringSet(view, texts);
    model->clear();
    QList<QStandardItem*> items;
    items.reserve(qsizetype(rows.size()));
    // Each icon name is resolved once per rebuild and then shared by its rows.
    QHash<QString, QIcon> icons; // a handful of node kinds
    for (const Row& row : rows) {
        auto icon = icons.find(row.icon);
        if (icon == icons.end())
            icon = icons.insert(row.icon, QZYVResourceManager::getResourceIcon(row.icon));
        items.append(itemFromRow(row, *icon, ports));
    }
    // Appending all items in one call spares the view an update for each row. The model owns the
    // items from here on, but the pointers in the list stay valid for the loop below.
    model->invisibleRootItem()->appendRows(items);
    // The caller's vector is given up here, so the code below goes by the items and not by the
    // rows.
    shown = std::move(rows);
    if (texts.isEmpty())
        return;
    // The indexes are gathered first and selected in one call, so the buttons are updated once and
    // not for each row.
    QItemSelection selection;
    for (int row = 0; row < items.size(); ++row)
        if (texts.contains(items.at(row)->text())) {
            const QModelIndex index = model->index(row, 0);
            selection.select(index, index);
        }
    view.selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool QZYVFeatureTypeConnectionsDialog::editable() const
{
    return connectionpanelparts::currentCanvasEditable();
}

// Connect needs a selection on both sides. Auto Connect needs selected sources only, as it
// searches the whole destination list itself; an empty list leaves it disabled.
void QZYVFeatureTypeConnectionsDialog::updateButtonStatuses()
{
    const bool mayEdit = editable();
    const bool sources = sources_->selectionModel()->hasSelection();
    connect_->setEnabled(mayEdit && sources && destinations_->selectionModel()->hasSelection());
    disconnect_->setEnabled(mayEdit && connections_->selectionModel()->hasSelection());
    autoConnect_->setEnabled(mayEdit && sources && destinationsModel_->rowCount() > 0);
}

// Null ports are refused here, so callers can pass the result of a failed id lookup or cast
// straight in. The source must be an output or a loop-back port, the destination an input.
bool QZYVFeatureTypeConnectionsDialog::passesConnectionTest(TLFeatPort* source, TLFeatPort* destination)
{
    if (!source || !destination || source == destination || !destination->isInput()
        || !(source->isOutput() || source->isLoopbackPort()))
        return false;
    // A connection that leaves or enters a loop-back port is the loop's own iteration, never a cycle.
    const bool skipCycleCheck = source->isLoopbackPort() || destination->isLoopbackPort();
    TLNetworkNode* from = source->networkNode();
    TLNetworkNode* to = destination->networkNode();
    // Refuses a node joined to itself as well as the longer cycles that isDownstream reports. If
    // either port has no node, the test is skipped.
    if (!skipCycleCheck && from && to && (from == to || from->isDownstream(to)))
        return false;
    // Refusing a pair that is already joined means that pressing Connect twice on the same
    // selection adds nothing the second time.
    return !source->connectedPorts().contains(destination);
}

// Takes ownership of the step. Without work it is deleted on return and never executed, so it
// leaves no undo entry.
void QZYVFeatureTypeConnectionsDialog::finish(TLSuperDocOperation* step, bool hasWork)
{
    std::unique_ptr<TLSuperDocOperation> owned(step);
    if (!hasWork)
        return;
    // The pointer is released before the call, so this function does not delete a step that has
    // been executed.
    owned.release()->execute(false);
    if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
        window->refreshDockWidgets();
    else
        refresh();
}

// Tries every selected source with every selected destination: two sources and three destinations
// give up to six connections, all in one compound step. Pairs that fail the test are left out and
// do not stop the others.
void QZYVFeatureTypeConnectionsDialog::onConnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc || !editable())
        return;
    auto* compound = new TLSuperDocCompoundOperation(*superDoc);
    for (unsigned long long s : selectedIds(*sources_))
        for (unsigned long long d : selectedIds(*destinations_)) {
            auto* source = dynamic_cast<TLFeatPort*>(doc->objectWithID(s));
            auto* destination = dynamic_cast<TLFeatPort*>(doc->objectWithID(d));
            if (passesConnectionTest(source, destination))
                compound->addOperation(new QuickConnectOperation(doc, source, destination, {}));
        }
    compound->setDescription(tr("Feature Connections: Connect"));
    finish(compound, compound->operationCount() > 0);
}

void QZYVFeatureTypeConnectionsDialog::onDisconnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    if (!doc || !editable())
        return;
    QList<unsigned long long> ids;
    // Keeps only ids that still belong to a feature connection. If none is left, finish gets false
    // and drops the operation.
    for (unsigned long long id : selectedIds(*connections_))
        if (dynamic_cast<TLFeatLink*>(doc->objectWithID(id)))
            ids.append(id);
    auto* remove = new ObjectDeleteOperation(doc, ids, true);
    TLDeleteQuestions::ask(*remove);
    remove->setDescription(tr("Feature Connections: Disconnect"));
    finish(remove, !ids.isEmpty());
}

// Matches by the names of the ports' owners, not by the port names shown in the lists. Each
// selected source gets at most one connection.
void QZYVFeatureTypeConnectionsDialog::onAutoConnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc || !editable())
        return;
    auto* compound = new TLSuperDocCompoundOperation(*superDoc);
    for (const QModelIndex& index : sources_->selectionModel()->selectedIndexes()) {
        auto* source = dynamic_cast<TLFeatPort*>(doc->objectWithID(index.data(kObjectRole).toULongLong()));
        const QString owner = index.data(kOwnerRole).toString();
        if (!source)
            continue;
        TLFeatPort* match = nullptr;
        // The rule is the outer loop, so a strict match far down the list beats a loose one near
        // the top. With owner "Roads" and destinations "Roads_2" and "Roads" in that order, rule 0
        // already finds the second row, and rule 3, which would take the first, is never tried.
        // Within one rule, the row higher in the list wins.
        for (int rule = 0; rule <= 4 && !match; ++rule)
            for (int row = 0; row < destinationsModel_->rowCount() && !match; ++row) {
                const QStandardItem* item = destinationsModel_->item(row);
                // If the row's id no longer resolves to a port, match stays null and the search
                // goes on.
                if (matchRule(owner, item->data(kOwnerRole).toString()) == rule)
                    match = dynamic_cast<TLFeatPort*>(doc->objectWithID(item->data(kObjectRole).toULongLong()));
            }
        // The first match ends the search for this source, connected or not.
        if (match && passesConnectionTest(source, match))
            compound->addOperation(new QuickConnectOperation(doc, source, match, {}));
    }
    compound->setDescription(tr("Feature Connections: AutoConnect"));
    finish(compound, compound->operationCount() > 0);
}
