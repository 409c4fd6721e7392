// The engine command dispatcher: runs engine commands off the GUI thread, either in this process (on the
// process command thread) or in the worker processes that run engine work for the editor. The worker
// processes keep a copy of this process's global engine state; they reload it when told that it changed.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QThread;

namespace ui::cmd {

class Command;

enum Target { THIS_PROCESS, OTHER_PROCESS };

class Dispatcher : public QObject
{
    Q_OBJECT

public:
    ~Dispatcher() override;

    // Whether thread is this process's command thread.
    bool isThisProcessCommandThread(QThread* thread) const;

    // Runs command for target on the command thread; its finished signal is emitted there when it is
    // done (connect with a context object to receive it on another thread). Returns at once.
    void dispatch(std::shared_ptr<Command> command, Target target);

    // Global engine state of this process, by name. Thread-safe.
    void setGlobalState(const QString& name, const QString& value);
    QString globalState(const QString& name) const;

    // The copy of the global state the worker processes work with. Thread-safe.
    QString workerGlobalState(const QString& name) const;
    // Replaces one entry of the workers' copy without touching this process's state.
    void setWorkerGlobalState(const QString& name, const QString& value);
    // The workers reload their copy from this process's global state.
    void reloadWorkerGlobalState();
    // How many times the workers reloaded their copy.
    int workerReloadCount() const;

protected:
    explicit Dispatcher(QObject* parent = nullptr);

private:
    QThread* commandThread_ = nullptr;
    QObject* commandContext_ = nullptr; // lives on the command thread
    mutable QMutex mutex_;
    QHash<QString, QString> globalState_;
    QHash<QString, QString> workerState_;
    int workerReloads_ = 0;
};

// Tells the worker processes that the global engine state changed, so that they reload it. Does nothing
// while no dispatcher exists.
void notifyWorkerProcessesGlobalStateChanged();

} // namespace ui::cmd
