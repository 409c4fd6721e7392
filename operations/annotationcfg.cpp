/*
 * Takes a snapshot of an annotation's values in the constructor and writes them onto a newly
 * created annotation in applyToObject(). The snapshot keeps no pointer to the source node, so it
 * can be applied after that node is gone.
 */
#include "operations/annotationcfg.h"

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

AnnotationCfg::AnnotationCfg(TLNode* node)
{
    // A null node leaves the members at their defaults.
    if (!node)
        return;
    text_ = node->name();
    size_ = node->storedSize();
    position_ = node->storedLocation();
    z_ = node->zValue();
    summary_ = node->objectType() == TLObjProps::SummaryAnnotation;
    applyColour_ = !summary_;
    if (const auto* annotation = dynamic_cast<const TLAnnotationNode*>(node))
        followAnchor_ = annotation->followAnchor();
    if (const auto* comment = dynamic_cast<const TLCommentNode*>(node)) {
        colour_ = comment->colourValue();
        customColour_ = comment->customColour();
    }
}

void AnnotationCfg::applyToObject(TLObject* object) const
{
    TLDoc* doc = object ? object->document() : nullptr;
    if (!doc)
        return;
    // The annotation is created in the target's document, and a further call adds another one.
    TLAnnotationNode* annotation = doc->addAnnotation(text_, object->id(), summary_);
    if (!annotation)
        return;
    annotation->setName(text_);
    annotation->setLocation(position_);
    annotation->setSize(size_);
    annotation->setZPosition(z_);
    annotation->setFollowAnchor(followAnchor_);
    TLSuperDoc* superDoc = doc->parent();
    const int kind = summary_ ? TLObjProps::SummaryAnnotation : TLObjProps::Annotation;
    // Summary and ordinary annotations have separate show/hide states. A failed attachment or a
    // hidden anchor leaves the new annotation's visibility untouched.
    if (superDoc && !superDoc->showHideNodeState(kind) && annotation->anchorID() != TLObject::INVALID_ID
        && object->isVisible())
        annotation->setVisible(false);
}
