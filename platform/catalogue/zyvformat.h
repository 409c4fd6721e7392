// A data format as seen by the writer side: makes attribute and feature-type names valid for the
// format (characters, letter case, length, uniqueness) and, while rename tracking is on, records
// every name it had to change so that the changes can be reported once the work is done.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

class ZYVFormat
{
public:
    // Writer format name -> (old name -> new name).
    using RenameMap = QMap<QString, QMap<QString, QString>>;

    explicit ZYVFormat(const QString& formatName);
    virtual ~ZYVFormat();

    virtual QString formatName() const;

    // The name made valid for the format and different from every name of `used` (for formats that
    // fold letter case, compared ignoring case).
    QString validateAttributeName(const QString& name, const QSet<QString>& used) const;
    QString validateFeatTypeName(const QString& name, const QSet<QString>& used) const;

    // Tracking nests: renames are collected from the outermost begin to its matching end.
    static void beginItemRenameTracking();
    static void endItemRenameTracking();
    static bool isItemRenameTracking();
    // The renames collected since tracking began; nothing when tracking is off or nothing was renamed.
    static std::optional<RenameMap> renamedAttributes();
    static std::optional<RenameMap> renamedFeatureTypes();

private:
    enum class Item { Attribute, FeatureType };
    QString validate(Item item, const QString& name, const QSet<QString>& used) const;

    QString formatName_;
};
