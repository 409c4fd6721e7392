// The installed packages (read side): each package folder under the package folders holds the package's
// manifest, package.json (docs/formats/package-manifest.md). Newer versions come from the package
// documents of the downloaded Pellox catalogue. A malformed manifest, or one over 16 MiB, is left out
// with one log line. Process-wide; GUI thread only.
#pragma once

#include "params/packageinfo.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <optional>

class QZYVPackageManager : public QObject
{
    Q_OBJECT

public:
    // Kinds of package resources.
    enum PackageResource : int { TransformerResource = 0, FormatResource = 1 };

    static QZYVPackageManager* instance();

    // Folders that hold one folder per installed package; default: <user data folder>/zyv/Packages.
    // Setting them reads the packages again.
    void setPackageFolders(const QStringList& folders);
    QStringList packageFolders() const;
    // Reads every manifest again and emits packagesChanged.
    void reloadPackages();

    // Identifiers ("vendor.name") of the installed packages, sorted.
    QStringList installedPackages() const;
    bool isInstalled(const QString& packageId) const;
    // Whether the package is installed, in exactly `version` when one is given.
    bool packageExists(const QString& packageId, const QString& version) const;
    // Whether the named transformer (kind 0) or format (kind 1) comes from an installed package.
    bool isPackageResource(const QString& name, int kind) const;
    bool isPackageTransformer(const QString& name) const { return isPackageResource(name, TransformerResource); }
    // The package that delivers the resource; empty when none does.
    zyv::internal::_v0::pkg::PackageInfo packageInfo(const QString& name, int kind) const;
    // The markdown help the package gives for the resource; empty when none. language is not used yet.
    QString markDownHelpText(const QString& name, int kind, const QString& language) const;
    // The package's own markdown help: help.md in its folder. Empty (and logged) when the package is not
    // installed, has no such file, or the file is over 1 MiB.
    QString markDownHelpText(const QString& packageId) const;
    // The address of the package's help page in the catalogue (its newest entry that names one); empty
    // without a catalogue or when no entry names one. language is not used yet.
    QString remoteHelpUrl(const QString& packageId, const QString& language) const;

    // The record of an installed package; none when it is not installed.
    std::optional<zyv::internal::_v0::pkg::PackageInfo> installedPackage(const QString& packageId) const;
    // The installed version; empty when not installed.
    QString installedVersion(const QString& packageId) const;
    // Whether the installed version is unsupported from this build on.
    bool incompatibleInstalled(const QString& packageId) const;
    // The build from which the installed version is unsupported; 0 when it names none.
    int incompatibleFromBuild(const QString& packageId) const;
    // Whether the catalogue offers a newer version that this build supports.
    bool updateAvailable(const QString& packageId) const;
    // The newest version that this build supports: from the catalogue, or the installed one.
    QString currentVersion(const QString& packageId) const;

Q_SIGNALS:
    void packagesChanged();

private:
    QZYVPackageManager();
    struct Installed
    {
        zyv::internal::_v0::pkg::PackageInfo info;
        QString folder;
        int unsupportedFromBuild = 0;
        QHash<QString, QString> help;
    };
    void ensureLoaded() const;
    const Installed* owner(const QString& name, int kind) const;

    QStringList folders_;
    mutable bool loaded_ = false;
    mutable QHash<QString, Installed> packages_;
};
