// An annotation: a note that may be anchored to another object and follow it; a summary
// annotation describes the whole workspace.
#pragma once

#include "tlcommentnode.h"

class TLAnnotationNode : public TLCommentNode
{
public:
    TLAnnotationNode(const QString& text, TLObjectID anchor, bool summary, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    TLObjectID anchorID() const { return anchor_; }
    void setAnchorID(TLObjectID anchor);
    bool followAnchor() const { return follow_; }
    void setFollowAnchor(bool follow);
    double wordWrap() const { return wordWrap_; }
    void setWordWrap(double width);
    // Word wrap on wraps the text at the note's present width; off lets the note size to its text.
    bool isWordWrap() const { return wordWrap_ >= 0; }
    void setWordWrap(bool wrap);

    QList<const TLObject*> prerequisites() const override;
    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    // The anchor lists its annotations: joining, leaving or changing anchors tells the anchors
    // concerned, whether done or undone.
    void onAttached() override;
    void onDetaching() override;
    void changeNotified(TLObjProps::Modifications what) const override;

private:
    void tellAnchor(TLObjectID anchor) const;

    TLObjectID anchor_;
    // The anchor last told of this annotation.
    mutable TLObjectID toldAnchor_ = TLObject::INVALID_ID;
    bool follow_ = true;
    double wordWrap_ = -1;
};
