// One feature as the engine passes it along links: its feature type, attributes in their order (names,
// shared by the features of a stream and indexed when there are many, and text values in one block), its
// geometry as well-known text (ASCII bytes, empty for none) and the coordinate system that geometry is in
// (empty when unknown). Copies share their storage.
#pragma once

#include "engine/zyvattributenames.h"
#include "engine/zyvattributevalues.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct ZYVFeature
{
    QString featureType;
    ZYVAttributeNames names;
    ZYVAttributeValues values;
    QByteArray geometry;
    QString coordinateSystem;

    qsizetype indexOf(const QString& name) const { return names.indexOf(name); }
    bool has(const QString& name) const { return names.indexOf(name) >= 0; }
    QString value(const QString& name) const
    {
        const qsizetype i = names.indexOf(name);
        return i < 0 ? QString() : values.string(i);
    }
    // The value without a copy, empty when missing; valid until the feature changes.
    QStringView view(const QString& name) const
    {
        const qsizetype i = names.indexOf(name);
        return i < 0 ? QStringView() : values.at(i);
    }
    void set(const QString& name, QStringView value)
    {
        const qsizetype i = names.indexOf(name);
        if (i < 0) {
            addName(name);
            values.append(value);
        } else {
            values.replace(i, value);
        }
    }
    // Appends a name. Features of one stream mostly share their list of names; adding the same name
    // to the same shared list gives them one shared result again instead of a copy each.
    void addName(const QString& name);
    void remove(const QString& name)
    {
        const qsizetype i = names.indexOf(name);
        if (i >= 0) {
            names.removeAt(i);
            values.removeAt(i);
        }
    }
    void rename(const QString& from, const QString& to)
    {
        const qsizetype i = names.indexOf(from);
        if (i < 0 || from == to)
            return;
        remove(to);
        names.replace(names.indexOf(from), to);
    }
    // The approximate memory the feature holds, for the engine's accounting of what nodes keep.
    qsizetype bytes() const;
};

using ZYVFeatureList = QList<ZYVFeature>;
