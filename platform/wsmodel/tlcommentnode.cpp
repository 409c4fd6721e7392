/*
 * Implements a resizable note whose text is the object's name. Its colour and the mark that the
 * user chose it are stored properties, and readers fall back to the default colour while none is
 * stored.
 */
#include "tlcommentnode.h"

#include "tlobjpropssetter.h"

#include <QtGui/QColor>

TLCommentNode::TLCommentNode(const QString& text, TLObjectID id) : TLCommentNode(TLObjProps::Annotation, text, id) { }

TLCommentNode::TLCommentNode(TLObjProps::ObjectType type, const QString& text, TLObjectID id) : TLNode(type, id)
{
    setName(text);
    setSizePolicy(TLObjProps::Resizable);
}

QColor TLCommentNode::defaultColor()
{
    return QColor(0xff, 0xf6, 0xb8);
}

ui::core::Colour<int> TLCommentNode::colourValue() const
{
    const QColor stored = storedProperty(TLObjProps::ColourProperty).value<QColor>();
    return ui::core::Colour<int>::fromQColorI(stored.isValid() ? stored : defaultColor());
}

bool TLCommentNode::customColour() const
{
    return storedProperty(TLObjProps::CustomColourProperty).toBool();
}

void TLCommentNode::setColour(const ui::core::Colour<int>& colour, bool custom)
{
    setStoredProperty(TLObjProps::ColourProperty, colour.toQColor());
    // A missing mark reads as false in customColour, so false is stored by clearing the property.
    if (custom)
        setStoredProperty(TLObjProps::CustomColourProperty, true);
    else
        clearStoredProperty(TLObjProps::CustomColourProperty);
}

void TLCommentNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNode::fillInObjectInfo(setter);
    // A note's body is its text: a double-click or Enter edits the text before anything else.
    setter->setProperty(TLObjProps::ComponentRoleProperty, int(TLObjProps::RenameFirstRole));
    setter->setProperty(TLObjProps::TextProperty, name());
    // The default is reported but not stored, so the note keeps counting as one without a colour
    // of its own.
    if (!hasStoredProperty(TLObjProps::ColourProperty))
        setter->setProperty(TLObjProps::ColourProperty, defaultColor());
}
