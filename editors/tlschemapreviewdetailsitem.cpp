/*
 * Lets the user step through the ports of a set of nodes and shows the attributes and geometries
 * of the chosen one in a filtered tree. The chooser's entries carry port ids, and selectedPort_
 * holds the id whose schema the tree shows. Buttons, chooser and refresh all change that id first
 * and then call updateTree, which looks the port up in the document again. Node ids are kept
 * beside the node pointers so that refresh can find the nodes anew. A port with an empty schema
 * replaces the tree's model with a one-line message.
 */
#include "editors/tlschemapreviewdetailsitem.h"

#include "catalogue/zyvgeomtypemgr.h"
#include "editors/customfilterproxymodel.h"
#include "editors/schemapreviewtreeview.h"
#include "editors/tlschemapreviewmodel.h"
#include "editors/wordwrapdelegate.h"
#include "params/unnamedgeometry.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/displaytext.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/searchbar.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kNoGeometry = "zyv_no_geom";

// The id an entry of the chooser holds, when its data is one.
std::optional<unsigned long long> entryId(const QVariant& data)
{
    // An empty chooser hands out an invalid variant, so having no entry comes back as nullopt and
    // is not mistaken for id 0.
    bool ok = false;
    const unsigned long long id = data.toULongLong(&ok);
    if (!data.isValid() || !ok)
        return std::nullopt;
    return id;
}

// A record node's feature type and its geometry spelling come from the node itself.
const TLRecordNode* recordNodeOf(const TLFeatureType* featureType)
{
    // Null for the ports of all other nodes, which then have no format of their own to ask.
    return featureType ? dynamic_cast<const TLRecordNode*>(featureType->node()) : nullptr;
}

} // namespace

QIcon getIconFromNode(const TLNetworkNode* node)
{
    if (!node)
        return QIcon();
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node)) {
        const TLFeatureType* featureType = record->recordFeatureType();
        // A writer takes features in, so a record whose feature type is an input is drawn as a
        // writer; one without a feature type gets the reader icon.
        const bool writer = featureType && featureType->inputOutput() == TLObjProps::InputPort;
        return QZYVResourceManager::getResourceIcon(
            QLatin1String(writer ? qzyvres::Icon::kWriter : qzyvres::Icon::kReader));
    }
    if (dynamic_cast<const TLTransformerNode*>(node))
        return QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kTransformer));
    if (dynamic_cast<const TLBookmarkNode*>(node))
        return QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kGenericBookmark));
    return QIcon();
}

QString getSelectedType(const TLFeatureType* featureType)
{
    // The word goes into the message for an empty schema. It depends on what owns the feature
    // type, and is empty when there is no owner or the owner is of another kind.
    const TLObject* owner = featureType ? featureType->parentObject() : nullptr;
    if (!owner)
        return QString();
    switch (owner->objectType()) {
    case TLObjProps::RecordNode:
        return QObject::tr("feature type");
    case TLObjProps::Bookmark:
    case TLObjProps::Loop:
    case TLObjProps::Container:
    case TLObjProps::Transformer:
        return QObject::tr("port");
    default:
        return QString();
    }
}

