#include "operations/nodeinsertoperation.h"

#include "operations/objectdeleteoperation.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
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
    TLNode* node = addNode(doc);
    if (!node) {
        setNoOp(true);
        return;
    }
    addedId_ = node->id();
    if (!nodePlaced() && !location_.isNull())
        node->setLocation(location_);
    location_ = node->location();

    const unsigned type = unsigned(node->objectType());
    if (TLSettingsMgr::getCreateSummaryAnnotations()
        && (type == TLObjProps::Transformer || type == TLObjProps::RecordNode || type == TLObjProps::SubDocumentIONode)) {
        TLAnnotationNode* summary = doc->addAnnotation(QString(), addedId_, true);
        if (summary) {
            annotationId_ = summary->id();
            summary->setLocation(QPointF(node->location().x(), node->location().y() + summary->size().height()
                                                                    + kAnnotationGap));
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
        keptDelete_ = std::make_unique<ObjectDeleteOperation>(doc, ids, false, false);
    }
    keptDelete_->doOperation();
}
