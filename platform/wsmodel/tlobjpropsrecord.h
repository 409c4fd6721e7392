// The display record of one object: the model fills it through TLObjPropsSetter and views read it
// through TLObjProps (a canvas item and every reader of the canvas selection, worker threads,
// exporters, tests). It owns all its values.
// Clearing resets only the identity and geometry, and assigning from another record copies only
// those, so that a record can be refilled without losing what the item keeps in it.
//
// A canvas holds one record per shown object, tens of thousands of them, and most hold the same
// properties as many others (every port of a kind, every attribute row). So the record keeps its
// identity, geometry and the texts nearly every object has in its own fields, and its properties
// with the rarer texts in one implicitly shared list that shareValues() swaps for an equal list
// another record already holds. Writing to a shared list copies it first, as any Qt container does.
#pragma once

#include "tlobjprops.h"
#include "tlobjpropssetter.h"

#include <QHash>

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <utility>

class TLObjPropsRecord : public TLObjProps, public TLObjPropsSetter
{
public:
    TLObjPropsRecord() = default;
    TLObjPropsRecord(const TLObjPropsRecord& other) = default;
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
    QString description() const override { return text(DescriptionKey); }
    QString toolTip() const override { return text(ToolTipKey); }
    QString statusTip() const override { return text(StatusTipKey); }
    QString objectName() const override;
    PersistentID persistentID() const override { return persistentId_; }
    bool isVisible() const override { return visible_; }
    bool isMissing() const override { return missing_; }
    QString image() const override { return text(ImageKey); }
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
    void setDescription(const QString& description) override { setText(DescriptionKey, description); }
    void setToolTip(const QString& tip) override { setText(ToolTipKey, tip); }
    void setStatusTip(const QString& tip) override { setText(StatusTipKey, tip); }
    void setVisible(bool visible) override { visible_ = visible; }
    void setMissing(bool missing) override { missing_ = missing; }
    void setImage(const QString& image) override { setText(ImageKey, image); }
    void setProperty(Property id, const QVariant& value) override;
    void clearProperty(Property id) override;
    void setObjectName(const QString& name) override { setText(ObjectNameKey, name); }
    void setPersistentID(const PersistentID& id) override { persistentId_ = id; }

    // Takes the list of properties and rarer texts of an earlier record holding the same ones, or
    // offers this record's own to later records (records of the calling thread only). Called after
    // a fill; the values read stay the same.
    void shareValues();
    // Whether this record's values are the same list as other's (not merely equal).
    bool sharesValuesWith(const TLObjPropsRecord& other) const { return values_.isSharedWith(other.values_); }
    // The properties set, as a table made when asked.
    QHash<Property, QVariant> properties() const;

    // Whether this record reads the same as other throughout: identity, geometry, texts, properties.
    bool readsSameAs(const TLObjPropsRecord& other) const;

private:
    // The rarer texts sit in the values list under keys below every property id.
    enum TextKey : int { DescriptionKey = -5, ToolTipKey, StatusTipKey, ImageKey, ObjectNameKey };
    using Value = std::pair<int, QVariant>;

    QString text(TextKey key) const;
    void setText(TextKey key, const QString& text);
    const QVariant* find(int key) const;
    void setValue(int key, const QVariant& value);

    TLObjectID id_ = 0;
    TLObjectID parentId_ = 0;
    QPointF location_;
    QSizeF size_{-1, -1};
    double z_ = 0;
    QString title_;
    QString name_;
    PersistentID persistentId_;
    ObjectType type_ = NoType;
    bool visible_ = true;
    bool missing_ = false;
    // values_ is a fill buffer with room to spare, given back when the record shares.
    bool inFillBuffer_ = false;
    // values_ is a list of the pool: untouched since the last share.
    bool pooled_ = false;
    QList<Value> values_;
};
