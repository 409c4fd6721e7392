#include "canvas/tldoccanvasnotifier.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvaslayout.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/linkmovepointoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QPair>
#include <QRectF>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Keys of a hash in ascending order, so that steps are built in the same order on every run.
QList<unsigned long long> notifierSortedKeys(const QHash<unsigned long long, QVariant>& changes)
{
    QList<unsigned long long> keys = changes.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TLDocCanvasNotifier::TLDocCanvasNotifier(TLDoc* doc, QObject* parent)
    : TLDocAppNotifier(doc, nullptr),
      timer_(new QTimer(this))
{
    Q_UNUSED(parent); // a notifier lives as long as its document, not as long as a widget
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &TLDocCanvasNotifier::endBatchUpdate);
    qRegisterMetaType<TLObjectID>("TLObjectID");
    qRegisterMetaType<TLDocCanvasNotifier::SelectionSet>("TLDocCanvasNotifier::SelectionSet");
    // The base registered every top-level object; the first delivery is empty and only runs the layout.
    scheduleDelivery();
}

TLDocCanvasNotifier::~TLDocCanvasNotifier() = default;

QList<TLCanvas*> TLDocCanvasNotifier::canvases() const
{
    QList<TLCanvas*> result;
    for (const QPointer<TLCanvas>& canvas : canvases_)
        if (canvas)
            result.append(canvas.data());
    return result;
}

TLLayout* TLDocCanvasNotifier::layout() const
{
    const QList<TLCanvas*> shown = canvases();
    return shown.isEmpty() ? nullptr : TLCanvasLayout::forCanvas(shown.first());
}

void TLDocCanvasNotifier::addCanvas(TLCanvas* canvas)
{
    if (canvas && !canvases().contains(canvas))
        canvases_.append(canvas);
}

void TLDocCanvasNotifier::removeCanvas(TLCanvas* canvas)
{
    canvases_.removeIf([canvas](const QPointer<TLCanvas>& c) { return !c || c.data() == canvas; });
}

bool TLDocCanvasNotifier::isSubDoc() const
{
    return document() && document()->isSubDoc();
}

// --- batching -----------------------------------------------------------------------------------

void TLDocCanvasNotifier::disableUpdates()
{
    ++disabled_;
}

void TLDocCanvasNotifier::enableUpdates()
{
    if (disabled_ > 0 && --disabled_ > 0)
        return;
    if (!pending_) {
        pending_ = true;
        timer_->start();
    }
}

void TLDocCanvasNotifier::scheduleDelivery()
{
    if (disabled_ <= 0 && !pending_) {
        pending_ = true;
        timer_->start();
    }
}

void TLDocCanvasNotifier::deliverBatch()
{
    scheduleDelivery();
}

void TLDocCanvasNotifier::beginBatchUpdate()
{
    scheduleDelivery();
}

void TLDocCanvasNotifier::endBatchUpdate()
{
    pending_ = false;
    if (disabled_ > 0)
        return; // delivered after the enableUpdates() that ends the suppression
    const SelectionSet selection = std::exchange(selection_, {});
    const QList<TLObjectID> scrolls = std::exchange(scrollRequests_, {});
    const QList<QAction*> actions = std::exchange(popupActions_, {});
    TLDocAppNotifier::deliverBatch(); // removed, then added and modified in prerequisite passes
    Q_EMIT executeLayout();
    if (!selection.isEmpty())
        Q_EMIT changeSelection(selection);
    for (TLObjectID id : scrolls)
        Q_EMIT scrollToObj(id);
    if (!actions.isEmpty())
        Q_EMIT generatePopupActions(actions);
}

// --- reports ------------------------------------------------------------------------------------

void TLDocCanvasNotifier::clearGraph()
{
    selection_.clear();
    TLDocAppNotifier::clearGraph();
}

void TLDocCanvasNotifier::removeObject(const TLObject* object, bool viaParent)
{
    if (!object)
        return;
    if (!viaParent || !object->parentObject())
        selection_.remove(object->id());
    TLDocAppNotifier::removeObject(object, viaParent);
}

void TLDocCanvasNotifier::clearNotifications()
{
    TLDocAppNotifier::clearNotifications();
    collected_.clear();
}

QList<TLObjectID> TLDocCanvasNotifier::objectDescendants(const TLObject* object) const
{
    QList<TLObjectID> result;
    if (!object)
        return result;
    for (const TLObject* child : object->childObjects()) {
        if (!child->isVisible())
            continue;
        result.append(child->id());
        result.append(objectDescendants(child));
    }
    return result;
}

void TLDocCanvasNotifier::modifyParentDocumentObject(const TLObject* object, TLObjProps::Modifications flags)
{
    if (object && object->parentObject())
        modifyObject(topmost(object), flags);
}

// --- requests -----------------------------------------------------------------------------------

void TLDocCanvasNotifier::addPopupAction(QAction* action)
{
    scheduleDelivery();
    popupActions_.append(action);
}

void TLDocCanvasNotifier::updateCanvasSelection(const QList<TLObjectID>& ids, TLObjProps::HighlightType type)
{
    scheduleDelivery();
    for (TLObjectID id : ids)
        selection_.insert(id, type);
}

