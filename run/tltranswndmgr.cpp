/*
 * Runs one translation at a time and carries its end to the rest of the editor. runTranslation()
 * wraps the request in a daemon or legacy object, retires a predecessor, connects the three end
 * signals and starts it. Whichever signal arrives leads to onFinished(), which tells the
 * controller or the main window according to the translation type, drops active_ and emits
 * translationEnded. The end slots ignore a signal that arrives when active_ is already empty.
 */
#include "run/tltranswndmgr.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlactiveenginedaemontranslation.h"
#include "run/tlactiveenginelegacytranslation.h"

#include <QSettings>

namespace {

// The active translation is destroyed from inside the delivery of its own signal: later, by the loop.
void deleteTranslationLater(TLActiveTranslation* translation)
{
    if (!translation)
        return;
    // Cuts the outgoing signals first, because the object lives on until the event loop deletes it
    // and could still emit in between.
    translation->disconnect();
    translation->deleteLater();
}

void logLine(const QString& text, int level)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel(level));
}

} // namespace

TLTransWndMgr::TLTransWndMgr(TLMainWindow& mainWindow)
    : QObject(&mainWindow), mainWindow_(mainWindow), active_(nullptr, &deleteTranslationLater)
{
    setObjectName(QStringLiteral("TransWndMgr"));
}

TLTransWndMgr::~TLTransWndMgr() = default;

bool TLTransWndMgr::legacyDataCachingEnabled()
{
    return QSettings().value(QStringLiteral("Legacy Data Caching"), false).toBool();
}

void TLTransWndMgr::runTranslation(QSharedPointer<ui::cmd::Translation> translation, bool workspaceRun, bool clearLog,
                                   std::function<void()> finishCallback)
{
    Q_UNUSED(workspaceRun);
    // Carries the same deleter as active_, since the move assignment below takes over the deleter
    // along with the pointer.
    std::unique_ptr<TLActiveTranslation, void (*)(TLActiveTranslation*)> next(nullptr, &deleteTranslationLater);
    if (legacyDataCachingEnabled()) {
        auto* legacy = new TLActiveEngineLegacyTranslation(translation, std::move(finishCallback));
        legacy->setProgram(engineProgram_);
        next.reset(legacy);
    } else {
        if (!engineProgram_.isEmpty() && translation)
            translation->setProgram(engineProgram_);
        next.reset(new TLActiveEngineDaemonTranslation(translation, std::move(finishCallback)));
    }
    // A translation still running would go on writing outputs and caches unseen: stop it, silently.
    if (active_) {
        TLActiveTranslation* previous = active_.get();
        // Must come before cancel(): a cancelled signal emitted at once would otherwise enter
        // onFinished(), report the old run's end and reset active_ in the middle of this method.
        previous->disconnect(this);
        previous->cancel();
    }
    active_ = std::move(next);
    if (clearLog && mainWindow_.getLogDialog())
        mainWindow_.getLogDialog()->clear();
    logLine(tr("Starting translation..."), 4);
    mainWindow_.onStartTranslation();
    // Connected before start(), so that an end reported from within start() is not missed.
    connect(active_.get(), &TLActiveTranslation::success, this, &TLTransWndMgr::onSuccess);
    connect(active_.get(), &TLActiveTranslation::failure, this, &TLTransWndMgr::onFailure);
    connect(active_.get(), &TLActiveTranslation::cancelled, this, &TLTransWndMgr::onCancelled);
    active_->start();
}

void TLTransWndMgr::abortTranslation()
{
    if (active_) {
        // active_ stays set here; onCancelled() leads to its release when the signal comes.
        active_->cancel();
        return;
    }
    // Nothing of ours runs: the main window only follows a run that is over.
    if (mainWindow_.isTranslating())
        mainWindow_.onTranslationFinished(ui::ExitStatus::Stopped);
}

TLActiveTranslation::TranslationType TLTransWndMgr::translationType() const
{
    return active_ ? active_->type() : TLActiveTranslation::NoTranslation;
}

void TLTransWndMgr::onSuccess()
{
    if (active_)
        onFinished(ui::ExitStatus::Success);
}

void TLTransWndMgr::onCancelled()
{
    if (active_)
        onFinished(ui::ExitStatus::Stopped);
}

void TLTransWndMgr::onFailure(const QString& message, bool unexpectedTermination)
{
    if (!active_)
        return;
    if (!message.isEmpty())
        logLine(tr("Error running translation: %0").replace(QStringLiteral("%0"), message), unexpectedTermination ? 3 : 7);
    if (unexpectedTermination) {
        logLine(tr("ZYV was unable to finish the workspace translation due to an unexpected termination. Any data caches "
                   "will be cleared because their data integrity is compromised."),
                7);
        onFinished(ui::ExitStatus::UnexpectedTermination);
    } else {
        onFinished(ui::ExitStatus::Failure);
    }
}

void TLTransWndMgr::onFinished(ui::ExitStatus status)
{
    // Read before active_ is reset, since the type chooses the branch and is still needed for
    // translationEnded.
    const TLActiveTranslation::TranslationType type = active_ ? active_->type() : TLActiveTranslation::NoTranslation;
    DocumentController* controller =
        TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeController() : nullptr;
    if (type == TLActiveTranslation::WorkspaceRun && controller)
        controller->endTranslation(status); // takes the run's executor back, then tells the main window
    else if (type == TLActiveTranslation::DatasetRead && controller && controller->document()) {
        // The dataset read ended, however: the main window follows, then the merge runs.
        mainWindow_.onTranslationFinished(status);
        // Released before the controller is called, so isTranslating() is already false there. A
        // reset after the call would drop a translation that the controller started inside it.
        active_.reset();
        controller->endGetDataset(controller->document()->mainDocument());
        Q_EMIT translationEnded(type, status);
        return;
    } else if (type == TLActiveTranslation::WorkspaceGeneration && controller) {
        // The generation ended, however: the generated workspace is loaded (or the failure told).
        mainWindow_.onTranslationFinished(status);
        active_.reset();
        controller->endGenerate();
        Q_EMIT translationEnded(type, status);
        // A workspace run that ends while no controller is ready still tells the main window here;
        // a dataset read does so only while a document is active.
        return;
    } else if (type != TLActiveTranslation::DatasetRead || (TLApp::instance_ && TLApp::instance_->activeDocument()))
        mainWindow_.onTranslationFinished(status);
    active_.reset();
    Q_EMIT translationEnded(type, status);
}

#include "moc_tltranswndmgr.cpp"
