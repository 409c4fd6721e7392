/*
 * Runs the engine as a child process and turns its end into an outcome signal. start() prepares a
 * temporary folder, the environment and a parameter file, and launches nothing if that fails. Log
 * text comes through the watcher on its own thread or, when the watcher has no server name, from
 * the process's standard output. A normal end reaches onFinished(), while cancel() cuts that
 * connection first and reports the end itself. The destructor takes the watcher down before it
 * stops the process and drops the folder's lock and store.
 */
#include "run/tlactiveenginelegacytranslation.h"

#include "engine/enginedaemon.h"
#include "toolkit/zyvparameterfile.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogwatcher.h"
#include "log/zyvnotbuilt.h"
#include "uicore/processpriority.h"
#include "uicore/settingsmanager.h"

#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"
#include "toolkit/temporaryfilestore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>

TLActiveEngineLegacyTranslation::TLActiveEngineLegacyTranslation(QSharedPointer<ui::cmd::Translation> translation,
                                                                 std::function<void()> finishCallback, QObject* parent)
    : TLActiveTranslation(std::move(translation), parent),
      process_(new QProcess),
      store_(std::make_unique<vxk::TemporaryFileStore>(QStringLiteral("tlrun"), true, true))
{
    connect(process_.data(), &QProcess::started, this, &TLActiveEngineLegacyTranslation::onStarted);
    connect(process_.data(), &QProcess::finished, this,
            [this, callback = std::move(finishCallback)](int exitCode, QProcess::ExitStatus exitStatus) {
                // The callback comes first because the outcome told by onFinished() may end the
                // run and delete this object.
                if (callback)
                    callback();
                onFinished(exitCode, exitStatus);
            });
    // Without the log watcher the engine writes its log to the standard output: one batch per read.
    connect(process_.data(), &QProcess::readyReadStandardOutput, this, [this] {
        QStringList lines;
        // A read that ends in a newline yields an empty last piece: "a\nb\n" gives "a", "b" and
        // "". logEngineLines() drops the empty one.
        for (const QByteArray& line : process_->readAllStandardOutput().split('\n'))
            lines.append(QString::fromUtf8(line));
        logEngineLines(lines);
    });
    connect(process_.data(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess does not emit finished() for a process that failed to start, so the failure is
        // told here. A crash also raises errorOccurred(), but finished() follows it and
        // onFinished() tells that outcome, so other errors are passed over.
        if (error == QProcess::FailedToStart)
            Q_EMIT failure(tr("Unable to start ZYV Engine"), true);
    });

    logWatcherThread_ = new QThread(this);
    logWatcherThread_->setObjectName(QStringLiteral("TLActiveEngineLegacyTranslation::logWatcher_'s thread"));
    // Made without a parent, since an object that has one cannot be moved to another thread. The
    // destructor therefore has to delete it by hand.
    logWatcher_ = new QZYVLogWatcher(process_.toWeakRef(), QString());
    logWatcher_->sourceName = QStringLiteral("tl");
    logWatcher_->skippedTexts = {kEngineStartLine};
    logWatcher_->moveToThread(logWatcherThread_);
    logWatcherThread_->start(QThread::InheritPriority);
    logWatcher_->listen();
}

TLActiveEngineLegacyTranslation::~TLActiveEngineLegacyTranslation()
{
    if (logWatcher_) {
        QZYVLogWatcher* watcher = logWatcher_;
        // The watcher is deleted on the thread it lives on. The blocking call returns once that is
        // done, so the event loop must still run here and may be ended only afterwards; ending it
        // first would leave this call waiting for ever.
        QMetaObject::invokeMethod(watcher, [watcher] { delete watcher; }, Qt::BlockingQueuedConnection);
        logWatcherThread_->exit(0);
        logWatcherThread_->wait();
        logWatcher_ = nullptr;
    }
    // A running engine goes with its process object; the run folder goes with the store.
    process_->disconnect(this);
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(2000);
    }
    // The lock on the run folder is let go before the store that made the folder.
    runLock_.reset();
    store_.reset();
}

QString TLActiveEngineLegacyTranslation::workingDirectory() const
{
    // The cast gives null for a command that is not a workspace run, and the path is then empty.
    auto* run = qobject_cast<ui::cmd::RunWorkspace*>(translation().data());
    return run ? run->workingDirectory() : QString();
}

QString TLActiveEngineLegacyTranslation::workspaceFilePath() const
{
    auto* run = qobject_cast<ui::cmd::RunWorkspace*>(translation().data());
    return run ? run->workspaceFilePath() : QString();
}

bool TLActiveEngineLegacyTranslation::isWorkspaceRun() const
{
    return qobject_cast<ui::cmd::RunWorkspace*>(translation().data()) != nullptr;
}

QStringList TLActiveEngineLegacyTranslation::arguments() const
{
    return translation() ? translation()->arguments() : QStringList();
}