TLSchemaPreviewDetailsItem::TLSchemaPreviewDetailsItem(const QList<const TLNetworkNode*>& nodes, TLDoc* document,
                                                       QWidget* parent, unsigned long long port,
                                                       unsigned long long node)
    : QObject(parent),
      nodes_(nodes),
      selectedPort_(port),
      selectedNode_(node),
      document_(document)
{
    // A null node is stored as the invalid id, which refresh later passes over because it resolves
    // to no node.
    nodeIds_.reserve(nodes_.size());
    for (const TLNetworkNode* node : std::as_const(nodes_))
        nodeIds_.append(node ? node->id() : TLObject::INVALID_ID);
    // A port that cannot be shown is dropped here, so that updatePortCombo picks a starting port
    // itself.
    if (!validPortSelection(selectedPort_))
        selectedPort_ = TLObject::INVALID_ID;

    viewWidget_ = new QWidget(parent);
    auto* header = new QGroupBox(viewWidget_);
    nextButton_ = new QZYVPushButton(QStringLiteral("nav_next"),
                                     QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kToolbarNext)),
                                     QString(), header);
    nextButton_->setFlat(true);
    nextButton_->setToolTip(tr("Next Port"));
    prevButton_ = new QZYVPushButton(QStringLiteral("nav_prev"),
                                     QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kToolbarPrev)),
                                     QString(), header);
    prevButton_->setFlat(true);
    prevButton_->setToolTip(tr("Previous Port"));
    auto* viewing = new QLabel(ui::core::noPrompt(tr("Viewing")), header);
    portCombo_ = new QZYVComboBox(QStringLiteral("spCombo"), header);
    portCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    portCombo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Filled before the chooser is connected: a change of index at this point would otherwise run
    // updateTree before the tree exists.
    updatePortCombo();

    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(prevButton_);
    headerLayout->addWidget(viewing);
    headerLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Minimum));
    headerLayout->addWidget(portCombo_);
    headerLayout->addWidget(nextButton_);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setAlignment(Qt::AlignVCenter);

    auto* layout = new QGridLayout(viewWidget_);
    layout->addWidget(header, 0, 0);
    // Must come before updateTree, which uses the tree, the proxy and the model without testing
    // them.
    initTreeView();
    updateTree();
    layout->addWidget(treeView_, 1, 0);
    filter_ = new ui::ext::SearchBar(QStringLiteral("filter"), QString(), viewWidget_);
    layout->addWidget(filter_, 2, 0);

    // The filter acts on the proxy only, so the typed text stays in force when another port is
    // loaded into the model behind it.
    connect(filter_->lineEdit(), &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(prevButton_, &QPushButton::clicked, this, &TLSchemaPreviewDetailsItem::goToPrevNode);
    connect(nextButton_, &QPushButton::clicked, this, &TLSchemaPreviewDetailsItem::goToNextNode);
    connect(portCombo_, &QComboBox::currentIndexChanged, this, &TLSchemaPreviewDetailsItem::goToNodeAtIdx);
}

TLSchemaPreviewDetailsItem::~TLSchemaPreviewDetailsItem()
{
    // The message model and the delegates belong to no widget: they go with the view.
    if (viewWidget_ && treeView_) {
        QAbstractItemModel* shown = treeView_->model();
        QAbstractItemDelegate* delegate = treeView_->itemDelegate();
        // The view lets go of its model before that model is deleted. The proxy is left alone here
        // because it is a child of the view widget and goes with it.
        treeView_->setModel(nullptr);
        if (shown && shown != proxy_)
            delete shown;
        // A delegate that is the tree's own child is destroyed with the tree; deleting it here is
        // only for one without that parent.
        if (delegate && delegate->parent() != treeView_)
            delete delegate;
    }
    delete viewWidget_.data();
}

SchemaPreviewTreeView* TLSchemaPreviewDetailsItem::treeView() const
{
    // The tree pointer itself is not cleared when the widget is destroyed, so the guarded view
    // widget answers for it.
    return viewWidget_ ? treeView_ : nullptr;
}

unsigned long long TLSchemaPreviewDetailsItem::selectedPort() const
{
    if (!viewWidget_)
        return TLObject::INVALID_ID;
    // Read from the chooser and not from selectedPort_, so the answer is the invalid id when the
    // chooser is empty.
    return entryId(portCombo_->currentData()).value_or(TLObject::INVALID_ID);
}

bool TLSchemaPreviewDetailsItem::validPortSelection(unsigned long long id) const
{
    if (id == TLObject::INVALID_ID || !document_)
        return false;
    // The id must name a feature type whose port is an output; a node's id, an input port or an id
    // that no longer resolves is refused.
    const auto* featureType = dynamic_cast<const TLFeatureType*>(document_->objectWithID(id));
    const TLFeatPort* port = featureType ? featureType->port() : nullptr;
    return port && port->portType() == TLObjProps::OutputPort;
}