void TLDocCanvasNotifier::updateCanvasSelection(TLObjectID id, TLObjProps::HighlightType type)
{
    scheduleDelivery();
    selection_.insert(id, type);
}

void TLDocCanvasNotifier::scrollToObject(TLObjectID id)
{
    scrollRequests_.append(id); // waits for the next delivery
}

// --- canvas edits -------------------------------------------------------------------------------

void TLDocCanvasNotifier::startUpdates()
{
    if (editDepth_++ == 0) {
        collected_.clear();
        if (document() && document()->parent())
            document()->parent()->operationStack().freezeStack();
    }
}

void TLDocCanvasNotifier::updateObject(TLObjectID id, TLObjProps::Modification type, QVariant value)
{
    if ((type & TLObjProps::SizeModified) && editDepth_ == 0 && document()) {
        // A resize outside a gesture reaches the model at once and makes no step: it is not kept
        // for the next group (every item reports its size so while the scene is built). It is the
        // layout the view chose, so the workspace as read or edited stays as it was.
        if (TLObject* object = document()->objectWithID(id); object && value.canConvert<QRectF>())
            object->setLayoutBounds(value.toRectF());
        return;
    }
    collected_[type].insert(id, value);
}

void TLDocCanvasNotifier::endUpdates_slot()
{
    endUpdates(nullptr);
}

void TLDocCanvasNotifier::endUpdates(TLSuperDocOperation* parent)
{
    const int depth = editDepth_--;
    if (depth > 1)
        return; // an inner group closed
    if (depth < 1)
        editDepth_ = 0;
    TLSuperDoc* superDoc = document() ? document()->parent() : nullptr;
    // The stack stays frozen while the group's own step is made: the step joins the stash, where
    // everything else the gesture executed waits (a connection, a reconnected link, an edit in a
    // dialog opened by a double-click), and the thaw below makes all of it one undo step.
    bool joinedAStep = false;
    if (std::unique_ptr<TLSuperDocOperation> step{buildEditStep()}) {
        if (parent) {
            step->setDescription(QString());
            if (DocumentController::runReported(superDoc ? superDoc->delegate() : nullptr, QString(),
                                                [&step] { step->doOperation(); })) {
                parent->addExtraOperation(std::move(step));
                joinedAStep = true;
            }
        } else {
            // Failures are reported to the user; the stack has rolled the step back.
            DocumentController::executeOperation(std::move(step), true);
        }
    }
    if (depth == 1 && superDoc)
        superDoc->operationStack().thawStack();
    // Changes joined to a step already made (where the layout moved the step's new objects) change the
    // workspace after the history did: the recovery file is written again, or a recovered session
    // would put the new objects back where they were made, on top of others.
    if (joinedAStep && superDoc)
        superDoc->recoveryManager().resetRecoveryTimer(true);
}

TLSuperDocOperation* TLDocCanvasNotifier::buildEditStep()
{
    TLDoc* doc = document();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc) {
        collected_.clear();
        return nullptr;
    }
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    QString description;

    const QHash<unsigned long long, QVariant> vertices = collected_.take(TLObjProps::LinkVertexModified);
    for (unsigned long long linkId : notifierSortedKeys(vertices)) {
        const auto vertex = vertices.value(linkId).value<QPair<int, QPointF>>();
        compound->addOperation(new LinkMovePointOperation(doc, linkId, vertex.first, vertex.second));
    }
    if (!vertices.isEmpty() && description.isEmpty())
        description = tr("Move Link Vertex");

    const QHash<unsigned long long, QVariant> resized = collected_.take(TLObjProps::SizeModified);
    if (!resized.isEmpty()) {
        compound->addOperation(new ObjectBoundingBoxOperation(doc, resized));
        if (description.isEmpty())
            description = tr("Resize Object");
    }

    QHash<unsigned long long, QVariant> moved = collected_.take(TLObjProps::PositionModified);
    moved.removeIf([doc](const auto& entry) { return doc->objectWithID(entry.key()) == nullptr; });
    if (!moved.isEmpty()) {
        compound->addOperation(new ObjectBoundingBoxOperation(doc, moved));
        if (description.isEmpty()) {
            if (moved.size() == 1) {
                const TLObject* object = doc->objectWithID(moved.constBegin().key());
                description = object->isOfType(TLObjProps::NetworkNodes)
                    ? tr("Move '%0'").replace(QLatin1String("%0"), object->name())
                    : tr("Move %0").replace(QLatin1String("%0"), object->title());
            } else {
                description = tr("Move %0 Object(s)").replace(QLatin1String("%0"), QString::number(moved.size()));
            }
        }
    }

    const QHash<unsigned long long, QVariant> paths = collected_.take(TLObjProps::LinkPointsModified);
    for (unsigned long long linkId : notifierSortedKeys(paths))
        compound->addOperation(new LinkMovePointOperation(doc, linkId, paths.value(linkId).value<QList<QPointF>>()));

    if (compound->operationCount() == 0)
        return nullptr;
    if (description.isEmpty())
        description = tr("Unknown Canvas Change");
    compound->setDescription(description);
    return compound.release();
}

#include "moc_tldoccanvasnotifier.cpp"
