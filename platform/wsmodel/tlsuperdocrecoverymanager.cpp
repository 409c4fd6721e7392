/*
 * Decides where a document's recovery file lies, what opening a workspace does with one that is
 * found, and when the kept file is written or dropped. save() takes the lock and sets path_; from
 * then on history signals pass through onHistoryChanged() to write() or removeFile(). path_ and
 * lock_ change together, and an empty path_ means that nothing is being kept. checkRecoveryFile()
 * does not need an active manager and leaves the file the user wants back in pending_, to be taken
 * once.
 */
#include "tlsuperdocrecoverymanager.h"

#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperation.h"
#include "tlsuperdocoperationstack.h"
#include "workspacesaver.h"
#include "zqwheader.h"

#include "toolkit/atomicfile.h"
#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

const QString TLSuperDocRecoveryManager::kTagRecoveryFor = QStringLiteral("RECOVERY_FOR");

namespace {
// Shared by all managers of the process. With the process id it names the files of unsaved
// workspaces: the second manager of process 4711 gets untitled-4711-2.zqw.recover.
QAtomicInt gRecoveryUntitledCounter;

bool recoveryFolderWritable(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

// A probe of another session's lock; a lock file that cannot be made at all counts as free.
bool recoveryLockHeldElsewhere(const QString& path)
{
    try {
        vxk::FileLock probe(path);
        if (probe.tryLock(0)) {
            probe.unlock();
            return false;
        }
        return true;
    } catch (const vxk::Throwable&) {
        return false;
    }
}
} // namespace

TLSuperDocRecoveryManager::TLSuperDocRecoveryManager(TLSuperDoc& superDoc)
    : superDoc_(superDoc),
      untitled_(gRecoveryUntitledCounter.fetchAndAddRelaxed(1) + 1)
{
    // Three signals lead to one slot, so a single edit may call it several times; the slot
    // compares states to drop the repeats.
    TLSuperDocOperationStack* stack = superDoc.getOperationStack();
    connect(stack, &TLSuperDocOperationStack::indexChanged, this, &TLSuperDocRecoveryManager::onHistoryChanged);
    connect(stack, &TLSuperDocOperationStack::modifiedChanged, this, &TLSuperDocRecoveryManager::onHistoryChanged);
    connect(stack, &TLSuperDocOperationStack::operationAdded, this, &TLSuperDocRecoveryManager::onHistoryChanged);
}

TLSuperDocRecoveryManager::~TLSuperDocRecoveryManager() = default;

// Creates the folder as a side effect and limits it to its owner, so the path can be used for a
// lock or a file straight away.
QString TLSuperDocRecoveryManager::fallbackPathFor(const QString& workspacePath) const
{
    const QString dir = vxk::zyvTempDir() + QStringLiteral("/recovery");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (workspacePath.isEmpty())
        return QStringLiteral("%1/untitled-%2-%3.zqw.recover")
            .arg(dir)
            .arg(QCoreApplication::applicationPid())
            .arg(untitled_);
    // The hash of the absolute path keeps workspaces of the same name in different folders apart;
    // the first 24 hex digits (96 bits) are used, and the file name follows them.
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(workspacePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QStringLiteral("%1/%2-%3.recover").arg(dir, QString::fromLatin1(key), QFileInfo(workspacePath).fileName());
}

QString TLSuperDocRecoveryManager::recoveryPathFor(const QString& workspacePath) const
{
    if (workspacePath.isEmpty())
        return fallbackPathFor(workspacePath);
    // For /w/plan.zqw in a writable folder the answer is /w/.plan.zqw.recover. The folder is
    // examined on each call, so the answer can change while a workspace is open.
    const QFileInfo info(workspacePath);
    if (recoveryFolderWritable(info.absolutePath()))
        return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recover"));
    return fallbackPathFor(workspacePath);
}

QString TLSuperDocRecoveryManager::takePendingRecoveryFile()
{
    QString pending = pending_;
    pending_.clear();
    return pending;
}

// Looks for a lock first, then for a file, and asks the user last. On return recoveryPath names
// the file that was found, or else the preferred place for a new one.
int TLSuperDocRecoveryManager::checkRecoveryFile(const QString& path, QString& recoveryPath)
{
    pending_.clear();
    recoveryPath = recoveryPathFor(path);
    // The recovery file may be beside the workspace or, when that folder was not writable, in the
    // temporary folder.
    QString found;
    for (const QString& candidate : {recoveryPath, fallbackPathFor(path)})
        if (!path.isEmpty() && QFileInfo(candidate).isFile()) {
            found = candidate;
            break;
        }
    if (!found.isEmpty())
        recoveryPath = found;
    TLSuperDocDelegate* delegate = superDoc_.delegate();
    const QString name = QFileInfo(path).fileName();

    // A lock on path_ is this manager's own and raises no question. Both answers leave the
    // recovery file alone, because the other session is still keeping it.
    if (!path.isEmpty() && recoveryLockHeldElsewhere(recoveryPath) && recoveryPath != path_) {
        const bool openAnyway = delegate
            && delegate->showQuestion(
                QStringLiteral("The workspace \"%1\" is open in another session. Open it anyway?").arg(name),
                QStringLiteral(
                    "Changes made here are not kept for recovery while the other session has the workspace open."));
        return openAnyway ? OpenElsewhere : Refused;
    }
    // An empty path never finds a file and gives OpenFile, as there is nothing on disk to read.
    if (found.isEmpty()) {
        if (!path.isEmpty() && !QFileInfo(path).isReadable())
            return Unreadable;
        return OpenFile;
    }
    // A recovery file that is not one, or that belongs to another workspace, is not offered.
    QFile file(found);
    bool usable = false;
    if (file.open(QIODevice::ReadOnly)) {
        // The header is looked for in the first 65536 bytes, so a large document is not read in
        // full just to learn its owner.
        const QByteArray head = file.read(1 << 16);
        try {
            const ZQWHeader header = ZQWHeader::read(head, found);
            const QString owner = header.value(kTagRecoveryFor);
            // A header without the owner tag is accepted; otherwise both paths are made absolute
            // before they are compared.
            usable = owner.isEmpty() || QFileInfo(owner).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
        } catch (const vxk::Throwable&) {
            usable = false;
        }
    }
    if (!usable) {
        if (delegate)
            delegate->logWarning(QStringLiteral("The recovery file %1 cannot be used and was removed.").arg(found));
        QFile::remove(found);
        return QFileInfo(path).isReadable() ? OpenFile : Unreadable;
    }
    // Without a delegate nobody can be asked, which counts as declining.
    const bool recover = delegate
        && delegate->showQuestion(
            QStringLiteral("Unsaved changes to \"%1\" were kept when a session ended unexpectedly. Recover them?")
                .arg(name),
            QStringLiteral("If you do not recover them, the workspace opens as it was last saved and the kept changes "
                           "are discarded."));
    if (recover) {
        // The file stays on disk, since the document has still to be read from it.
        pending_ = found;
        return Recover;
    }
    QFile::remove(found);
    return QFileInfo(path).isReadable() ? OpenFile : Unreadable;
}

void TLSuperDocRecoveryManager::save(const QString& recoveryPath)
{
    const QString target = recoveryPath.isEmpty() ? recoveryPathFor(superDoc_.pathName()) : recoveryPath;
    if (target != path_) {
        // The old file and lock go before the new lock is tried. If that fails, path_ stays empty
        // and the manager is inactive.
        unlink();
        auto lock = std::make_unique<vxk::FileLock>(target);
        bool locked = false;
        try {
            locked = lock->tryLock(0);
        } catch (const vxk::Throwable& e) {
            error_ = e.message();
        }
        if (!locked)
            return; // another session keeps this workspace's recovery file
        lock_ = std::move(lock);
        path_ = target;
    }
    if (superDoc_.operationStack().isModified())
        write();
}

void TLSuperDocRecoveryManager::unlink()
{
    if (path_.isEmpty())
        return;
    // removeFile() needs path_, so it runs before the clearing. The lock goes last, so that no
    // other session can take it while the old file is still there.
    removeFile();
    path_.clear();
    lock_.reset();
}

void TLSuperDocRecoveryManager::clear()
{
    // path_ and lock_ stay, so the manager remains active.
    removeFile();
}

bool TLSuperDocRecoveryManager::hasRecoveryFile() const
{
    return !path_.isEmpty() && QFileInfo(path_).isFile();
}

bool TLSuperDocRecoveryManager::checkWorkspaceIsOpenRemote(const QString& path) const
{
    const QString target = recoveryPathFor(path);
    // The file kept here is not remote, so its lock is not probed.
    if (target == path_)
        return false;
    return recoveryLockHeldElsewhere(target);
}

void TLSuperDocRecoveryManager::resetRecoveryTimer(bool writeNow)
{
    if (writeNow && isActive() && superDoc_.operationStack().isModified())
        write();
}

void TLSuperDocRecoveryManager::onHistoryChanged()
{
    // While an operation is still running the document may be half changed; nothing is written
    // until the depth is back at 0.
    if (!isActive() || superDoc_.operationDepth() > 0)
        return;
    const TLSuperDocOperationStack& stack = superDoc_.operationStack();
    const QList<qint64> state{stack.index(), stack.count(), stack.isModified(), qint64(superDoc_.changeCount())};
    if (state == written_)
        return;
    // Recorded before the file work, because removeFile() clears the record again.
    written_ = state;
    if (stack.isModified())
        write();
    else
        removeFile(); // back at the saved state: nothing to recover
}

void TLSuperDocRecoveryManager::write()
{
    QString error;
    const QByteArray text =
        WorkspaceSaver::workspaceText(&superDoc_, &error, {{kTagRecoveryFor, superDoc_.pathName()}});
    // An empty text is a failure of the writer, and the previous recovery file is left as it was.
    if (text.isEmpty()) {
        error_ = error;
        return;
    }
    QString failure = writeFile(text);
    // Beside the workspace it could not be written (a full disk, a file in the way): the temporary
    // folder, where opening the workspace looks too, keeps it instead.
    const QString workspace = superDoc_.pathName();
    if (!failure.isEmpty() && !workspace.isEmpty()) {
        const QString fallback = fallbackPathFor(workspace);
        // There is no second try when path_ is already the fallback. moveTo() changes path_, so
        // the next writeFile() goes to the new place.
        if (fallback != path_ && moveTo(fallback)) {
            const QString second = writeFile(text);
            failure = second.isEmpty() ? QString() : failure + QStringLiteral("; in ") + fallback + QStringLiteral(": ") + second;
        }
    }
    TLSuperDocDelegate* delegate = superDoc_.delegate();
    if (!failure.isEmpty()) {
        error_ = failure;
        if (delegate)
            delegate->logWarning(QStringLiteral("The recovery file %1 could not be written: %2").arg(path_, error_));
        if (delegate && !toldUser_) {
            toldUser_ = true;
            delegate->showWarning(
                QStringLiteral("Unsaved changes cannot be kept for recovery."),
                QStringLiteral("The recovery file could not be written: %1<br><br>Save the workspace to keep your "
                               "changes; if it cannot be saved either, free some space or save it to another place.")
                    .arg(error_),
                QString(), QStringLiteral("Recovery File"));
        }
        return;
    }
    toldUser_ = false;
    ++writes_;
    Q_EMIT recoveryFileWritten(path_);
}

QString TLSuperDocRecoveryManager::writeFile(const QByteArray& text) const
{
    // The file is born private (0600, whatever the umask) under a name of its own beside the target,
    // and only then takes the target's name: it is never readable by others, not even for a moment
    // or after a kill.
    QString failure;
    vxk::AtomicFile::writeFile(path_, text, &failure, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return failure;
}

bool TLSuperDocRecoveryManager::moveTo(const QString& target)
{
    // The new lock is taken before anything old is given up: on failure the manager still has its
    // former path, file and lock.
    auto lock = std::make_unique<vxk::FileLock>(target);
    try {
        if (!lock->tryLock(0))
            return false;
    } catch (const vxk::Throwable&) {
        return false;
    }
    // Must run while path_ still names the old file.
    removeFile();
    lock_ = std::move(lock);
    path_ = target;
    return true;
}

void TLSuperDocRecoveryManager::removeFile()
{
    // Forgetting the recorded state lets the next history signal write again even if the numbers
    // are the same.
    written_.clear();
    if (!path_.isEmpty() && QFileInfo::exists(path_))
        QFile::remove(path_);
}

#include "moc_tlsuperdocrecoverymanager.cpp"
