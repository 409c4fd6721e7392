// A free text note on the canvas.
#pragma once

#include "tlnode.h"

#include "uicore/colour.h"

class TLCommentNode : public TLNode
{
public:
    explicit TLCommentNode(const QString& text, TLObjectID id = TLObject::INVALID_ID);

    static QColor defaultColor();
    QString text() const { return name(); }
    void setText(const QString& text) { setName(text); }
    // The note's colour (the default one until a colour is set), and whether the user chose it rather
    // than taking the theme's default annotation colour.
    ui::core::Colour<int> colourValue() const;
    bool customColour() const;
    // Sets both (recorded).
    void setColour(const ui::core::Colour<int>& colour, bool custom);
    using TLNode::setColour;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLCommentNode(TLObjProps::ObjectType type, const QString& text, TLObjectID id);
};
