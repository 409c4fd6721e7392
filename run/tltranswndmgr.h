// The translation window manager: owns the one translation the editor runs (a workspace run, a workspace
// generation or a dataset read), chooses its engine path, starts it, relays its end and stops it on
// request. A child of the main window.
#pragma once

#include "engine/exitstatus.h"
#include "run/tlactivetranslation.h"

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

class TLMainWindow;

class TLTransWndMgr : public QObject
{
    Q_OBJECT

public:
    explicit TLTransWndMgr(TLMainWindow& mainWindow);
    ~TLTransWndMgr() override;

    TLMainWindow& mainWindow() const { return mainWindow_; }

    // Starts a translation on the daemon path, or on the legacy path when the settings ask for it. A
    // translation still running is stopped first, silently: its end is reported nowhere.
    void runTranslation(QSharedPointer<ui::cmd::Translation> translation, bool workspaceRun, bool clearLog,
                        std::function<void()> finishCallback);
    // Cancels the running translation, if any; its end arrives through its signals.
    void abortTranslation();
    TLActiveTranslation::TranslationType translationType() const;
    TLActiveTranslation* activeTranslation() const { return active_.get(); }

    // Whether a translation of ours is active.
    bool isTranslating() const { return active_ != nullptr; }

    // The legacy engine path ("Legacy Data Caching" in the settings; the daemon path otherwise).
    static bool legacyDataCachingEnabled();
    // The program started instead of the engine (tests); empty for the engine.
    void setEngineProgram(const QString& program) { engineProgram_ = program; }

Q_SIGNALS:
    // The translation ended; emitted after the controller and the main window were told.
    void translationEnded(TLActiveTranslation::TranslationType type, ui::ExitStatus status);

public Q_SLOTS:
    void onSuccess();
    void onFailure(const QString& message, bool unexpectedTermination);
    void onCancelled();
    void onFinished(ui::ExitStatus status);

private:
    TLMainWindow& mainWindow_;
    std::unique_ptr<TLActiveTranslation, void (*)(TLActiveTranslation*)> active_;
    QString engineProgram_;
};
