// A plain display record of one object: what the model's objects report through the setter and
// what views read through TLObjProps. Used where no view supplies its own record (worker threads,
// exporters, tests).
#pragma once

#include "tlobjpropssetter.h"

class TLObjPropsRecord : public TLObjProps, public TLObjPropsSetter
{
public:
    TLObjPropsRecord() = default;
    TLObjPropsRecord(const TLObjPropsRecord& other);
    TLObjPropsRecord& operator=(const TLObjPropsRecord& other);

    // TLObjProps
    TLObjProps& operator=(const TLObjProps& other) override;
    TLObjectID objectID() const override { return m_id; }
    TLObjectID parentID() const override { return m_parentId; }
    ObjectType objectType() const override { return m_type; }
    QPointF location() const override { return m_location; }
    QSizeF size() const override { return m_size; }
    double zValue() const override { return m_z; }
    QString name() const override { return m_name; }
    QString title() const override { return m_title; }
    QString description() const override { return m_description; }
    QString toolTip() const override { return m_toolTip; }
    QString statusTip() const override { return m_statusTip; }
    QString objectName() const override { return m_objectName.isEmpty() ? m_name : m_objectName; }
    PersistentID persistentID() const override { return m_persistentId; }
    bool isVisible() const override { return m_visible; }
    bool isMissing() const override { return m_missing; }
    QString image() const override { return m_image; }
    QVariant property(Property id) const override { return m_properties.value(id); }
    bool hasProperty(Property id) const override { return m_properties.contains(id); }

    // TLObjPropsSetter
    void clearData() override;
    void setObjectID(TLObjectID id) override { m_id = id; }
    void setParentID(TLObjectID id) override { m_parentId = id; }
    void setObjectType(ObjectType type) override { m_type = type; }
    void setLocation(const QPointF& location) override { m_location = location; }
    void setSize(const QSizeF& size) override { m_size = size; }
    void setZValue(double z) override { m_z = z; }
    void setName(const QString& name) override { m_name = name; }
    void setTitle(const QString& title) override { m_title = title; }
    void setDescription(const QString& description) override { m_description = description; }
    void setToolTip(const QString& tip) override { m_toolTip = tip; }
    void setStatusTip(const QString& tip) override { m_statusTip = tip; }
    void setVisible(bool visible) override { m_visible = visible; }
    void setMissing(bool missing) override { m_missing = missing; }
    void setImage(const QString& image) override { m_image = image; }
    void setProperty(Property id, const QVariant& value) override { m_properties.insert(id, value); }
    void clearProperty(Property id) override { m_properties.remove(id); }
    void setObjectName(const QString& name) override { m_objectName = name; }
    void setPersistentID(const PersistentID& id) override { m_persistentId = id; }

    const QHash<Property, QVariant>& properties() const { return m_properties; }

private:
    TLObjectID m_id = 0;
    TLObjectID m_parentId = 0;
    QString m_title;
    QString m_name;
    QString m_description;
    QString m_toolTip;
    QString m_statusTip;
    ObjectType m_type = NoType;
    QPointF m_location;
    QSizeF m_size{-1, -1};
    double m_z = 0;
    bool m_visible = true;
    bool m_missing = false;
    QString m_image;
    QString m_objectName;
    PersistentID m_persistentId;
    QHash<Property, QVariant> m_properties;
};
