#include "engine/enginedaemon.h"

#include "engine/finalizecachescommand.h"
#include "engine/zyvenginedispatcher.h"
#include "toolkit/zyvparameterfile.h"

#include "toolkit/runleftovers.h"
#include "toolkit/tempfiles.h"
#include "toolkit/zyvhome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <memory>

namespace ui::cmd {

EngineDaemon::EngineDaemon(QObject* parent) : Command(parent), id_(QUuid::createUuid()) { }

EngineDaemon::~EngineDaemon() = default;

void EngineDaemon::requestCancel()
{
    cancel_.store(true);
}

void EngineDaemon::requestFinalize()
{
    finalize_.store(true);
}

quint64 EngineDaemon::requestFinalizeCaches(const QStringList& featureStoreFiles)
{
    QMutexLocker lock(&requestsMutex_);
    const quint64 request = ++lastRequest_;
    finalizeRequests_.append({request, featureStoreFiles});
    return request;
}

QString EngineDaemon::engineExecutable()
{
    return vxk::zyvEngineExecutable();
}

EngineDaemon::End EngineDaemon::runEngine(QString* error)
{
    if (cancel_.load() || finalize_.load())
        return End::Stopped;
    // Named after this process: a folder left by a killed session is removed at the next start.
    QTemporaryDir dir(QDir(vxk::zyvTempDir()).filePath(vxk::RunLeftovers::ownedName(QStringLiteral("tlrun-")) + QStringLiteral("XXXXXX")));
    if (!dir.isValid()) {
        *error = QStringLiteral("Unable to prepare environment");
        return End::NoParameterFile;
    }
    ZYVTranslationDispatcher::markTempFileInUse(dir.path());
    FinalizeCachesCommand::registerRunningCommand(this);
    const auto unmark = qScopeGuard([this, &dir] {
        FinalizeCachesCommand::unregisterRunningCommand(this);
        ZYVTranslationDispatcher::unmarkTempFileInUse(dir.path());
    });
    QLocalServer control;
    control.setSocketOptions(QLocalServer::UserAccessOption);
    control.listen(vxk::RunLeftovers::ownedName(QStringLiteral("zyv-control-"))
                   + QUuid::createUuid().toString(QUuid::WithoutBraces));

    QStringList args = arguments();
    if (control.isListening())
        args << QStringLiteral("CONTROL_SERVER") << control.fullServerName();
    if (!dataCacheDirectory_.isEmpty())
        args << QStringLiteral("DATA_CACHE_DIR") << dataCacheDirectory_;
    const QString parameterFile = dir.filePath(QStringLiteral("tl-param"));
    if (!ZYVParameterFile::write(parameterFile, args, isWorkspaceRun(), error)) {
        *error = QStringLiteral("Unable to prepare environment");
        return End::NoParameterFile;
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYV_TEMP"), dir.path());
    env.insert(QStringLiteral("ZYV_CACHE_DIR"), vxk::zyvCacheDir());
    process.setProcessEnvironment(env);
    if (!workingDirectory_.isEmpty())
        process.setWorkingDirectory(workingDirectory_);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program_.isEmpty() ? engineExecutable() : program_, {QStringLiteral("PARAMETER_FILE"), parameterFile});
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("Unable to start ZYV Engine");
        return End::NotStarted;
    }

    QByteArray pending;
    auto readOutput = [&] {
        pending += process.readAllStandardOutput();
        const qsizetype end = pending.lastIndexOf('\n');
        if (end < 0)
            return;
        QStringList lines;
        for (const QByteArray& line : pending.left(end).split('\n'))
            lines.append(QString::fromUtf8(line));
        pending.remove(0, end + 1);
        Q_EMIT engineOutput(lines);
    };
    std::unique_ptr<QLocalSocket> peer;
    bool sentCancel = false;
    bool sentFinalize = false;
    QElapsedTimer sinceRequest;
    auto readPeer = [&] {
        if (!peer)
            return;
        if (peer->bytesAvailable() == 0)
            peer->waitForReadyRead(0);
        while (peer->canReadLine()) {
            const QByteArray line = peer->readLine().trimmed();
            if (line.startsWith("FINALIZED "))
                Q_EMIT cacheFinalized(QString::fromUtf8(line.mid(10)));
            else if (line.startsWith("FINALIZE_DONE "))
                Q_EMIT cachesFinalized(line.mid(14).toULongLong());
        }
    };
    // One line a request: its number, then the files, separated by tabs (a name holding a tab or a line
    // break cannot be a cache of ours and is left out).
    auto sendFinalizeRequests = [&] {
        QList<QPair<quint64, QStringList>> requests;
        {
            QMutexLocker lock(&requestsMutex_);
            requests.swap(finalizeRequests_);
        }
        for (const auto& request : std::as_const(requests)) {
            QByteArray line = "FINALIZE_CACHES " + QByteArray::number(request.first);
            for (const QString& file : request.second)
                if (!file.contains(QLatin1Char('\t')) && !file.contains(QLatin1Char('\n')) && !file.contains(QLatin1Char('\r')))
                    line += '\t' + file.toUtf8();
            peer->write(line + '\n');
        }
        if (!requests.isEmpty())
            peer->flush();
    };
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(20))
            break;
        if (!peer && control.hasPendingConnections())
            peer.reset(control.nextPendingConnection());
        else if (!peer && control.waitForNewConnection(0))
            peer.reset(control.nextPendingConnection());
        if (cancel_.load() && !sentCancel) {
            sentCancel = true;
            sinceRequest.start();
            if (peer) {
                peer->write("CANCEL\n");
                peer->flush();
            } else {
                process.kill();
            }
        } else if (finalize_.load() && !sentFinalize && !sentCancel) {
            sentFinalize = true;
            sinceRequest.start();
            if (peer) {
                peer->write("FINALIZE\n");
                peer->flush();
            } else {
                process.kill();
            }
        }
        if (peer && !sentCancel && !sentFinalize)
            sendFinalizeRequests();
        readPeer();
        readOutput();
        // An engine that does not answer a request in time is stopped the hard way.
        if ((sentCancel && sinceRequest.elapsed() > 2000) || (sentFinalize && sinceRequest.elapsed() > 30000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    readPeer();
    readOutput();
    if (!pending.isEmpty())
        Q_EMIT engineOutput({QString::fromUtf8(pending)});
    const bool requested = sentCancel || sentFinalize;
    if (process.exitStatus() == QProcess::CrashExit)
        return requested ? End::Stopped : End::Crashed;
    if (process.exitCode() == 0)
        return End::Success;
    if (process.exitCode() == 3 && requested)
        return End::Stopped;
    return End::Failure;
}

} // namespace ui::cmd

#include "moc_enginedaemon.cpp"
