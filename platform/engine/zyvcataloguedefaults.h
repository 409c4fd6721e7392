// The default values of the catalogue's transformer parameters (its DEFAULT_VALUE lines), by transformer
// type and version, for the parameters a workspace does not store. Read from the bundled catalogue's
// transformer definitions when a type is first asked for.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

class ZYVCatalogueDefaults
{
public:
    // `folder`: the catalogue's folder of transformer definitions; the bundled one when empty.
    explicit ZYVCatalogueDefaults(QString folder = QString());

    // The default of a parameter of that version (the newest version at or below it; the newest when
    // `version` is below 1); nothing when the catalogue gives none.
    std::optional<QString> defaultValue(const QString& type, int version, const QString& parameter);

private:
    using Versions = QMap<int, QHash<QString, QString>>;
    const Versions& versionsOf(const QString& type);
    static Versions read(const QString& file, const QString& type);

    QString folder_;
    QHash<QString, Versions> types_;
};
