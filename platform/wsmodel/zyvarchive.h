// A zip archive (workspace templates): listing, reading one entry, extracting all of it into a
// folder, and writing a new archive. Extraction never writes outside its folder: an entry whose
// name is absolute or climbs out ("../x") makes the whole extraction fail before anything is
// written. Entry counts and sizes are bounded, and the bytes written are counted as they come,
// so an archive that lies about its sizes cannot fill the disk.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vxk {
class ZYVDirectory;
}

class ZYVArchive
{
public:
    struct Limits
    {
        int maxEntries = 10000;
        qint64 maxEntrySize = qint64(1) << 30;
        qint64 maxTotalSize = qint64(4) << 30;
    };
    // One entry of an archive to write: its name and either its bytes or the file holding them.
    struct Entry
    {
        QString name;
        QByteArray data;
        QString file;
    };

    explicit ZYVArchive(const QString& path);
    void setLimits(const Limits& limits) { limits_ = limits; }

    // The entry names; empty with errorString() when the archive cannot be read.
    QStringList entries();
    // An entry's bytes, at most `maxSize`; false when missing, larger or unreadable.
    bool read(const QString& entry, qint64 maxSize, QByteArray& data);
    // Reads the entries in the order given without holding them: `begin` is called with each name, then
    // `bytes` with its bytes in pieces as they are inflated. The sizes the archive declares are bounded
    // before anything is inflated (each by maxEntrySize, together by maxTotalSize), and an entry that
    // inflates to more than it declares is damaged. False with errorString() when an entry is missing,
    // too large or damaged.
    bool readEach(const QStringList& names, qint64 maxEntrySize, qint64 maxTotalSize,
                  const std::function<void(const QString& name)>& begin,
                  const std::function<void(const char* data, qint64 size)>& bytes);
    // Extracts every entry into the folder; answers the files written (empty on failure, when
    // the folder is left as it was: files it held are back, nothing new stays). The entries are
    // first written to a private folder inside it, then moved into place. A file of the same name
    // already in the folder makes the extraction fail unless replacing was allowed; nothing is
    // written through a symbolic link.
    QStringList extractAll(const vxk::ZYVDirectory& directory);
    // Whether extractAll may replace files already in the folder (asked of the user beforehand).
    void setReplaceExisting(bool replace) { replaceExisting_ = replace; }
    QString errorString() const { return error_; }

    // Writes a new archive at `path` (replacing it only when complete).
    static bool create(const QString& path, const QList<Entry>& entries, QString* error = nullptr);

private:
    QString path_;
    Limits limits_;
    QString error_;
    bool replaceExisting_ = false;
};
