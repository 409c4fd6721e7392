// One feature as the engine passes it along links: its feature type, attributes in their order (names
// and text values), its geometry as well-known text (empty for none) and the coordinate system that
// geometry is in (empty when unknown). Copies share their storage.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct ZYVFeature
{
    QString featureType;
    QStringList names;
    QStringList values;
    QString geometry;
    QString coordinateSystem;

    qsizetype indexOf(const QString& name) const { return names.indexOf(name); }
    bool has(const QString& name) const { return names.contains(name); }
    QString value(QStringView name) const
    {
        const qsizetype i = names.indexOf(name);
        return i < 0 ? QString() : values.at(i);
    }
    void set(const QString& name, const QString& value)
    {
        const qsizetype i = names.indexOf(name);
        if (i < 0) {
            addName(name);
            // A copy's values are made its own once, with room for the next few attributes.
            if (!values.isDetached())
                values.reserve(values.size() + 4);
            values.append(value);
        } else {
            values[i] = value;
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
        names[names.indexOf(from)] = to;
    }
};

using ZYVFeatureList = QList<ZYVFeature>;