void TLSchemaPreviewDetailsItem::initTreeView()
{
    model_ = new TLSchemaPreviewModel({}, {}, viewWidget_);
    proxy_ = new CustomFilterProxyModel(viewWidget_);
    proxy_->setSourceModel(model_);
    // Column -1 makes the filter look at all columns, so a row is found by its type as well as by
    // its name.
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    treeView_ = new SchemaPreviewTreeView(this, viewWidget_);
    treeView_->setObjectName(QStringLiteral("schemaTree"));
    treeView_->setModel(proxy_);
    treeView_->setAnimated(true);
    treeView_->setSelectionBehavior(QAbstractItemView::SelectItems);
    treeView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeView_->setContentsMargins(0, 0, 0, 0);
    treeView_->header()->show();
    treeView_->setAlternatingRowColors(true);
    treeView_->setAutoScroll(true);
    treeView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    treeView_->setUniformRowHeights(true);
    treeView_->setAllColumnsShowFocus(true);
    treeView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Besides the ports, the description is written for the caller, so the pointer must not be null. A
// record sets it only when its super document has a main document; otherwise it stays as passed
// in.
QList<const TLFeatureType*> TLSchemaPreviewDetailsItem::portsOf(const TLNetworkNode* node, QString* description) const
{
    QList<const TLFeatureType*> ports;
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node)) {
        const TLFeatureType* featureType = record->recordFeatureType();
        const bool writer = featureType && featureType->inputOutput() == TLObjProps::InputPort;
        // A record shows just one side: its inputs when it is a writer, its outputs otherwise.
        for (const TLFeatureType* type : node->featureTypes(writer ? TLObjProps::InputPort : TLObjProps::OutputPort))
            ports.append(type);
        const TLSuperDoc* super = record->superDocument();
        if (const TLMainDoc* main = super ? super->mainDocument() : nullptr)
            *description = main->keywordDescription(record->keyword(), true, -1);
        return ports;
    }
    description->clear();
    for (const TLFeatureType* type : node->featureTypes(TLObjProps::OutputPort))
        ports.append(type);
    // A collapsed box offers the output ports inside it whose features leave it: the feature types its
    // border ports stand for.
    if (const auto* container = dynamic_cast<const TLContainerNode*>(node)) {
        // Starts with the ports already listed, since a border port and a leaving link can both
        // lead to the same feature type and it should appear once.
        QSet<const TLFeatureType*> seen(ports.cbegin(), ports.cend());
        const auto add = [&](const TLFeatPort* port) {
            // A border port is swapped for the port inside the box before the test for output, so
            // the entry names the real source and not the border.
            if (const auto* border = dynamic_cast<const TLContainerPort*>(port))
                port = border->innerPort();
            const TLFeatureType* type = port && port->isOutput() ? port->featureType() : nullptr;
            if (type && !seen.contains(type)) {
                seen.insert(type);
                ports.append(type);
            }
        };
        for (const TLContainerPort* port : container->containerPorts())
            add(port);
        // A link contributes the port it starts from. Three links leaving one port add it once,
        // and none if its border port already did.
        for (const TLFeatLink* link : container->incomingOutgoingLinks().leaving)
            add(link->fromPort());
    }
    return ports;
}

