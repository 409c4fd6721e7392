// The main window of the workspace editor: the document tab view in the middle, the translation log,
// the status bar and the comparison manager.
#pragma once

#include "canvas/tlcanvas.h"
#include "engine/exitstatus.h"
#include "run/tlfeaturecounter.h"
#include "widgets/qzyvmainwindow.h"

#include <QMainWindow>

#include <optional>

class QDockWidget;
class TLDiffManager;
class TLLogView;
class TLSuperDocView;

namespace zyv::v1_1 {
class ISession;
}

class TLMainWindow : public QZYVMainWindow
{
    Q_OBJECT

public:
    explicit TLMainWindow(zyv::v1_1::ISession& session, QWidget* parent = nullptr);
    ~TLMainWindow() override;

    zyv::v1_1::ISession& session() const { return session_; }

    // The comparison's current document tab view while a comparison is shown, otherwise the main one.
    TLSuperDocView* superView() const;
    TLDiffManager* diffManager() const { return diffManager_; }

    void refreshDockWidgets();
    void updateFrameTitle();
    void showLogWindow(bool show);
    // The translation log view and one line for it.
    TLLogView* getLogDialog() const { return logView_; }
    void logViewMessage(const QString& text, int level);
    // Logs once per value whether help is available.
    void logHelpStatusMessage(bool available);
    void clearStatusBar();

    // Publishing the active data-virtualization workspace to the server; true when done.
    bool publishToServer();
    bool republishToServer();
    // The feature counts of the running translation.
    TLFeatureCounter& featureCounter() { return featureCounter_; }

    // Whether a translation runs, as the translation window manager records it.
    bool isTranslating() const;
    // True while a run stops at breakpoints; runs with the debugger are not built yet.
    bool isDebugging() const;

    // Set for IMMEDIATE-SHUTDOWN: the window ends the event loop at its first idle moment.
    void setImmediateShutdown(bool on);
    bool immediateShutdown() const { return immediateShutdown_; }

public Q_SLOTS:
    void onWorkspaceTranslationStarted();
    void onTranslationFinished(ui::ExitStatus status);

Q_SIGNALS:
    void currentCanvasChanged(TLCanvas* canvas);

private:
    void onIdle();

    zyv::v1_1::ISession& session_;
    TLSuperDocView* superView_ = nullptr;
    TLDiffManager* diffManager_ = nullptr;
    QDockWidget* logDock_ = nullptr;
    TLLogView* logView_ = nullptr;
    bool debugging_ = false;
    bool immediateShutdown_ = false;
    std::optional<bool> helpStatusLogged_;
    TLFeatureCounter featureCounter_;
};
