// A plain display record of one object: what the model's objects report through the setter and
// what views read through TLObjProps. Used where no view supplies its own record (worker threads,
// exporters, tests).
#pragma once

#include "tlobjpropssetter.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <utility>

class TLObjPropsRecord : public TLObjProps, public TLObjPropsSetter
{
public:
    TLObjPropsRecord() = default;
    TLObjPropsRecord(const TLObjPropsRecord& other);
    TLObjPropsRecord& operator=(const TLObjPropsRecord& other);

    // TLObjProps
    TLObjProps& operator=(const TLObjProps& other) override;
    TLObjectID objectID() const override { return id_; }
    TLObjectID parentID() const override { return parentId_; }
    ObjectType objectType() const override { return type_; }
    QPointF location() const override { return location_; }
    QSizeF size() const override { return size_; }
    double zValue() const override { return z_; }
    QString name() const override { return name_; }
    QString title() const override { return title_; }
    QString description() const override { return description_; }
    QString toolTip() const override { return toolTip_; }
    QString statusTip() const override { return statusTip_; }
    QString objectName() const override { return objectName_.isEmpty() ? name_ : objectName_; }
    PersistentID persistentID() const override { return persistentId_; }
    bool isVisible() const override { return visible_; }
    bool isMissing() const override { return missing_; }
    QString image() const override { return image_; }
    QVariant property(Property id) const override;
    bool hasProperty(Property id) const override;

    // TLObjPropsSetter
    void clearData() override;
    void setObjectID(TLObjectID id) override { id_ = id; }
    void setParentID(TLObjectID id) override { parentId_ = id; }
    void setObjectType(ObjectType type) override { type_ = type; }
    void setLocation(const QPointF& location) override { location_ = location; }
    void setSize(const QSizeF& size) override { size_ = size; }
    void setZValue(double z) override { z_ = z; }
    void setName(const QString& name) override { name_ = name; }
    void setTitle(const QString& title) override { title_ = title; }
    void setDescription(const QString& description) override { description_ = description; }
    void setToolTip(const QString& tip) override { toolTip_ = tip; }
    void setStatusTip(const QString& tip) override { statusTip_ = tip; }
    void setVisible(bool visible) override { visible_ = visible; }
    void setMissing(bool missing) override { missing_ = missing; }
    void setImage(const QString& image) override { image_ = image; }
    void setProperty(Property id, const QVariant& value) override;
    void clearProperty(Property id) override;
    void setObjectName(const QString& name) override { objectName_ = name; }
    void setPersistentID(const PersistentID& id) override { persistentId_ = id; }

    // The properties set, as a table made when asked.
    QHash<Property, QVariant> properties() const;

private:
    TLObjectID id_ = 0;
    TLObjectID parentId_ = 0;
    QString title_;
    QString name_;
    QString description_;
    QString toolTip_;
    QString statusTip_;
    ObjectType type_ = NoType;
    QPointF location_;
    QSizeF size_{-1, -1};
    double z_ = 0;
    bool visible_ = true;
    bool missing_ = false;
    QString image_;
    QString objectName_;
    PersistentID persistentId_;
    // A record holds a few dozen properties at most and a canvas holds tens of thousands of records:
    // a short list searched in order takes a fraction of a hash table's room and time.
    QList<std::pair<Property, QVariant>> properties_;
};
