// Installs and removes Pellox packages. A package comes as a .zpkg archive (docs/formats/package-archive.md)
// from the local package store (<cache>/pellox/packages/<identifier>-<version>.zpkg): its manifest's SHA-256
// of the contents is checked before anything is written, and it is extracted only inside its own folder
// under the first package folder (entries that would leave it refuse the whole archive). Removal deletes
// only a package folder whose manifest names the package. Both reload the package manager on success.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class QWidget;

class QZYVPackageInstaller
{
public:
    // The store file of a package version; empty when the identifier or version is not a plain name.
    static QString storeFile(const QString& packageId, const QString& version);
    // Installs an archive; false with the reason in error (nothing installed).
    static bool install(const QString& archivePath, const QString& expectedId, const QString& expectedVersion,
                        QString& error);
    // Before a package file the user gave (opened, dropped, named on the command line) is installed: when it
    // claims a package that is installed already, asks whether to replace it, saying when the file's version
    // is the same or older than the installed one (default No for an older one). True to go on, with the
    // archive's identifier and version (to be installed as exactly those); false when the user keeps the
    // installed package, or when the file holds no package (error then says why). parent owns the question.
    static bool confirmReplacing(const QString& archivePath, QWidget* parent, QString& id, QString& version,
                                 QString& error);
    // Removes an installed package; false with the reason in error. The parent is the owner of any message.
    static bool uninstall(const QString& packageId, QWidget* parent, QString* error = nullptr);
    // The hash the manifest must carry: SHA-256 over each content entry, in name order, of its name, a NUL
    // byte and its bytes (hexadecimal, lower case).
    static QString contentHash(const QList<std::pair<QString, QByteArray>>& entries);
    static bool isPlainName(const QString& text);
};