std::optional<QStringList> TLActiveEngineLegacyTranslation::prepareEnvironment()
{
    vxk::purgeLockedSubdirectories(store_->baseDirectory());
    QString directory;
    try {
        directory = store_->makeTempDir(QStringLiteral("zyvtmp_"));
        runLock_ = std::make_unique<vxk::FileLock>(directory);
        runLock_->tryLock(0);
    } catch (...) {
        return std::nullopt;
    }
    // The engine inherits the editor's own environment, with these two entries added or replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYV_TEMP"), directory);
    env.insert(QStringLiteral("ZYV_CACHE_DIR"), vxk::zyvCacheDir());
    process_->setProcessEnvironment(env);
    // Other kinds of translation, and a run without a folder, keep the working directory the
    // process object already has.
    if (isWorkspaceRun() && !workingDirectory().isEmpty())
        process_->setWorkingDirectory(workingDirectory());

    QStringList args = arguments();
    if (translation() && !translation()->dataCacheDirectory().isEmpty())
        args << QStringLiteral("DATA_CACHE_DIR") << translation()->dataCacheDirectory();
    // This choice decides which way the log comes back. With a server named "s1" the arguments
    // gain LOG_STANDARDOUT No TRELLAN_LOG_SERVER s1; without a name neither pair is added, and the
    // standard output handler set up in the constructor picks up the lines.
    const QString server = logWatcher_ ? logWatcher_->enhancedLogMessageServerName() : QString();
    if (!server.isEmpty())
        args << QStringLiteral("LOG_STANDARDOUT") << QStringLiteral("No") << QStringLiteral("TRELLAN_LOG_SERVER") << server;
    else
        args << QStringLiteral("LOG_TIMINGS") << QStringLiteral("Yes");

    try {
        parameterFile_ = vxk::tempFile(directory, QStringLiteral("tl-param_XXXXXX"), QString());
    } catch (...) {
        return std::nullopt;
    }
    // Every argument, the non-run commands' included, goes to its own quoted line of the file.
    if (!ZYVParameterFile::write(parameterFile_, args, isWorkspaceRun()))
        return std::nullopt;
    // The command line stays at two arguments however many the command has; the rest are read from
    // the file.
    return QStringList{QStringLiteral("PARAMETER_FILE"), parameterFile_};
}

void TLActiveEngineLegacyTranslation::start()
{
    // This has to come before the process starts: QProcess takes over the environment and working
    // directory at start, and later changes would not reach the running engine.
    const std::optional<QStringList> args = prepareEnvironment();
    if (!args) {
        // Nothing starts: the run ends as a failure instead of staying "Translating" for ever.
        Q_EMIT failure(tr("Unable to prepare environment"), false);
        return;
    }
    process_->start(program_.isEmpty() ? ui::cmd::EngineDaemon::engineExecutable() : program_, *args, QIODevice::ReadWrite);
}

void TLActiveEngineLegacyTranslation::cancel()
{
    cancelRequested_ = true;
    // waitForFinished() below can emit finished() while it waits. Without this disconnect the
    // killed engine would be reported as a failure as well as cancelled.
    disconnect(process_.data(), &QProcess::finished, this, nullptr);
    process_->kill();
    process_->waitForFinished(2000);
    // Every kind of translation ends here, so that a cancelled generation or dataset read is over too.
    Q_EMIT cancelled();
}

void TLActiveEngineLegacyTranslation::onStarted()
{
    // The setting may only lower the engine's priority; another value is brought into 0..19 and said so.
    const int wanted = ui::core::SettingsManager::translationPriority();
    // Zero leaves the engine at the priority it started with, and no call is made.
    if (wanted == 0)
        return;
    const ui::core::ProcessPriority set = ui::core::setProcessPriority(process_->processId(), wanted);
    // A clamped value is reported on its own: a setting of 25 gives a warning that names both 25
    // and the priority applied instead.
    if (set.clamped)
        QZYVLogManager::instance()->logWarning(
            tr("The translation priority %1 is outside 0 to 19: the engine runs at %2.").arg(wanted).arg(set.applied));
    else if (!set.ok)
        QZYVLogManager::instance()->logWarning(tr("The priority of the engine process could not be set."));
}

void TLActiveEngineLegacyTranslation::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The engine's last lines (its outcome among them) are logged before its end is told.
    if (logWatcher_)
        logWatcher_->drain();
    // The flag of failure() tells the two bad ends apart: a crash passes true, while an engine
    // that exits by itself with a code such as 1 passes false. The message is empty in both cases.
    if (exitStatus == QProcess::CrashExit) {
        if (cancelRequested_)
            Q_EMIT cancelled();
        else
            Q_EMIT failure(QString(), true);
        return;
    }
    if (exitCode == 0)
        Q_EMIT success();
    else
        Q_EMIT failure(QString(), false);
}

#include "moc_tlactiveenginelegacytranslation.cpp"
