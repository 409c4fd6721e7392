// Reads the header of workspace (.zqw) and transformer definition (.zqx) files without loading
// them, and lists the versions a definition file holds with their content signatures (two files
// hold the same version exactly when the signatures of that version number are equal).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class IZQWComponentReader
{
public:
    // One version of a definition file.
    struct VersionInfo
    {
        int version = 0;
        QString guid; // the definition's identifier
        QString signature; // the content signature
        bool operator==(const VersionInfo&) const = default;
    };

    static constexpr const char* kWorkspaceMagic = "ZQW0001";

    virtual ~IZQWComponentReader();

    // A reader for the file; it reads nothing until read() is called.
    static std::unique_ptr<IZQWComponentReader> create(const QString& path);

    // Reads the header tags of a workspace or definition file. False, with the problems appended to
    // errors, when the file cannot be read or is neither kind.
    virtual bool read(const QString& path, QStringList& errors);
    // A header tag's value (decoded), or defaultValue when the file has no such tag.
    virtual QString headerTag(const QString& tag, const QString& defaultValue = QString()) const;

    // The versions of a definition file, in file order; the name written in the file goes to
    // nameInFile. A file that is not a readable definition gives no versions and an empty name.
    static QList<VersionInfo> getVersions(const QString& path, QString& nameInFile);
    // Whether the file is a workspace: its first line is exactly the workspace magic line.
    static bool isValidZQWFile(const QString& path);
    // Whether the file holds a workspace in its JSON form.
    static bool isValidJSONWorkspace(const QString& path);

protected:
    explicit IZQWComponentReader(const QString& path);

private:
    QString path_;
    QHash<QString, QString> header_;
};
