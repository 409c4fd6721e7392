// The files that go into an archive (a workspace template), gathered and checked before anything is
// written: each must be a regular file (symbolic links are followed to one), and when asked, one this
// process can read. The checks open nothing but the files themselves.
#pragma once

#include "toolkit/ustringarray.h"

#include <QSet>
#include <QStringList>

class ZYVArchiveContents
{
public:
    ZYVArchiveContents();
    ~ZYVArchiveContents();

    // Adds the files that pass and lists the others in `missing` (appended, in the given order; each
    // once). checkReadable: a file must also open for reading. True when every file was added.
    bool addFiles(const vxk::UStringArray& files, vxk::UStringArray& missing, bool checkReadable);

    // The files added so far, as absolute paths, each once, in the order added.
    QStringList files() const { return files_; }

private:
    QStringList files_;
    QSet<QString> added_;
};
