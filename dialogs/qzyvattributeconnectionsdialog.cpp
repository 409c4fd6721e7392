/*
 * Lets the user pick a feature connection into a record node and join or separate the attributes
 * at its two ends. The combo box and the three lists hold object ids, which are looked up in the
 * current document when needed. refresh() refills the combo box after a canvas change or when the
 * dialog is shown, and updateLists() fills the lists from the chosen connection and ends in
 * updateButtonStatuses(). The click handlers check again that editing is allowed, then change the
 * document through operations.
 */
#include "dialogs/qzyvattributeconnectionsdialog.h"

#include "actions/tldeletequestions.h"
#include "app/tlapp.h"
#include "app/tldoctracker.h"
#include "dialogs/connectionnames.h"
#include "dialogs/connectionpanelparts.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "operations/quickconnectoperation.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvpushbutton.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

const QString QZYVAttributeConnectionsDialog::kHelpAttributeConnections = QStringLiteral("tl_attr_connections");

namespace {

QListWidget* attributeList(const QString& name, QAbstractItemView::SelectionMode mode, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setIconSize(QSize(16, 16));
    list->setSelectionMode(mode);
    return list;
}

// The item enters the list on construction, which setSelected() needs to have any effect.
// Selection is carried over by text, so a rebuilt entry with the same text is selected again even
// if its id is different.
QListWidgetItem* attributeItemFor(const QString& text, const QIcon& icon, unsigned long long id, QListWidget* list,
                         const QSet<QString>& selected)
{
    auto* item = new QListWidgetItem(icon, text, list);
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(id));
    item->setSelected(selected.contains(text));
    return item;
}

unsigned long long attributeItemId(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toULongLong() : 0;
}

} // namespace

QZYVAttributeConnectionsDialog::QZYVAttributeConnectionsDialog(QWidget* parent, TLSuperDocView* view)
    : QZYVDialog({{kHelpAttributeConnections, QString()}}, parent),
      attributeIcon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kAttribute))),
      connectionIcon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink))),
      tracker_(new TLDocTracker(view, this))
{
    combo_ = new QZYVComboBox(QStringLiteral("featureConnection"), this);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    disconnect_ = new QZYVPushButton(QStringLiteral("disconnect"), tr("<< Disco&nnect"), this);
    connect_ = new QZYVPushButton(QStringLiteral("connect"), tr("&Connect >>"), this);
    autoConnect_ = new QZYVPushButton(QStringLiteral("autoconnect"), tr("A&uto Connect"), this);
    sources_ = attributeList(QStringLiteral("sourceAttrs"), QAbstractItemView::SingleSelection, this);
    // Several destinations may be selected against one source, so one attribute can be connected
    // to many in one click.
    destinations_ = attributeList(QStringLiteral("destAttrs"), QAbstractItemView::ExtendedSelection, this);
    connections_ = attributeList(QStringLiteral("connections"), QAbstractItemView::ExtendedSelection, this);

    connect(combo_, &QComboBox::currentIndexChanged, this, &QZYVAttributeConnectionsDialog::onComboBoxChanged);
    connect(connect_, &QPushButton::clicked, this, &QZYVAttributeConnectionsDialog::onConnectClicked);
    connect(disconnect_, &QPushButton::clicked, this, &QZYVAttributeConnectionsDialog::onDisconnectClicked);
    connect(autoConnect_, &QPushButton::clicked, this, &QZYVAttributeConnectionsDialog::onAutoConnectClicked);
    for (QListWidget* list : {sources_, destinations_, connections_})
        connect(list, &QListWidget::itemSelectionChanged, this, &QZYVAttributeConnectionsDialog::updateButtonStatuses);
    connect(tracker_, &TLCanvasTracker::currentCanvasChanged, this, &QZYVAttributeConnectionsDialog::refresh);

    setWindowTitle(tr("Attribute Connections"));
    auto* middle = new QHBoxLayout;
    middle->addWidget(connectionpanelparts::titledBox(tr("&Source Attributes"), sources_, this));
    middle->addWidget(connectionpanelparts::titledBox(tr("&Destination Attributes"), destinations_, this));
    middle->addLayout(connectionpanelparts::buttonColumn(connect_, disconnect_, autoConnect_));
    middle->addWidget(connectionpanelparts::titledBox(tr("&Attribute Connections"), connections_, this));
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(ui::core::noPrompt(tr("Feature T&ype Connection")), this);
    label->setBuddy(combo_);
    top->addWidget(label);
    top->addWidget(combo_);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(middle);
    layout->addSpacing(10);
    layout->addLayout(bottom);

    for (QPushButton* button : {disconnect_, connect_, autoConnect_})
        button->setEnabled(false);
}

QZYVAttributeConnectionsDialog::~QZYVAttributeConnectionsDialog() = default;

void QZYVAttributeConnectionsDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and need no refill.
    if (event->spontaneous())
        return;
    refresh();
    // A link chosen before its entry existed is tried again now that refresh() has filled the
    // combo box; an id that leads to no feature link becomes null and is ignored.
    if (pending_)
        if (TLDoc* doc = tracker_->currentDoc())
            onLinkSelected(dynamic_cast<TLFeatLink*>(doc->objectWithID(pending_)));
}

// Rebuilds the combo box from the current document, keeping the chosen entry and the list
// selections where their texts still exist. Without a main document everything is emptied, even
// while the dialog is hidden.
void QZYVAttributeConnectionsDialog::refresh()
{
    auto* doc = dynamic_cast<TLMainDoc*>(tracker_->currentDoc());
    if (!doc) {
        const QSignalBlocker blocked(combo_);
        combo_->clear();
        for (QListWidget* list : {sources_, destinations_, connections_})
            list->clear();
        updateButtonStatuses();
        return;
    }
    // A hidden dialog skips the refill, as showEvent() calls refresh() anyway.
    if (!isVisible())
        return;
    const QString current = combo_->currentText();
    {
        // Clearing and adding would otherwise emit currentIndexChanged, and onComboBoxChanged()
        // would rebuild the lists without their selections before updateLists(true) could save
        // them.
        const QSignalBlocker blocked(combo_);
        combo_->clear();
        for (TLRecordNode* node : doc->recordNodeMgr()->getList()) {
            if (node->isSourceNode() || node->inputs().isEmpty())
                continue;
            for (TLFeatLink* link : node->inputs().first()->connectedFeatureLinks(false))
                combo_->addItem(connectionnames::portDisplayName(link->fromPort()) + QStringLiteral(" -> ") + node->name(),
                                QVariant::fromValue<qulonglong>(link->id()));
        }
        if (auto* model = qobject_cast<QStandardItemModel*>(combo_->model()))
            model->sort(0, Qt::AscendingOrder);
        // The index is looked up after sorting, since sorting moves the rows. If the text is gone,
        // findData() gives -1, no entry is current and updateLists() leaves the lists empty.
        combo_->setCurrentIndex(combo_->findData(current, Qt::DisplayRole, Qt::MatchCaseSensitive | Qt::MatchExactly));
    }
    updateLists(true);
}

// Null when nothing is chosen or the id does not lead to a feature link in the current document,
// so callers must test the result.
TLFeatLink* QZYVAttributeConnectionsDialog::currentLink() const
{
    TLDoc* doc = tracker_->currentDoc();
    if (!doc || combo_->currentIndex() < 0)
        return nullptr;
    return dynamic_cast<TLFeatLink*>(doc->objectWithID(combo_->currentData().toULongLong()));
}

void QZYVAttributeConnectionsDialog::putSelectedItemTextsInStringSet(const QListWidget& list, QSet<QString>& texts)
{
    for (const QListWidgetItem* item : list.selectedItems())
        texts.insert(item->text());
}

// Splits the destination's attributes between two lists: unconnected ones go to destinations_,
// connected ones appear in connections_ under both names. With source "id" joined to destination
// "key", connections_ shows "id -> key", destinations_ lacks "key", and sources_ still offers "id"
// for further connections.
void QZYVAttributeConnectionsDialog::updateLists(bool keepSelection)
{
    QSet<QString> sourceTexts, destinationTexts, connectionTexts;
    if (keepSelection) {
        putSelectedItemTextsInStringSet(*sources_, sourceTexts);
        putSelectedItemTextsInStringSet(*destinations_, destinationTexts);
        putSelectedItemTextsInStringSet(*connections_, connectionTexts);
    }
    for (QListWidget* list : {sources_, destinations_, connections_})
        list->clear();
    TLFeatLink* link = currentLink();
    TLFeatPort* from = link ? link->fromPort() : nullptr;
    TLFeatPort* to = link ? link->toPort() : nullptr;
    TLFeatureType* source = from ? from->featureType() : nullptr;
    auto* destinationNode = to ? dynamic_cast<TLRecordNode*>(to->topLevelObject()) : nullptr;
    TLFeatureType* destination = to ? to->featureType() : nullptr;
    // A link that does not end at a record node, or has a port without a feature type, leaves the
    // lists empty.
    if (!source || !destinationNode || !destination) {
        updateButtonStatuses();
        return;
    }
    {
        // Filling and selecting would otherwise run updateButtonStatuses() for each selection
        // change; one call after the block is enough.
        const QSignalBlocker a(sources_), b(destinations_), c(connections_);
        for (TLAttribute* attribute : source->attributes())
            attributeItemFor(attribute->attributeDef().name, attributeIcon_, attribute->id(), sources_, sourceTexts);
        for (TLAttribute* attribute : destination->attributes()) {
            const TLAttPort* port = attribute->port();
            const QList<TLAttPort*> joined = port ? port->connectedPorts() : QList<TLAttPort*>();
            if (joined.isEmpty()) {
                // Ports are made when a connection needs one: an attribute without one is unconnected.
                attributeItemFor(attribute->attributeDef().name, attributeIcon_, attribute->id(), destinations_, destinationTexts);
                continue;
            }
            const TLAttribute* first = joined.first()->attribute();
            // The item needs the id of the link, not of the attribute, because disconnecting
            // deletes the link. It stays 0 if no link of this kind is found, and
            // onDisconnectClicked() passes on only ids that lead to an attribute link.
            unsigned long long linkId = 0;
            for (TLLink* candidate : port->links())
                if (candidate->objectType() == TLObjProps::AttributeLink) {
                    linkId = candidate->id();
                    break;
                }
            attributeItemFor((first ? first->attributeDef().name : QString()) + QStringLiteral(" -> ") + attribute->attributeDef().name, connectionIcon_,
                    linkId, connections_, connectionTexts);
        }
        for (QListWidget* list : {sources_, destinations_, connections_})
            list->sortItems(Qt::AscendingOrder);
    }
    updateButtonStatuses();
}

