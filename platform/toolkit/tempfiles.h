// The product's temporary folder and the making of uniquely named temporary files and folders in it.
// Files are created with mode 0600 and folders with mode 0700, never over an existing entry.
#pragma once

#include <QtCore/QString>

namespace vxk {

// The product's temporary folder, created on first use: the folder set by setZyvTempDir, else the
// folder named by ZYV_TEMP, else a folder of this user's own under the system temporary folder.
QString zyvTempDir();

// Makes path (or path/subfolder when subfolder is not empty) the product's temporary folder, creating
// it when needed. Answers false, leaving the temporary folder as it was, when it cannot be used.
bool setZyvTempDir(const QString& path, const QString& subfolder = QString());

// Creates a new empty file in directory (the product's temporary folder when empty) named from pattern,
// whose trailing X characters are replaced by random letters and digits (at least six; missing ones are
// added), followed by suffix. Answers its path; throws IOError when no file can be made and
// InvalidArgument for a pattern or suffix holding a separator.
QString tempFile(const QString& directory, const QString& pattern = QString(), const QString& suffix = QString());

// Creates a new folder in base (the product's temporary folder when empty) named from pattern as for
// tempFile. Answers its path; throws as tempFile does.
QString tempDir(const QString& base, const QString& pattern = QString());

// The engine's cache folder, created on first use: ZYV_CACHE_DIR when set, else "zyv" in the user's
// cache folder.
QString zyvCacheDir();

// Removes the subfolders of directory that carry a lock file (FileLock::lockfilePath) nobody holds any
// more, together with that lock file; folders whose lock is held, and folders without a lock file, stay.
// Lock files of folders that no longer exist are removed once nobody holds them. Answers how many folders
// were removed.
int purgeLockedSubdirectories(const QString& directory);

} // namespace vxk
