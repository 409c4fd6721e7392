// The panel that shows the feature a run with breakpoints paused at, and lets the user decide how the
// engine goes on: stop, continue to the next breakpoint, pause or step at the next connection, or
// continue ignoring all breakpoints. It stands between the debugger's request thread and the GUI thread:
// the debugger hands it the connection state and the request thread and asks it to notify the GUI; a
// choice is sent to the engine ("MODE") and releases the request thread.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QAtomicInteger>
#include <QPointer>
#include <QStringList>

#include <memory>

class QStandardItemModel;
class QToolButton;
class QZYVRecordInfoGLWidget;
class QZYVSelfSuspendibleThread;
class TrellanDebugger;
class ZYVCommClient;

namespace zyv::v1_1 {
class IFeature;
class ISession;
} // namespace zyv::v1_1

class QZYVBreakpointInspector : public QZYVDialog
{
    Q_OBJECT

public:
    QZYVBreakpointInspector(zyv::v1_1::ISession* session, QWidget* parent);
    // With the program's engine session (ui::core::getSession()).
    explicit QZYVBreakpointInspector(QWidget* parent = nullptr);
    ~QZYVBreakpointInspector() override;

    // Shows the paused feature: its serialized form, its sidecar name and its coordinate system. The
    // feature is the session's; a coordinate system that comes with parameters is defined in the session
    // first; with a sidecar, the geometry's source data is deleted once the feature is read.
    void setData(const QString& feature, const QString& sidecar, const QString& coordSysDef, const QStringList& parameters);
    QString feature() const { return serialized_; }
    QString requestText() const { return sidecar_; }
    QString coordSysDef() const { return coordSysDef_; }
    QStringList coordSysParameters() const { return parameters_; }
    // The feature shown; null when none.
    const zyv::v1_1::IFeature* displayedFeature() const { return displayed_; }
    void displayFeature(zyv::v1_1::IFeature* feature);

    // Whether the engine waits at a breakpoint.
    bool isPaused() const { return paused_; }
    // A connection to the engine is set.
    bool isReady() const { return connected_; }
    // Connected and paused: "Run with Breakpoints" continues.
    bool stoppedAtBreakpoint() const { return connected_ && paused_; }

    // From the debugger, on any thread.
    void sendDebuggingMessage();
    void updateButtons();
    void setTLServerThread(QZYVSelfSuspendibleThread* thread);
    // The debugger whose engine the choices go to (else the active controller's).
    void setDebugger(TrellanDebugger* debugger) { debugger_ = debugger; }
    void setRemoteCommClient(ZYVCommClient* connection);

    // Hands Continue to the command that starts a run with breakpoints when no engine is connected
    // (that command continues a paused run itself, so the two never call each other in a loop).
    void setRunWithBreakpoints(std::function<void()> run) { runWithBreakpoints_ = std::move(run); }

    QToolButton* stopButton() const { return stop_; }
    QToolButton* continueButton() const { return continue_; }
    QToolButton* pauseButton() const { return pause_; }
    QToolButton* stepButton() const { return step_; }
    QToolButton* continueNoBreakButton() const { return continueNoBreak_; }
    QZYVRecordInfoGLWidget* recordView() const;

public Q_SLOTS:
    void setStop();
    void setContinue();
    void setBreak();
    void setStep();
    void setContinueNoStop();
    // Releases the request thread; the run is no longer paused.
    void resumeVAZ();
    void continueIfHiddenAndPaused();
    // The dock was shown or hidden: the record view is made or dropped.
    void onFeatureInspectorToggled(bool shown);

Q_SIGNALS:
    void updateButtons_signal();
    void sendDebuggingMessage_signal();

private Q_SLOTS:
    void updateButtons_slot();
    void sendDebuggingMessage_slot();

private:
    void choose(const char* mode, bool clearFeature, bool resumeParent);
    void sendResumeMessageToParent();
    TrellanDebugger* engineDebugger() const;
    void showFeature();

    QPointer<QZYVRecordInfoGLWidget> recordView_;
    QToolButton* stop_ = nullptr;
    QToolButton* continue_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* step_ = nullptr;
    QToolButton* continueNoBreak_ = nullptr;
    QAtomicPointer<QZYVSelfSuspendibleThread> thread_;
    QAtomicInteger<bool> connected_ = false;
    QAtomicInteger<bool> paused_ = false;
    zyv::v1_1::ISession* session_ = nullptr;
    zyv::v1_1::IFeature* feature_ = nullptr; // made by the session on first use, destroyed through it
    zyv::v1_1::IFeature* displayed_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QString serialized_;
    QString sidecar_;
    QString coordSysDef_;
    QStringList parameters_;
    std::function<void()> runWithBreakpoints_;
    TrellanDebugger* debugger_ = nullptr;
    bool continuing_ = false;
};
