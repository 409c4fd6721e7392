// A free text note on the canvas.
#pragma once

#include "tlnode.h"

class TLCommentNode : public TLNode
{
public:
    explicit TLCommentNode(const QString& text, TLObjectID id = TLObject::INVALID_ID);

    static QColor defaultColor();
    QString text() const { return name(); }
    void setText(const QString& text) { setName(text); }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLCommentNode(TLObjProps::ObjectType type, const QString& text, TLObjectID id);
};
