// What a run leaves in the temporary folders when its process is killed: the local sockets of the run
// channels (control, feature counts, log lines) in the system's temporary folder, the engine's run
// folders in the product's, and the partly downloaded files in the product's download folders. Their names carry the process that made them (ownedName), so that the next
// start removes those of processes that have ended, and never those of a session still running.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vxk {

class RunLeftovers
{
public:
    // Prefixes of the suite's run sockets and run folders.
    static const QStringList& socketPrefixes();
    static const QStringList& folderPrefixes();
    // The prefix of a file being downloaded (into a tl_fetch_ folder of the product's temporary folder).
    static QString partPrefix() { return QStringLiteral("zyv-part-"); }
    static QString downloadFolderPrefix() { return QStringLiteral("tl_fetch_"); }

    // The start of a name that belongs to this process: prefix, the process id, '-'.
    static QString ownedName(const QString& prefix);

    // Removes in folder the entries of this user named prefix<pid>-… whose process has ended (no such
    // process, or one of another user). Answers how many were removed.
    static int removeEnded(const QString& folder, const QStringList& prefixes);

    // At a program's start: the run sockets in the system's temporary folder, the run folders in the
    // product's, the unlocked folders of the separate-engine runs' store, and the partly downloaded files
    // of ended programs in the download folders.
    static int removeEndedRuns();
};

} // namespace vxk
