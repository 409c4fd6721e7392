#include "tlnode.h"

#include "tlobjpropssetter.h"

#include <QtGui/QColor>

TLNode::TLNode(TLObjProps::ObjectType type, TLObjectID id) : TLObject(type, id) { }

QColor TLNode::colour() const
{
    return storedProperty(TLObjProps::ColourProperty).value<QColor>();
}

void TLNode::setColour(const QColor& colour)
{
    setStoredProperty(TLObjProps::ColourProperty, colour);
}

void TLNode::postRenameUpdate()
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    // A node's body carries its name: renaming in place and F2 start there.
    setter->setProperty(TLObjProps::ComponentRoleProperty, int(TLObjProps::NameRole));
}
