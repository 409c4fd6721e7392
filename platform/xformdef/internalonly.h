// Settings of a transformer version that only the suite's own definitions use: the products and
// licences it needs, a help topic, whether the gallery hides it, parameters kept for old
// workspaces, and the parameter alias table used when upgrading ("ALIAS choice%choice" entries).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui::xform::def {

struct InternalOnly
{
    QStringList requiredProducts;
    QStringList requiredLicenses;
    std::optional<QString> helpTopic;
    std::optional<bool> hiddenInGallery;
    QStringList obsoleteParameters;
    std::optional<QMap<QString, QStringList>> parameterAliases;

    // All six compared, an absent value counting as empty or false.
    bool isEquivalent(const InternalOnly& other) const;
    bool operator==(const InternalOnly&) const = default;
};

} // namespace ui::xform::def
