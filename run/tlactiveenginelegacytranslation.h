// The legacy engine path: the engine runs as a process of its own, started here with only
// "PARAMETER_FILE <file>" on its command line; its log comes back through a log watcher on a thread of
// its own, and the process's end becomes success, failure or cancelled.
#pragma once

#include "run/tlactivetranslation.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class QThread;
class QZYVLogWatcher;

namespace vxk {
class FileLock;
class TemporaryFileStore;
} // namespace vxk

class TLActiveEngineLegacyTranslation : public TLActiveTranslation
{
    Q_OBJECT

public:
    TLActiveEngineLegacyTranslation(QSharedPointer<ui::cmd::Translation> translation, std::function<void()> finishCallback,
                                    QObject* parent = nullptr);
    ~TLActiveEngineLegacyTranslation() override;

    void start() override;
    void cancel() override;

    // The engine's arguments, or nothing when the environment cannot be prepared.
    std::optional<QStringList> prepareEnvironment();
    // The engine arguments of the command before the parameter file is made.
    QStringList arguments() const;

    QString workingDirectory() const;
    QString workspaceFilePath() const;
    bool isWorkspaceRun() const;
    // The parameter file of the run (empty before start).
    QString parameterFile() const { return parameterFile_; }
    // The program started instead of the engine (tests); empty for the engine.
    void setProgram(const QString& program) { program_ = program; }

private Q_SLOTS:
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    QSharedPointer<QProcess> process_;
    std::unique_ptr<vxk::TemporaryFileStore> store_;
    std::unique_ptr<vxk::FileLock> runLock_;
    QZYVLogWatcher* logWatcher_ = nullptr;
    QThread* logWatcherThread_ = nullptr;
    bool cancelRequested_ = false;
    QString parameterFile_;
    QString program_;
};
