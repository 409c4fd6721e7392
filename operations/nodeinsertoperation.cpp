#include "operations/nodeinsertoperation.h"

#include "operations/objectdeleteoperation.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlnode.h"

namespace {

// Distance kept between a node and its summary annotation when there is no canvas theme to ask.
constexpr double kAnnotationGap = 20.0;

} // namespace

NodeInsertOperation::NodeInsertOperation(TLDoc* doc) : TLDocOperation<TLDoc>(doc) { }

NodeInsertOperation::~NodeInsertOperation() = default;

TLNode* NodeInsertOperation::getAddedNode(const TLDoc* doc) const
{
    return addedId_ ? doc->nodeWithID(addedId_) : nullptr;
}

void NodeInsertOperation::doOperation(TLDoc* doc)
{
    if (keptDelete_) {
        // A redo: bring the node back as it was, under its id.
        keptDelete_->undoOperation();
        return;
    }
    TLLayout* layout = TLLayout::forDocument(doc);
    if (layout)
        layout->useOperation(this);
    TLNode* node = addNode(doc, layout);
    if (!node) {
        setNoOp(true);
        return;
    }
    addedId_ = node->id();
    // A new node of the network on a canvas is as wide as its name, as after a rename (unless the user
    // turned that off): no size of its own, the canvas works it out from the name.
    if (layout && TLSettingsMgr::defaultNodeSizeToTextSize() && node->sizePolicy() == TLObjProps::WidthResizable
        && !(unsigned(node->objectType()) & (TLObjProps::Bookmark | TLObjProps::Loop)))
        node->setSize(QSizeF(-1, -1));
    if (layout) {
        if (!layout->containsObject(addedId_)) {
            QPointF at = location_;
            if (at.isNull())
                at = layout->mapToDoc(layout->mousePos());
            if (at.isNull()) {
                const QRectF r = layout->visibleRect();
                at = layout->mapToDoc(r.topLeft() + QPointF(r.width() / 6, r.height() / 3));
            }
            location_ = at;
            node->setLocation(at);
            // Put where nothing placed it by others (the given point, the pointer, the view), a node of
            // the network moves out of the way of what stands there.
            constexpr unsigned kNetwork = TLObjProps::SubDocumentIONode | TLObjProps::RecordNode | TLObjProps::Transformer;
            if (unsigned(node->objectType()) & kNetwork)
                layout->layoutClearOfOthers(addedId_);
        }
        if (insertNeedsRename())
            layout->layoutObject(addedId_, layout->createRule(TLLayout::RenameRule, QVariant()));
    } else {
        if (!nodePlaced() && !location_.isNull())
            node->setLocation(location_);
        location_ = node->storedLocation();
    }

    const unsigned type = unsigned(node->objectType());
    if (TLSettingsMgr::getCreateSummaryAnnotations()
        && (type == TLObjProps::Transformer || type == TLObjProps::RecordNode || type == TLObjProps::SubDocumentIONode)) {
        TLAnnotationNode* summary = doc->addAnnotation(QString(), addedId_, true);
        if (summary) {
            annotationId_ = summary->id();
            if (layout)
                layout->layoutObject(annotationId_, layout->createRule<TLLayout::Placement, unsigned long long>(
                                                        TLLayout::PlacementRule, TLLayout::Above, addedId_));
            else
                summary->setLocation(QPointF(node->location().x(),
                                             node->location().y() + summary->size().height() + kAnnotationGap));
        }
    }
    node->setZValue(doc->frontZValue());
    postNodeInitialize(node);
    if (TLDocAppNotifier* notifier = doc->appNotifier())
        notifier->updateCanvasSelection(addedId_, TLObjProps::NormalSelect);
}

void NodeInsertOperation::postNodeInitialize(TLNode* node)
{
    if (location_.isNull())
        return;
    TLDoc* doc = node->document();
    for (TLContainerNode* container : doc->containerNodes())
        if (container != node && container->bounds().normalized().contains(node->location()))
            container->addToContents({node->id()});
}

void NodeInsertOperation::undoOperation(TLDoc* doc)
{
    if (!addedId_)
        return;
    if (!keptDelete_) {
        QList<unsigned long long> ids{addedId_};
        if (annotationId_)
            ids.append(annotationId_);
        keptDelete_ = std::make_unique<ObjectDeleteOperation>(doc, ids, false);
    }
    keptDelete_->doOperation();
}

#include "moc_nodeinsertoperation.cpp"
