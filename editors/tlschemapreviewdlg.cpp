/*
 * Keeps the preview dock in step with the canvas: it shows either an instructions page or a
 * details item built for the current selection. Canvas and document signals lead to
 * selectionChanged(), which compares the selection and focused port with the remembered pair and,
 * when they differ, works out the nodes to offer and replaces the item. Schema edits under an
 * unchanged selection instead go through refreshPending_ and refresh(), which makes the existing
 * item read its data again. Both routes do nothing while the dock is closed, and showEvent()
 * catches up on what was missed.
 */
#include "editors/tlschemapreviewdlg.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "editors/tlschemapreviewdetailsitem.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlrecordnode.h"

#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Looks at the type alone. Whether a bookmark or loop is collapsed, and so really offered, is
// decided later in selectionChanged().
bool isPreviewNodeType(TLObjProps::ObjectType type)
{
    return type == TLObjProps::Bookmark || type == TLObjProps::Loop || type == TLObjProps::RecordNode
        || type == TLObjProps::Transformer;
}

// A plain QGraphicsItem is no QObject, so it has to pass through toGraphicsObject() before
// qobject_cast can test it. Null, plain items and foreign graphics objects all give null.
TLGraphicsItem* graphicsItemOf(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    return object ? qobject_cast<TLGraphicsItem*>(object) : nullptr;
}

// The object id of a canvas item; INVALID_ID for an item without object information.
unsigned long long objectIdOf(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    return info ? info->objectID() : TLObject::INVALID_ID;
}

// The modifications that can change what a preview shows: names, components and new components.
constexpr TLObjProps::Modifications kSchemaModifications =
    TLObjProps::Modifications(TLObjProps::PropertiesModified) | TLObjProps::ComponentsModified
    | TLObjProps::ComponentAdded;

} // namespace

// Null entries are skipped and an empty list gives false. The list is only read; std::as_const
// keeps the loop from detaching it.
bool containsOutputPort(QList<const TLNetworkNode*>& nodes)
{
    for (const TLNetworkNode* node : std::as_const(nodes))
        if (node && !node->featureTypes(TLObjProps::OutputPort).isEmpty())
            return true;
    return false;
}

// Climbs from any id to its top-level object: the id of a transformer's port gives the
// transformer's id. An id whose top-level object is gone or of another type gives INVALID_ID.
unsigned long long getSchemaPreviewParameterNodeIdFromId(unsigned long long id, TLCanvas* canvas)
{
    if (id == TLObject::INVALID_ID || !canvas || !canvas->document())
        return TLObject::INVALID_ID;
    const TLObject* top = canvas->document()->objectWithID(TLObject::TopLevelIDPart(id));
    return top && isPreviewNodeType(top->objectType()) ? top->id() : TLObject::INVALID_ID;
}

TLSchemaPreviewDlg::TLSchemaPreviewDlg(TLSuperDocView* view, QWidget* parent)
    : QWidget(parent),
      tabView_(view),
      rememberedPort_(TLObject::INVALID_ID)
{
    setWindowTitle(tr("Schema Preview"));
    stack_ = new QStackedWidget(this);
    auto* instructions = new QWidget(stack_);
    auto* instructionsLayout = new QVBoxLayout(instructions);
    auto* label = new QLabel(tr("<p><b>To view schema:</b></p><ul><li>Select a canvas object</li><li>Then choose a "
                                "Port at the top of this window</li></ul>"),
                             instructions);
    label->setObjectName(QStringLiteral("schemaPreviewInstructions"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    instructionsLayout->addWidget(label);
    instructionsLayout->addStretch();
    // Added first, so the instructions are page 0, the index reset() switches to.
    stack_->addWidget(instructions);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_);

    if (tabView_)
        connect(tabView_, &TLSuperDocView::currentCanvasChanged, this, &TLSchemaPreviewDlg::onCanvasChanged);
    // Has to come after the stack is built, because onCanvasChanged() can call reset(), which uses
    // stack_.
    onCanvasChanged(tabView_ ? tabView_->currentCanvas() : nullptr);
}

TLSchemaPreviewDlg::~TLSchemaPreviewDlg()
{
    for (const QMetaObject::Connection& connection : std::as_const(canvasConnections_))
        disconnect(connection);
    // Done here while stack_ still exists; the child widgets are destroyed only later, by the
    // QWidget destructor.
    dropItem();
}

// A dockOpen_ callback, when set, decides alone. Otherwise the widget's own visibility counts,
// which is also false while a parent is hidden.
bool TLSchemaPreviewDlg::dockOpen() const
{
    return dockOpen_ ? dockOpen_() : isVisible();
}

void TLSchemaPreviewDlg::dropItem()
{
    if (!currentItem_)
        return;
    // QStackedWidget::removeWidget() takes the page out without deleting it; the view then goes
    // with its item. The view can already be null if something else deleted it.
    if (QWidget* view = currentItem_->getViewWidget())
        stack_->removeWidget(view);
    delete currentItem_;
    currentItem_ = nullptr;
}

// Clearing the remembered selection matters as much as showing the instructions: the next signal
// is then evaluated afresh even if the same items are still selected.
void TLSchemaPreviewDlg::reset()
{
    stack_->setCurrentIndex(0);
    dropItem();
    rememberedPort_ = TLObject::INVALID_ID;
    rememberedSelection_.clear();
}

void TLSchemaPreviewDlg::onCanvasChanged(TLCanvas* canvas)
{
    // A repeated signal for the same canvas must not drop the item or connect the signals a second
    // time.
    if (canvas == canvas_)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(canvasConnections_))
        disconnect(connection);
    canvasConnections_.clear();
    canvas_ = canvas;
    // The remembered selection belongs to the canvas left: coming back to it rebuilds what it shows.
    reset();
    refreshPending_ = false;
    if (!canvas || TLSuperDocView::isStartpageWidget(canvas))
        return;
    if (TLDoc* doc = canvas->document())
        if (TLDocAppNotifier* notifier = doc->appNotifier()) {
            canvasConnections_.append(
                connect(notifier, &TLDocAppNotifier::objectsModified, this, &TLSchemaPreviewDlg::onObjectsModified));
            canvasConnections_.append(
                connect(notifier, &TLDocAppNotifier::objectsRemoved, this, &TLSchemaPreviewDlg::selectionChanged));
        }
    // Queued, so selectionChanged() runs from the event loop once the emitting code has returned,
    // and reads the selected items and the focus item after that change rather than in the middle
    // of it.
    canvasConnections_.append(connect(canvas->sceneController(), &TLCanvasSceneController::selectionChanged, this,
                                      &TLSchemaPreviewDlg::selectionChanged, Qt::QueuedConnection));
    canvasConnections_.append(
        connect(canvas, &TLCanvas::nonDistinctSelection, this, &TLSchemaPreviewDlg::selectionChanged, Qt::QueuedConnection));
    selectionChanged();
}

