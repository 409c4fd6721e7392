/*
 * Checks each listed file and goes on after a failure, so that one call reports all the unusable
 * ones. Sets beside the ordered lists answer whether a path is already there.
 */
#include "util/zyvarchivecontents.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

ZYVArchiveContents::ZYVArchiveContents() = default;

ZYVArchiveContents::~ZYVArchiveContents() = default;

bool ZYVArchiveContents::addFiles(const vxk::UStringArray& files, vxk::UStringArray& missing, bool checkReadable)
{
    // Seeded with the caller's list, so that a path reported by an earlier call is not appended
    // again.
    QSet<QString> listedMissing;
    for (const vxk::UString& missingFile : missing)
        listedMissing.insert(missingFile.toQString());
    bool all = true;
    for (const vxk::UString& item : files) {
        const QString path = item.toQString();
        const QFileInfo info(path);
        bool usable = !path.isEmpty() && info.isFile();
        if (usable && checkReadable) {
            QFile file(info.absoluteFilePath());
            usable = file.open(QIODevice::ReadOnly);
        }
        if (!usable) {
            all = false;
            if (!listedMissing.contains(path)) {
                listedMissing.insert(path);
                missing.append(item);
            }
            continue;
        }
        const QString absolute = info.absoluteFilePath();
        // Compared as an absolute path, so a relative and an absolute spelling of one file are
        // added once. A duplicate does not make the result false.
        if (!added_.contains(absolute)) {
            added_.insert(absolute);
            files_.append(absolute);
        }
    }
    return all;
}
