#include "tlannotationnode.h"

#include "tldoc.h"
#include "tlobjpropssetter.h"

TLAnnotationNode::TLAnnotationNode(const QString& text, TLObjectID anchor, bool summary, TLObjectID id)
    : TLCommentNode(summary ? TLObjProps::SummaryAnnotation : TLObjProps::Annotation, text, id), m_anchor(anchor)
{
}

void TLAnnotationNode::setAnchorID(TLObjectID anchor)
{
    changeField(&TLAnnotationNode::m_anchor, anchor, TLObjProps::PropertiesModified | TLObjProps::PositionModified);
}

void TLAnnotationNode::setFollowAnchor(bool follow)
{
    changeField(&TLAnnotationNode::m_follow, follow, TLObjProps::PropertiesModified);
}

void TLAnnotationNode::setWordWrap(double width)
{
    changeField(&TLAnnotationNode::m_wordWrap, width, TLObjProps::SizeModified);
}

QList<const TLObject*> TLAnnotationNode::prerequisites() const
{
    QList<const TLObject*> result;
    if (m_anchor != TLObject::INVALID_ID && document())
        if (const TLObject* anchor = document()->objectWithID(m_anchor))
            result.append(anchor->topLevelObject());
    return result;
}

void TLAnnotationNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLCommentNode::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::AnchorIDProperty, m_anchor);
    setter->setProperty(TLObjProps::FollowsOwnerProperty, m_follow);
    setter->setProperty(TLObjProps::WordWrapWidthProperty, m_wordWrap);
}