// Turns the focused item into a feature-type id, the form in which the details item knows ports. A
// port or attribute is looked up in the document, and a failed lookup falls through the null
// checks to INVALID_ID.
unsigned long long TLSchemaPreviewDlg::getFocusedItemId() const
{
    if (!canvas_ || !canvas_->scene() || !canvas_->document())
        return TLObject::INVALID_ID;
    const TLGraphicsItem* focus = graphicsItemOf(canvas_->scene()->focusItem());
    const TLObjProps* info = focus ? focus->objectInfo() : nullptr;
    if (!info)
        return TLObject::INVALID_ID;
    const TLObject* object = canvas_->document()->objectWithID(info->objectID());
    switch (info->objectType()) {
    case TLObjProps::FeaturePort: {
        const auto* port = dynamic_cast<const TLFeatPort*>(object);
        // A collapsed box's border port stands for the port inside it.
        if (const auto* border = dynamic_cast<const TLContainerPort*>(port))
            port = border->innerPort();
        const TLFeatureType* type = port ? port->featureType() : nullptr;
        return type ? type->id() : TLObject::INVALID_ID;
    }
    case TLObjProps::OutputAttribute: {
        const auto* attribute = dynamic_cast<const TLAttribute*>(object);
        const TLFeatureType* type = attribute ? attribute->featureType() : nullptr;
        return type ? type->id() : TLObject::INVALID_ID;
    }
    default:
        // A mask test, unlike the exact cases above: any type sharing a bit with FeatureTypeObject
        // counts, and its own id is already the answer.
        if (info->objectType() & TLObjProps::FeatureTypeObject)
            return info->objectID();
        return TLObject::INVALID_ID;
    }
}

