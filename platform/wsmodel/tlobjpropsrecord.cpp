#include "tlobjpropsrecord.h"

TLObjPropsRecord::TLObjPropsRecord(const TLObjPropsRecord& other) = default;

TLObjPropsRecord& TLObjPropsRecord::operator=(const TLObjPropsRecord& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_parentId = other.m_parentId;
    m_title = other.m_title;
    m_name = other.m_name;
    m_description = other.m_description;
    m_toolTip = other.m_toolTip;
    m_statusTip = other.m_statusTip;
    m_type = other.m_type;
    m_location = other.m_location;
    m_size = other.m_size;
    m_z = other.m_z;
    m_visible = other.m_visible;
    m_missing = other.m_missing;
    m_image = other.m_image;
    m_objectName = other.m_objectName;
    m_persistentId = other.m_persistentId;
    m_properties = other.m_properties;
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
