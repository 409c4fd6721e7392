// A feature type's schema as the editor builds it from a read schema: attribute names and their types
// (parallel lists, in order) and the non-GUI definition line that carries definition parameters.
#pragma once

#include <QList>
#include <QString>

class ZYVFeatureSchema
{
public:
    void add(const QString& name, const QString& type)
    {
        names_.append(name);
        types_.append(type);
    }
    void setNonGuiDefline(const QString& line) { defline_ = line; }
    QString getNonGuiDefline() const { return defline_; }
    int count() const { return int(names_.size()); }
    const QString& getName(int i) const { return names_.at(i); }
    QString& getType(int i)
    {
        types_.detach();
        return types_[i];
    }
    const QList<QString>& names() const { return names_; }
    const QList<QString>& types() const { return types_; }

private:
    QList<QString> names_;
    QList<QString> types_;
    QString defline_;
};
