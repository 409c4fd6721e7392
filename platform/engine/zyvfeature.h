// One feature as the engine passes it along links: its feature type, attributes in their order (names
// and text values) and its geometry as well-known text (empty for none). Copies share their storage.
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

    qsizetype indexOf(const QString& name) const { return names.indexOf(name); }
    bool has(const QString& name) const { return names.contains(name); }
    QString value(const QString& name) const
    {
        const qsizetype i = names.indexOf(name);
        return i < 0 ? QString() : values.at(i);
    }
    void set(const QString& name, const QString& value)
    {
        const qsizetype i = names.indexOf(name);
        if (i < 0) {
            names.append(name);
            values.append(value);
        } else {
            values[i] = value;
        }
    }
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
