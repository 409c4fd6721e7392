// A set of temporary files and folders that belong together and go away together.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vxk {

// Makes temporary files and folders in its base directory: the product's temporary folder, or the
// folder called name inside it. With removeOnDestruction, everything made through the store is removed
// when the store is destroyed; with removeBaseDirectory, the base directory is removed too when the
// store created it and it is empty by then.
class TemporaryFileStore
{
public:
    explicit TemporaryFileStore(const QString& name = QString(), bool removeOnDestruction = true,
                                bool removeBaseDirectory = true);
    ~TemporaryFileStore();
    TemporaryFileStore(const TemporaryFileStore&) = delete;
    TemporaryFileStore& operator=(const TemporaryFileStore&) = delete;

    const QString& baseDirectory() const noexcept { return base_; }

    // A new empty file (mode 0600) named from pattern and suffix as vxk::tempFile does.
    QString makeTempFile(const QString& pattern = QString(), const QString& suffix = QString());
    // A new folder (mode 0700) named prefix followed by random characters.
    QString makeTempDir(const QString& prefix = QString());

    // The files and folders made so far that still belong to the store.
    const QStringList& entries() const noexcept { return entries_; }
    // Removes everything made so far, now.
    void removeAll();

private:
    QString base_;
    QStringList entries_;
    bool removeOnDestruction_;
    bool removeBaseDirectory_;
    bool ownBase_ = false; // a folder of its own inside the product's temporary folder
};

} // namespace vxk