void TLSchemaPreviewDlg::selectionChanged()
{
    // Returns before touching the remembered state, so a selection made while the dock is closed
    // still counts as new when it opens.
    if (!canvas_ || !dockOpen())
        return;
    const QList<QGraphicsItem*> selected = canvas_->scene() ? canvas_->scene()->selectedItems() : QList<QGraphicsItem*>();
    if (selected.isEmpty()) {
        reset();
        return;
    }
    TLDoc* doc = canvas_->document();

    unsigned long long port = TLObject::INVALID_ID;
    unsigned long long node = TLObject::INVALID_ID;
    // Focus names a port only when a single item is selected. With several, it merely suggests the
    // node to start on.
    const unsigned long long focused = selected.size() == 1 ? getFocusedItemId() : TLObject::INVALID_ID;
    if (focused != TLObject::INVALID_ID) {
        port = focused;
    } else if (canvas_->scene()) {
        const TLGraphicsItem* focus = graphicsItemOf(canvas_->scene()->focusItem());
        node = getSchemaPreviewParameterNodeIdFromId(objectIdOf(focus), canvas_);
    }

    const QSet<QGraphicsItem*> selection(selected.cbegin(), selected.cend());
    // With one item selected, moving the focus from port A to port B differs in the port and
    // rebuilds; a second signal for B stops here and leaves the chooser as the user set it.
    if (selection == rememberedSelection_ && port == rememberedPort_)
        return;
    rememberedSelection_ = selection;
    // Stored before the block below may replace port with the chooser's choice. Otherwise the next
    // signal for the same selection would compare unequal and rebuild the item.
    rememberedPort_ = port;

    // A multiple selection that grew or shrank keeps the port chosen in the chooser while its node stays
    // selected.
    if (currentItem_ && selected.size() > 1) {
        const unsigned long long chosen = currentItem_->selectedPort();
        if (chosen != TLObject::INVALID_ID) {
            const unsigned long long chosenNode = getSchemaPreviewParameterNodeIdFromId(chosen, canvas_);
            for (QGraphicsItem* item : selected)
                if (chosenNode != TLObject::INVALID_ID && objectIdOf(graphicsItemOf(item)) == chosenNode) {
                    node = chosenNode;
                    port = chosen;
                    break;
                }
        }
    }

    QList<const TLNetworkNode*> nodes;
    bool anyRecordNode = false;
    for (QGraphicsItem* item : selected) {
        const unsigned long long id = objectIdOf(graphicsItemOf(item));
        // Without a document every item is skipped, so the list stays empty and the instructions
        // appear.
        if (id == TLObject::INVALID_ID || !doc)
            continue;
        const auto* top = dynamic_cast<const TLNetworkNode*>(doc->objectWithID(TLObject::TopLevelIDPart(id)));
        if (!top)
            continue;
        const TLObjProps::ObjectType type = top->objectType();
        bool offered = type == TLObjProps::Transformer || type == TLObjProps::RecordNode;
        // An expanded bookmark or loop is not offered.
        if (type == TLObjProps::Bookmark || type == TLObjProps::Loop)
            if (const auto* container = dynamic_cast<const TLContainerNode*>(top))
                offered = container->isCollapsed();
        if (!offered)
            continue;
        nodes.append(top);
        anyRecordNode = anyRecordNode || type == TLObjProps::RecordNode;
    }
    if (nodes.isEmpty()) {
        reset();
        return;
    }
    // A collapsed box offers the ports of what leaves it, which are not its own.
    bool anyCollapsedBox = false;
    // Bookmarks and loops got into the list only when collapsed, so the container type is test
    // enough here.
    for (const TLNetworkNode* candidate : std::as_const(nodes))
        anyCollapsedBox = anyCollapsedBox || dynamic_cast<const TLContainerNode*>(candidate);
    // Record nodes skip the output port test because a writer feature type is shown through its
    // input. A transformer without outputs ends in reset(), so a later modification signal
    // examines it again.
    if (!anyRecordNode && !anyCollapsedBox && !containsOutputPort(nodes)) {
        reset();
        return;
    }

    // The old item can go only now, since its chosen port was read above.
    dropItem();
    // The new item reads the current schema, which settles any refresh still owed to the old one.
    refreshPending_ = false;
    currentItem_ = new TLSchemaPreviewDetailsItem(nodes, doc, this, port, node);
    if (QWidget* view = currentItem_->getViewWidget()) {
        view->setParent(this);
        stack_->addWidget(view);
        stack_->setCurrentIndex(stack_->count() - 1);
    }
}

// The flag stays set while the dock is closed, so several edits made in that time cost one reread
// on opening.
void TLSchemaPreviewDlg::refresh()
{
    if (!currentItem_ || !refreshPending_ || !dockOpen())
        return;
    refreshPending_ = false;
    currentItem_->refresh();
}

void TLSchemaPreviewDlg::onObjectsModified(const TLDocAppNotifier::ModificationSet& modified)
{
    // A change to the schema of a shown node refreshes the tree even though the selection stays.
    if (currentItem_) {
        QSet<unsigned long long> shown(currentItem_->nodeIds().cbegin(), currentItem_->nodeIds().cend());
        // The port shown for a collapsed box belongs to a node inside it, whose id is not among
        // nodeIds(); without this line, edits to that node would go unnoticed.
        shown.insert(TLObject::TopLevelIDPart(currentItem_->selectedPort()));
        for (auto it = modified.cbegin(); it != modified.cend(); ++it)
            if ((it.value() & kSchemaModifications) && shown.contains(TLObject::TopLevelIDPart(it.key()))) {
                refreshPending_ = true;
                refresh();
                // One match is enough, as a refresh rereads all the nodes.
                break;
            }
    }
    selectionChanged();
}

void TLSchemaPreviewDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and not from the dock being opened.
    if (event->spontaneous())
        return;
    // Goes first because it may replace the item and clear refreshPending_; refresh() then rereads
    // only an item that was kept.
    selectionChanged();
    refresh();
}

#include "moc_tlschemapreviewdlg.cpp"
