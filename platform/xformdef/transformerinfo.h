// What every version of a transformer definition shares: its name (package, ".", name), categories,
// historical names, keywords, the developer's comments, decoration and deprecation.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui::xform::def {

struct TransformerInfo
{
    QString name;
    QStringList categories;
    QStringList historicalNames;
    QStringList keywords;
    QStringList comments; // one entry a line
    std::optional<QString> decorationName;
    std::optional<bool> deprecated;
    // Keys of the "info" object in a definition file that this library does not know.
    QJsonObject unknownKeys;

    // The package part of the name (before the last "."), empty for a name without one.
    QString package() const;
    // The name without its package.
    QString baseName() const;
    bool isDeprecated() const { return deprecated.value_or(false); }

    bool operator==(const TransformerInfo&) const = default;
};

} // namespace ui::xform::def