bool QZYVAttributeConnectionsDialog::editable() const
{
    return connectionpanelparts::currentCanvasEditable();
}

void QZYVAttributeConnectionsDialog::updateButtonStatuses()
{
    const bool mayEdit = editable();
    connect_->setEnabled(mayEdit && !sources_->selectedItems().isEmpty() && !destinations_->selectedItems().isEmpty());
    disconnect_->setEnabled(mayEdit && !connections_->selectedItems().isEmpty());
    // destinations_ holds just the unconnected attributes, so this button goes off once all of
    // them are connected.
    autoConnect_->setEnabled(mayEdit && sources_->count() > 0 && destinations_->count() > 0);
}

// Connects the selected source to each selected destination and then rebuilds the lists. The
// parent document is needed to open the step that groups the changes.
void QZYVAttributeConnectionsDialog::onConnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc || !editable() || !currentLink())
        return;
    // Ids are gathered first so that the loop below does not depend on list items while the
    // document changes. One source and three destinations give three pairs.
    QList<std::pair<unsigned long long, unsigned long long>> pairs;
    for (const QListWidgetItem* s : sources_->selectedItems())
        for (const QListWidgetItem* d : destinations_->selectedItems())
            pairs.append({attributeItemId(s), attributeItemId(d)});
    if (pairs.isEmpty())
        return;
    {
        // A port is made for an attribute that has none: part of the same step.
        TLSuperDocScopedOperation step(tr("Attribute Connections: Connect"), doc, superDoc);
        for (const auto& [s, d] : pairs) {
            auto* out = dynamic_cast<TLAttribute*>(doc->objectWithID(s));
            auto* in = dynamic_cast<TLAttribute*>(doc->objectWithID(d));
            if (!out || !in)
                continue;
            TLAttPort* outPort = out->hasPort() ? out->port() : out->showPort();
            TLAttPort* inPort = in->hasPort() ? in->port() : in->showPort();
            if (outPort && inPort)
                (new QuickConnectOperation(doc, outPort, inPort, {}))->execute(false);
        }
    }
    // The step has ended with its block, so the lists are read after the whole change. The source
    // stays selected, while a newly connected destination moves to the connections list.
    updateLists(true);
}

void QZYVAttributeConnectionsDialog::onDisconnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    if (!doc || !editable())
        return;
    QList<unsigned long long> ids;
    for (const QListWidgetItem* item : connections_->selectedItems())
        if (dynamic_cast<TLAttributeLink*>(doc->objectWithID(attributeItemId(item))))
            ids.append(attributeItemId(item));
    if (ids.isEmpty())
        return;
    // One operation takes all the ids, so several connections are removed together; the questions
    // are put before it is executed.
    auto* remove = new ObjectDeleteOperation(doc, ids, true);
    TLDeleteQuestions::ask(*remove);
    remove->setDescription(tr("Attribute Connections: Disconnect"));
    remove->execute(false);
}

void QZYVAttributeConnectionsDialog::onAutoConnectClicked()
{
    TLDoc* doc = tracker_->currentDoc();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc || !editable())
        return;
    // The step lasts until the function returns and so covers what connectMatchingAttributes()
    // changes. That call gets the whole feature connection; the selections in the lists play no
    // part.
    TLSuperDocScopedOperation step(tr("Attribute Connections: AutoConnect"), doc, superDoc);
    if (TLFeatLink* link = currentLink())
        doc->connectMatchingAttributes(link, {});
}

void QZYVAttributeConnectionsDialog::onComboBoxChanged()
{
    // A different connection may have attributes of the same names, so the old selections are
    // dropped rather than matched by text.
    updateLists(false);
}

void QZYVAttributeConnectionsDialog::onLinkSelected(TLFeatLink* link)
{
    if (!link)
        return;
    // Moving to a found entry emits currentIndexChanged, which rebuilds the lists. Otherwise the
    // id, not the pointer, is kept for showEvent(), which looks the link up again.
    const int index = combo_->findData(QVariant::fromValue<qulonglong>(link->id()), Qt::UserRole, Qt::MatchExactly);
    if (index >= 0)
        combo_->setCurrentIndex(index);
    else
        pending_ = link->id();
}
