#include "tlsuperdocrecoverymanager.h"

#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperation.h"
#include "tlsuperdocoperationstack.h"
#include "workspacesaver.h"
#include "zqwheader.h"

#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

const QString TLSuperDocRecoveryManager::kTagRecoveryFor = QStringLiteral("RECOVERY_FOR");

namespace {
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
    : m_superDoc(superDoc), m_untitled(gRecoveryUntitledCounter.fetchAndAddRelaxed(1) + 1)
{
    TLSuperDocOperationStack* stack = superDoc.getOperationStack();
    connect(stack, &TLSuperDocOperationStack::indexChanged, this, &TLSuperDocRecoveryManager::onHistoryChanged);
    connect(stack, &TLSuperDocOperationStack::modifiedChanged, this, &TLSuperDocRecoveryManager::onHistoryChanged);
    connect(stack, &TLSuperDocOperationStack::operationAdded, this, &TLSuperDocRecoveryManager::onHistoryChanged);
}

TLSuperDocRecoveryManager::~TLSuperDocRecoveryManager() = default;

QString TLSuperDocRecoveryManager::fallbackPathFor(const QString& workspacePath) const
{
    const QString dir = vxk::zyvTempDir() + QStringLiteral("/recovery");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (workspacePath.isEmpty())
        return QStringLiteral("%1/untitled-%2-%3.zqw.recover")
            .arg(dir)
            .arg(QCoreApplication::applicationPid())
            .arg(m_untitled);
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
    const QFileInfo info(workspacePath);
    if (recoveryFolderWritable(info.absolutePath()))
        return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recover"));
    return fallbackPathFor(workspacePath);
}

QString TLSuperDocRecoveryManager::takePendingRecoveryFile()
{
    QString pending = m_pending;
    m_pending.clear();
    return pending;
}

int TLSuperDocRecoveryManager::checkRecoveryFile(const QString& path, QString& recoveryPath)
{
    m_pending.clear();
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
    TLSuperDocDelegate* delegate = m_superDoc.delegate();
    const QString name = QFileInfo(path).fileName();

    if (!path.isEmpty() && recoveryLockHeldElsewhere(recoveryPath) && recoveryPath != m_path) {
        const bool openAnyway = delegate
            && delegate->showQuestion(
                QStringLiteral("The workspace \"%1\" is open in another session. Open it anyway?").arg(name),
                QStringLiteral("Changes made here are not kept for recovery while the other session has the workspace open."));
        return openAnyway ? OpenElsewhere : Refused;
    }
    if (found.isEmpty()) {
        if (!path.isEmpty() && !QFileInfo(path).isReadable())
            return Unreadable;
        return OpenFile;
    }
    // A recovery file that is not one, or that belongs to another workspace, is not offered.
    QFile file(found);
    bool usable = false;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(1 << 16);
        try {
            const ZQWHeader header = ZQWHeader::read(head, found);
            const QString owner = header.value(kTagRecoveryFor);
            usable = owner.isEmpty()
                || QFileInfo(owner).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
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
    const bool recover = delegate
        && delegate->showQuestion(
            QStringLiteral("Unsaved changes to \"%1\" were kept when a session ended unexpectedly. Recover them?").arg(name),
            QStringLiteral("If you do not recover them, the workspace opens as it was last saved and the kept changes are discarded."));
    if (recover) {
        m_pending = found;
        return Recover;
    }
    QFile::remove(found);
    return QFileInfo(path).isReadable() ? OpenFile : Unreadable;
}

void TLSuperDocRecoveryManager::save(const QString& recoveryPath)
{
    const QString target = recoveryPath.isEmpty() ? recoveryPathFor(m_superDoc.pathName()) : recoveryPath;
    if (target != m_path) {
        unlink();
        auto lock = std::make_unique<vxk::FileLock>(target);
        bool locked = false;
        try {
            locked = lock->tryLock(0);
        } catch (const vxk::Throwable& e) {
            m_error = e.message();
        }
        if (!locked)
            return;  // another session keeps this workspace's recovery file
        m_lock = std::move(lock);
        m_path = target;
    }
    if (m_superDoc.operationStack().isModified())
        write();
}

void TLSuperDocRecoveryManager::unlink()
{
    if (m_path.isEmpty())
        return;
    removeFile();
    m_path.clear();
    m_lock.reset();
}

void TLSuperDocRecoveryManager::clear()
{
    removeFile();
}

bool TLSuperDocRecoveryManager::hasRecoveryFile() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

bool TLSuperDocRecoveryManager::checkWorkspaceIsOpenRemote(const QString& path) const
{
    const QString target = recoveryPathFor(path);
    if (target == m_path)
        return false;
    return recoveryLockHeldElsewhere(target);
}

void TLSuperDocRecoveryManager::resetRecoveryTimer(bool writeNow)
{
    if (writeNow && isActive() && m_superDoc.operationStack().isModified())
        write();
}

void TLSuperDocRecoveryManager::onHistoryChanged()
{
    if (!isActive() || m_superDoc.operationDepth() > 0)
        return;
    const TLSuperDocOperationStack& stack = m_superDoc.operationStack();
    const QList<qint64> state{stack.index(), stack.count(), stack.isModified(), qint64(m_superDoc.changeCount())};
    if (state == m_written)
        return;
    m_written = state;
    if (stack.isModified())
        write();
    else
        removeFile();  // back at the saved state: nothing to recover
}

void TLSuperDocRecoveryManager::write()
{
    QString error;
    const QByteArray text =
        WorkspaceSaver::workspaceText(&m_superDoc, &error, {{kTagRecoveryFor, m_superDoc.pathName()}});
    if (text.isEmpty()) {
        m_error = error;
        return;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_error = file.errorString();
        if (TLSuperDocDelegate* delegate = m_superDoc.delegate())
            delegate->logWarning(QStringLiteral("The recovery file %1 could not be written: %2").arg(m_path, m_error));
        return;
    }
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ++m_writes;
    Q_EMIT recoveryFileWritten(m_path);
}

void TLSuperDocRecoveryManager::removeFile()
{
    m_written.clear();
    if (!m_path.isEmpty() && QFileInfo::exists(m_path))
        QFile::remove(m_path);
}
