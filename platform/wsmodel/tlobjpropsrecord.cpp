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
    m_id = other.objectID();
    m_parentId = other.parentID();
    m_title = other.title();
    m_type = other.objectType();
    m_location = other.location();
    m_size = other.size();
    m_visible = other.isVisible();
    return *this;
}

void TLObjPropsRecord::clearData()
{
    m_id = 0;
    m_parentId = 0;
    m_title.clear();
    m_location = QPointF();
    m_size = QSizeF(-1, -1);
    m_type = NoType;
}
