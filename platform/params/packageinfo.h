// What the package library tells about one installed package: its identifier (two parts, "vendor" and
// "name", written "vendor.name"), version, title and contents by kind.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVersionNumber>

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

    // Greater than 0 when version a is newer than b, 0 when equal, less than 0 when older ("1.10" is
    // newer than "1.9").
    static int compareVersions(const QString& a, const QString& b)
    {
        return QVersionNumber::compare(QVersionNumber::fromString(a), QVersionNumber::fromString(b));
    }
};

} // namespace zyv::internal::_v0::pkg
