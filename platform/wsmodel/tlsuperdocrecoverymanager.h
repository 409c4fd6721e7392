// Keeps a recovery file for the open workspace, so that edits survive a crash: after every
// operation that leaves the document different from its saved state the whole document is written
// (atomically) to a hidden file beside the workspace (".<name>.recover"), or to the product's
// temporary folder when that folder cannot be written or the workspace was never saved. A clean
// close removes it. The file is locked while a session keeps it, which is how another session
// learns that the workspace is open elsewhere.
//
// checkRecoveryFile answers what opening a workspace should do:
//   0 OpenFile       open the file (no recovery file, or the user let it go),
//   1 Recover        read the document from the recovery file instead (the loader pass is skipped
//                    and TLSuperDoc::openDocument reads it),
//   2 OpenElsewhere  the workspace is open in another session and the user opens it anyway: the
//                    loader's pass is the whole open and no recovery file is kept for it here,
//   3 Refused        the workspace is open in another session and the user does not open it,
//   4 Unreadable     neither the workspace nor a recovery file of it can be read.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class TLSuperDoc;

namespace vxk {
class FileLock;
}

class TLSuperDocRecoveryManager : public QObject
{
    Q_OBJECT
public:
    enum Outcome : int { OpenFile = 0, Recover = 1, OpenElsewhere = 2, Refused = 3, Unreadable = 4 };
    static const QString kTagRecoveryFor; // header tag naming the workspace a recovery file belongs to

    explicit TLSuperDocRecoveryManager(TLSuperDoc& superDoc);
    ~TLSuperDocRecoveryManager() override;

    // Where the recovery file of a workspace lives (an unsaved workspace: empty path).
    QString recoveryPathFor(const QString& workspacePath) const;

    int checkRecoveryFile(const QString& path, QString& recoveryPath);
    // Whether checkRecoveryFile chose to recover, and from which file.
    bool isRecoveryPending() const { return !pending_.isEmpty(); }
    QString pendingRecoveryFile() const { return pending_; }
    QString takePendingRecoveryFile();

    // Starts keeping the recovery file at `recoveryPath` (empty: the one of the document's path)
    // and writes it now when the document has unsaved changes.
    void save(const QString& recoveryPath);
    // Removes the recovery file and stops keeping it.
    void unlink();
    // Removes the recovery file (the document was saved); the next change writes it again.
    void clear();
    // Whether another session keeps the recovery file of the workspace at `path`.
    bool checkWorkspaceIsOpenRemote(const QString& path) const;
    // Writes the recovery file now when `writeNow` is set and there are unsaved changes.
    void resetRecoveryTimer(bool writeNow);

    bool isActive() const { return !path_.isEmpty(); }
    QString recoveryPath() const { return path_; }
    bool hasRecoveryFile() const;
    int writeCount() const { return writes_; }
    QString lastError() const { return error_; }

Q_SIGNALS:
    void recoveryFileWritten(const QString& path);

private:
    void onHistoryChanged();
    void write();
    // Writes the text to path_ atomically; the failure's reason, empty on success.
    QString writeFile(const QByteArray& text) const;
    // Keeps the recovery file at `target` from now on (its lock taken, the old file removed); false
    // when another session holds it.
    bool moveTo(const QString& target);
    void removeFile();
    QString fallbackPathFor(const QString& workspacePath) const;

    TLSuperDoc& superDoc_;
    QString path_;
    QString pending_;
    std::unique_ptr<vxk::FileLock> lock_;
    int writes_ = 0;
    // The history's state when the file was last brought up to date (index, size, modified,
    // recorded changes): one operation makes several history signals but one write.
    QList<qint64> written_;
    int untitled_;
    QString error_;
    // The user was told that changes cannot be kept; told again only after a write worked meanwhile.
    bool toldUser_ = false;
};
