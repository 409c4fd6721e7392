// What a format's definition says to a writer of it: its information entries (those of the format
// catalogue's formatInfo), the attributes the format itself defines (the "FORMAT_ATTRIBUTES" entry,
// names separated by commas), whether a feature type may hold several geometry types
// ("MULTI_GEOMETRY_TYPES" YES) and its single entries. An unknown format has none of them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace ui::core {

class FormatMetafile
{
public:
    // The metafile of a format; `extraLines` are further definition lines of the writer (kept, not read).
    static std::shared_ptr<const FormatMetafile> instance(const QString& format, const QStringList& extraLines);

    const QString& format() const { return format_; }
    const QHash<QString, QString>& formatMetafileInfo() const { return info_; }
    // The attributes the format defines; `includeHidden` also those it never shows (none are marked so).
    QStringList formatAttributes(bool includeHidden) const;
    bool featureTypeAllowsMultiGeom() const;
    QString formatParameter(const QString& name) const { return info_.value(name); }

private:
    FormatMetafile(const QString& format, const QStringList& extraLines);

    QString format_;
    QHash<QString, QString> info_;
    QStringList extraLines_;
};

} // namespace ui::core
