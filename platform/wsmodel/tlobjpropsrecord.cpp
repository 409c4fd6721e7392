#include "tlobjpropsrecord.h"

TLObjPropsRecord::TLObjPropsRecord(const TLObjPropsRecord& other) = default;

TLObjPropsRecord& TLObjPropsRecord::operator=(const TLObjPropsRecord& other)
{
    // A record assigned from another record takes the same fields as from any display record.
    if (this != &other)
        TLObjPropsRecord::operator=(static_cast<const TLObjProps&>(other));
    return *this;
}

TLObjProps& TLObjPropsRecord::operator=(const TLObjProps& other)
{
    // Copies the identity and geometry only, as every display record does.
    id_ = other.objectID();
    parentId_ = other.parentID();
    title_ = other.title();
    type_ = other.objectType();
    location_ = other.location();
    size_ = other.size();
    visible_ = other.isVisible();
    return *this;
}

void TLObjPropsRecord::clearData()
{
    id_ = 0;
    parentId_ = 0;
    title_.clear();
    location_ = QPointF();
    size_ = QSizeF(-1, -1);
    type_ = NoType;
}