// Appends to the chooser without clearing it, so a caller that fills it again must clear it first.
// It also settles selectedPort_ and the state of both buttons, but leaves the tree to the caller.
void TLSchemaPreviewDetailsItem::updatePortCombo()
{
    struct Group
    {
        QString key;
        QList<NodeComboInfo> entries;
    };
    QList<Group> groups;
    groups.reserve(nodes_.size());
    for (const TLNetworkNode* node : std::as_const(nodes_)) {
        if (!node)
            continue;
        const QIcon icon = getIconFromNode(node);
        QString description;
        const QList<const TLFeatureType*> ports = portsOf(node, &description);
        // A record with description D, node name N and port P reads "D: N: P"; a node without a
        // description reads "N: P".
        const QString prefix = description.isEmpty() ? node->name() + QStringLiteral(": ")
                                                     : description + QStringLiteral(": ") + node->name()
                                                           + QStringLiteral(": ");
        Group group{description.isEmpty() ? node->name() : description, {}};
        for (const TLFeatureType* port : ports) {
            group.entries.append({icon, prefix + port->name(), port->id()});
            // With no port chosen yet, the first port of the preselected node is taken. Once set,
            // the id no longer matches the condition, so later nodes cannot change it.
            if (port == ports.first() && node->id() == selectedNode_ && selectedPort_ == TLObject::INVALID_ID)
                selectedPort_ = port->id();
        }
        groups.append(std::move(group));
    }
    // Sorting whole groups keeps each node's ports together in their own order; a stable sort
    // leaves nodes with the same key as they were given.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return ui::core::naturalStringCompare(a.key, b.key); });
    for (const Group& group : std::as_const(groups))
        for (const NodeComboInfo& entry : group.entries)
            portCombo_->insertItem(portCombo_->count(), entry.icon, entry.text, QVariant(entry.id));

    int index = 0;
    // Still no choice, so the first entry counts: inserting into an empty chooser makes that entry
    // current. If there are no entries, the id stays invalid and the tree is not filled.
    if (selectedPort_ == TLObject::INVALID_ID) {
        if (const std::optional<unsigned long long> id = entryId(portCombo_->currentData()))
            selectedPort_ = *id;
    } else {
        // The position is looked up only now, because the sort decided where the entry landed.
        index = portCombo_->findData(QVariant(selectedPort_), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        portCombo_->setCurrentIndex(std::max(index, 0));
    }
    // With three entries and index 0, next is enabled as 0 < 2 and previous is not; with a single
    // entry both are disabled.
    nextButton_->setEnabled(index < portCombo_->count() - 1);
    prevButton_->setEnabled(index > 0);
}

void TLSchemaPreviewDetailsItem::goToPrevNode()
{
    if (nodes_.isEmpty() || portCombo_->currentIndex() < 0)
        return;
    // Goes back to the nearest entry that holds a port id, passing over any without one; if there
    // is none, nothing changes.
    for (int index = portCombo_->currentIndex() - 1; index >= 0; --index)
        if (entryId(portCombo_->itemData(index))) {
            updateToNode(index);
            return;
        }
}

void TLSchemaPreviewDetailsItem::goToNextNode()
{
    if (nodes_.isEmpty() || portCombo_->currentIndex() < 0)
        return;
    // The mirror of goToPrevNode, with the number of entries as its limit.
    for (int index = portCombo_->currentIndex() + 1; index < portCombo_->count(); ++index)
        if (entryId(portCombo_->itemData(index))) {
            updateToNode(index);
            return;
        }
}

void TLSchemaPreviewDetailsItem::goToNodeAtIdx(int index)
{
    // The chooser reports -1 when nothing is current; that is ignored and the shown port stays.
    if (index >= 0 && index < portCombo_->count())
        updateToNode(index);
}

// The one place where navigation changes the port, reached from both buttons and from the chooser.
// The order is id first, then buttons and chooser, then the tree, which reads the id.
void TLSchemaPreviewDetailsItem::updateToNode(int index)
{
    if (index < 0 || index >= portCombo_->count())
        return;
    const std::optional<unsigned long long> id = entryId(portCombo_->itemData(index));
    if (!id)
        return;
    selectedPort_ = *id;
    nextButton_->setEnabled(index < portCombo_->count() - 1);
    prevButton_->setEnabled(index != 0);
    {
        // Setting the index would send currentIndexChanged back into this method through
        // goToNodeAtIdx and build the tree twice.
        const QSignalBlocker blocker(portCombo_);
        portCombo_->setCurrentIndex(index);
    }
    updateTree();
}

void TLSchemaPreviewDetailsItem::refresh()
{
    // The chooser is filled afresh without navigating; the port shown stays while it is still offered.
    if (!viewWidget_)
        return;
    // Remembered before the refill, because updatePortCombo may put another id into selectedPort_.
    const unsigned long long shown = selectedPort_;
    // The old pointers are dropped unread and the nodes looked up by id, so nodes removed from the
    // document simply fall out of the list.
    nodes_.clear();
    for (unsigned long long id : std::as_const(nodeIds_))
        if (const auto* node = document_ ? dynamic_cast<const TLNetworkNode*>(document_->objectWithID(id)) : nullptr)
            nodes_.append(node);
    {
        // Clearing and filling both change the current index; with signals on, each such change
        // could navigate and overwrite the port to be kept.
        const QSignalBlocker blocker(portCombo_);
        portCombo_->clear();
        // A port that no longer passes the check becomes the invalid id, and updatePortCombo then
        // falls back to the preselected node's first port or to the first entry.
        selectedPort_ = validPortSelection(shown) ? shown : TLObject::INVALID_ID;
        updatePortCombo();
    }
    updateTree();
}

void TLSchemaPreviewDetailsItem::updateTree()
{
    // Without a port that resolves, the method leaves before touching the view, so the tree keeps
    // what it showed.
    if (selectedPort_ == TLObject::INVALID_ID || !document_)
        return;
    const auto* featureType = dynamic_cast<const TLFeatureType*>(document_->objectWithID(selectedPort_));
    if (!featureType)
        return;
    // Both are noted before anything is replaced, because the view does not own its model or
    // delegate and the old ones must be disposed of at the end.
    QAbstractItemModel* oldModel = treeView_->model();
    QAbstractItemDelegate* oldDelegate = treeView_->itemDelegate();

    const QList<SchemaPreviewDataRow> attributes = getAttributeData(featureType);
    const QList<SchemaPreviewDataRow> geometries = getGeometryData(featureType);
    // One attribute or one geometry is enough for the normal tree; the message appears only when
    // both lists are empty.
    if (!attributes.isEmpty() || !geometries.isEmpty()) {
        treeView_->setItemDelegate(new QStyledItemDelegate());
        treeView_->header()->show();
        model_->setData(attributes, geometries);
        treeView_->setIndentation(20);
        // The proxy is missing from the view only after a message was shown; in that case it is
        // put back.
        if (treeView_->model() != proxy_)
            treeView_->setModel(proxy_);
        treeView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A reset gives the header its default sections: a tree in sight takes its property width again.
        if (treeView_->isVisible())
            treeView_->resizeHeaders();
    } else {
        treeView_->setItemDelegate(new WordWrapDelegate(treeView_));
        treeView_->header()->hide();
        model_->setEmptyData();
        // Made without a parent, so it lives until the next updateTree replaces it or the
        // destructor deletes it.
        auto* message = new QStandardItemModel();
        auto* row = new QStandardItem(
            tr("<b>The selected %1 does not have any attribute or geometry on the schema</b>")
                .arg(getSelectedType(featureType).toHtmlEscaped()));
        row->setEditable(false);
        message->appendRow(row);
        treeView_->setIndentation(0);
        treeView_->setModel(message);
        treeView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Needed on each update, since a view given new or reset data starts with its branches closed.
    treeView_->expandAll();

    // The old delegate goes at once; a message model that was replaced once the view let go of it.
    if (oldDelegate && oldDelegate != treeView_->itemDelegate())
        delete oldDelegate;
    // The proxy is spared because it is used again for the next port that has a schema.
    if (oldModel && oldModel != proxy_ && oldModel != treeView_->model())
        oldModel->deleteLater();
}

QList<SchemaPreviewDataRow> TLSchemaPreviewDetailsItem::getAttributeData(const TLFeatureType* featureType) const
{
    QList<SchemaPreviewDataRow> rows;
    const QList<TLAttribute*> attributes = featureType->attributes();
    rows.reserve(attributes.size());
    for (const TLAttribute* attribute : attributes)
        rows.append({attribute->attributeDef().name, attribute->attributeDef().type});
    return rows;
}

QList<SchemaPreviewDataRow> TLSchemaPreviewDetailsItem::getGeometryData(const TLFeatureType* featureType) const
{
    // A record node spells "no geometry" in its format; both spellings mean none.
    QString formatNoGeometry;
    // Only a record has a format to ask, and the type manager may be null; the spelling then stays
    // empty and is left out of the comparison below.
    if (const TLRecordNode* record = recordNodeOf(featureType))
        if (const std::unique_ptr<ZYVGeomTypeMgr> types = ZYVGeomTypeMgr::create(record->format(), record->isSourceNode()))
            formatNoGeometry = types->makeFormatSpecific(false, QLatin1String(kNoGeometry));
    QList<SchemaPreviewDataRow> rows;
    for (const zqw::GeometryDef& geometry : featureType->inputGeometries()) {
        // One geometry may list several types separated by spaces; one that names no type at all
        // gets no row.
        const QStringList types = geometry.formatName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (types.isEmpty())
            continue;
        // Only a lone "no geometry" is dropped. If the list names a second type beside it, the row
        // stays and shows the full list.
        if (types.size() == 1
            && (types.first() == QLatin1String(kNoGeometry) || (!formatNoGeometry.isEmpty() && types.first() == formatNoGeometry)))
            continue;
        // A geometry without a name gets the common placeholder text, so its row is not blank in
        // the name column.
        rows.append({geometry.name.isEmpty() ? ui::param::model::unnamedGeometry() : geometry.name, geometry.formatName});
    }
    return rows;
}

#include "moc_tlschemapreviewdetailsitem.cpp"
