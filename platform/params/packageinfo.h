// What the package library tells about one installed package: its identifier (two parts, "vendor" and
// "name", written "vendor.name"), version, title and contents by kind.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zyv::internal::_v0::pkg {

struct PackageInfo
{
    QString vendor;
    QString name;
    QString version;
    QString title;
    QStringList transformers;
    QStringList formats;
    QStringList webServices;
    QStringList pythonPackages;
    QStringList webFilesystems;

    // The identifier "vendor.name"; the prefix of the package's component names.
    QString packageName() const { return vendor.isEmpty() ? name : vendor + QLatin1Char('.') + name; }
};

} // namespace zyv::internal::_v0::pkg
