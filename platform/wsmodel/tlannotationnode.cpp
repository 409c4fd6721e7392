/*
 * Keeps a note's anchor, follow flag and wrap width, and keeps the anchors informed. The setters
 * end in changeField; changeNotified then compares anchor_ with toldAnchor_, the anchor last told,
 * and tells both the old and the new one. Attaching and detaching set and clear toldAnchor_ in the
 * same way.
 */
#include "tlannotationnode.h"

#include "tldoc.h"
#include "tlobjpropssetter.h"

#include <algorithm>

TLAnnotationNode::TLAnnotationNode(const QString& text, TLObjectID anchor, bool summary, TLObjectID id)
    : TLCommentNode(summary ? TLObjProps::SummaryAnnotation : TLObjProps::Annotation, text, id),
      anchor_(anchor)
{ }

void TLAnnotationNode::setAnchorID(TLObjectID anchor)
{
    changeField(&TLAnnotationNode::anchor_, anchor, TLObjProps::PropertiesModified | TLObjProps::PositionModified);
}

void TLAnnotationNode::setFollowAnchor(bool follow)
{
    changeField(&TLAnnotationNode::follow_, follow, TLObjProps::PropertiesModified);
}

void TLAnnotationNode::setWordWrap(double width)
{
    changeField(&TLAnnotationNode::wordWrap_, width, TLObjProps::SizeModified);
}

void TLAnnotationNode::setWordWrap(bool wrap)
{
    // Switching wrap on when it is already on keeps the stored width instead of taking the present
    // one.
    if (wrap == isWordWrap())
        return;
    // A note with no width yet wraps at 1.0 rather than 0; -1.0 means off, since isWordWrap()
    // tests for zero or more.
    setWordWrap(wrap ? std::max(size().width(), 1.0) : -1.0);
}

QList<const TLObject*> TLAnnotationNode::prerequisites() const
{
    QList<const TLObject*> result;
    // The list stays empty when there is no anchor, no document or no object with that id. An
    // anchor inside another object counts as its top-level object.
    if (anchor_ != TLObject::INVALID_ID && document())
        if (const TLObject* anchor = document()->objectWithID(anchor_))
            result.append(anchor->topLevelObject());
    return result;
}

void TLAnnotationNode::tellAnchor(TLObjectID anchor) const
{
    const TLDoc* doc = document();
    const TLObject* object = doc && anchor != TLObject::INVALID_ID ? doc->objectWithID(anchor) : nullptr;
    // A note anchored to itself is not told.
    if (object && object != this)
        object->topLevelObject()->notifyOfChange(TLObjProps::PropertiesModified);
}

void TLAnnotationNode::onAttached()
{
    TLCommentNode::onAttached();
    if (TLDoc* doc = document())
        doc->annotationAnchorsChanged();
    toldAnchor_ = anchor_;
    tellAnchor(anchor_);
}

void TLAnnotationNode::onDetaching()
{
    if (TLDoc* doc = document())
        doc->annotationAnchorsChanged();
    // The anchor that was told is the one to tell again. This precedes the base class's step
    // because tellAnchor looks the id up through document().
    tellAnchor(toldAnchor_);
    toldAnchor_ = TLObject::INVALID_ID;
    TLCommentNode::onDetaching();
}

void TLAnnotationNode::changeNotified(TLObjProps::Modifications what) const
{
    // Other property changes, such as the follow flag, arrive with the same modification bit but
    // leave the anchor as it was.
    if (!(what & TLObjProps::PropertiesModified) || toldAnchor_ == anchor_)
        return;
    if (TLDoc* doc = document())
        doc->annotationAnchorsChanged();
    // toldAnchor_ is updated before anyone is told, so a nested call finds the two ids equal and
    // returns. Going from anchor 5 to 8 tells 5, then 8.
    const TLObjectID old = std::exchange(toldAnchor_, anchor_);
    tellAnchor(old);
    tellAnchor(anchor_);
}

void TLAnnotationNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLCommentNode::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::AnchorIDProperty, anchor_);
    setter->setProperty(TLObjProps::FollowsOwnerProperty, follow_);
    setter->setProperty(TLObjProps::WordWrapWidthProperty, wordWrap_);
}
