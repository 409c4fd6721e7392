// The main window's side of a run: starting it, following its state, stopping it (finalising the
// complete caches of a cached run first), the end of a run with its notices, and the notification banner.
#include "mainwindow/tlmainwindow.h"

#include "prompter/zyvaccountmanager.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "commands/tltoolsremoveinsplogaction.h"
#include "run/tlincompletecachehandlingstale.h"
#include "run/tlincompletecachehandlinguptodate.h"
#include "run/tlpromptbeforerunmode.h"
#include "run/tlrunbreakpointmode.h"
#include "run/tlrundatacachingmode.h"
#include "run/tlrunperformanceprofiling.h"
#include "run/tlrunpythonscriptsenabled.h"
#include "commands/tltoolsremoveunattachedaction.h"
#include "commands/tltransformersenabledisableinspaction.h"
#include "commands/tlviewrecordcountsaction.h"
#include "commands/tlwritersredirecttoinspapplicationaction.h"
#include "compare/tldiffmanager.h"
#include "document/documentcontroller.h"
#include "engine/finalizecachescommand.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlstatusbar.h"
#include "mainwindow/tltranslationstatuswidget.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "run/tlactivetranslation.h"
#include "run/tlrunaction.h"
#include "run/tlrunfulltranslationaction.h"
#include "run/tlrunstopworkspaceaction.h"
#include "run/tltranswndmgr.h"
#include "run/tlvisualizermanager.h"
#include "telemetry/attributevalue.h"
#include "telemetry/tracer.h"
#include "toolkit/filehandles.h"
#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QActionGroup>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kRunLogDockName = QStringLiteral("translation log");
// The banner is shown under this context in showBanner, and setIncompleteCachesLearned saves under
// the same one. The two must stay equal, or the dismissal would not apply to this banner.
const QString kIncompleteCachesContext = QStringLiteral("IncompleteCachesBannerContext");
// Written into the progress banner's link and compared in onBannerLinkClicked.
const QString kStopFinalizationLink = QStringLiteral("stop_finalization_link");

// Gives null while the document is not ready, not only when there is none. Callers here check the
// result before using it.
TLSuperDoc* runActiveDocument()
{
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeDocument() : nullptr;
}

// Null as long as there is no application object. Callers then treat the translation type as 0 and
// have nothing to abort.
TLTransWndMgr* runTranslationManager()
{
    return TLApp::instance_ ? TLApp::instance_->transWndMgr() : nullptr;
}

void runLogMessage(const QString& text, int level)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel(level));
}

QString imageTag(const char* icon, int size)
{
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\"/>").arg(QString::fromLatin1(icon)).arg(size);
}

} // namespace

// --- start-up pieces --------------------------------------------------------------------------------

void TLMainWindow::initRunMenu()
{
    // Kept in a member because updateRunSelectedTitle asks this action whether there are
    // incomplete caches.
    runStopAction_ = new TLRunStopWorkspaceAction(this, runMenu_);
    runMenu_->addAction(runStopAction_);
    runMenu_->addAction(new TLRunFullTranslationAction(this, runMenu_));
    QMenu* selected = runMenu_->addMenu(tr("Run S&elected"));
    selected->setObjectName(QStringLiteral("Run Selected"));
    for (TLRunType type : {RunFrom, RunThis, RunTo, RunBetween}) {
        auto* action = new TLRunAction(type, TLRunAction::MainMenu, this, selected);
        selected->addAction(action);
        action->updateObjectHighlighter();
    }
    runSelectedMenu_ = selected;
    // The submenu says when a run would use incomplete caches.
    connect(runMenu_, &QMenu::aboutToShow, this, &TLMainWindow::updateRunSelectedTitle);
    runMenu_->addSeparator();
    runMenu_->addAction(new TLRunDataCachingMode(this));
    runMenu_->addAction(new TLPromptBeforeRunMode(this));
    runMenu_->addAction(new TLViewRecordCountsAction(this));
    runMenu_->addAction(new TLRunBreakpointMode(this));
    runMenu_->addAction(new TLRunPerformanceProfiling(this));
    runMenu_->addAction(new TLRunPythonScriptsEnabled(this));
    runMenu_->addSeparator();
    // The two ways of handling incomplete caches exclude each other, so the group lets one of them
    // be checked at a time.
    auto* incompleteCaches = new QActionGroup(this);
    incompleteCaches->setExclusive(true);
    runMenu_->addAction(incompleteCaches->addAction(new TLIncompleteCacheHandlingStale(this)));
    runMenu_->addAction(incompleteCaches->addAction(new TLIncompleteCacheHandlingUpToDate(this)));
    runMenu_->addSeparator();
    runMenu_->addAction(new TLTransformersEnableDisableInspectorsAction(this));
    runMenu_->addAction(new TLWritersRedirectToInspectorApplicationAction(this));
    runMenu_->addSeparator();
    QMenu* remove = runMenu_->addMenu(tr("Remo&ve"));
    removeMenu_ = remove;
    remove->addAction(new TLToolsRemoveUnattachedAction(this));
    remove->addAction(new TLToolsRemoveInspectorLoggerAction(TLToolsRemoveInspectorLoggerAction::Inspectors, this));
    remove->addAction(new TLToolsRemoveInspectorLoggerAction(TLToolsRemoveInspectorLoggerAction::Loggers, this));
    runMenu_->addSeparator();
}

// Runs each time the Run menu is about to open. It compares the titles first, so the toolbar's
// popup is touched only when the state of the caches has really changed.
void TLMainWindow::updateRunSelectedTitle()
{
    if (!runStopAction_ || !runSelectedMenu_)
        return;
    const QString title = runStopAction_->hasIncompleteCaches() ? tr("Run S&elected With Incomplete Caches")
                                                                : tr("Run S&elected");
    if (runSelectedMenu_->title() == title)
        return;
    runSelectedMenu_->setTitle(title);
    // The toolbar's Run button drops down the same submenu.
    QAction* run = toolBarManager_ ? toolBarManager_->action(QStringLiteral("FileRun")) : nullptr;
    auto* button = run && toolBar_ ? qobject_cast<QToolButton*>(toolBar_->widgetForAction(run)) : nullptr;
    if (QMenu* popup = button ? button->menu() : nullptr) {
        // The first entry with a submenu is taken as the Run Selected one, and the loop stops
        // there. An entry with a submenu placed before it would be renamed instead.
        for (QAction* entry : popup->actions()) {
            if (QMenu* sub = entry->menu()) {
                sub->setTitle(title);
                // The mnemonic sign is taken out for the object name: "Run S&elected" gives "Run
                // Selected Menu".
                sub->setObjectName(QString(title).remove(QLatin1Char('&')) + QStringLiteral(" Menu"));
                break;
            }
        }
    }
    if (toolBarManager_)
        toolBarManager_->addPopupMenu(QStringLiteral("FileRun"), getRunPopupMenu(title));
}

// Also creates the visualizer manager, which onWorkspaceTranslationStarted and
// onTranslationFinished use without a check, so this has to run before the first translation.
void TLMainWindow::createBanner()
{
    visualizerManager_ = new TLVisualizerManager(this);
    banner_ = new QZYVBannerNotificationWidget(centralWidget());
    banner_->setObjectName(QStringLiteral("GlobalNotificationBanner"));
    // The banner goes above everything else in the central widget. With a layout of another kind
    // it stays a plain child, placed by no layout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(centralWidget() ? centralWidget()->layout() : nullptr))
        layout->insertWidget(0, banner_);
    connect(banner_, &QZYVBannerNotificationWidget::linkActivated, this, &TLMainWindow::onBannerLinkClicked);
}

// --- run state --------------------------------------------------------------------------------------

TLCanvas* TLMainWindow::currentCanvas() const
{
    TLSuperDocView* view = superView();
    return view ? view->currentCanvas() : nullptr;
}

// A missing or unready document does not make this false; only a run in progress or an open
// transformer definition does.
bool TLMainWindow::canRunTranslation() const
{
    TLSuperDoc* doc = runActiveDocument();
    return translationState_ == Idle && !(doc && doc->documentType() == TLSuperDoc::TransformerDefinition);
}

// Finalising the caches counts as translating too, since the run has not ended by then.
bool TLMainWindow::isTranslating() const
{
    return translationState_ != Idle;
}

int TLMainWindow::translationType() const
{
    TLTransWndMgr* manager = runTranslationManager();
    return manager ? int(manager->translationType()) : 0;
}

// The signal goes out only on a real change, after the member is set, so a receiver that asks
// isTranslating() gets the new answer.
void TLMainWindow::setTranslationState(TLMainWindow::TranslationState newState)
{
    if (newState == translationState_)
        return;
    translationState_ = newState;
    Q_EMIT translationStateChanged(newState);
}

// Returns whether the run may go on, either because it fits or because the user chose to run
// anyway. It counts the outputs of the nodes that could each need a cache.
bool TLMainWindow::checkFileHandles(const QList<TLObject*>& objects)
{
    const int maximum = VXG_getMaxFileHandles();
    // A maximum of 0 means that there is no figure to compare with, so nothing is asked.
    if (maximum == 0)
        return true;
    qsizetype outputs = 0;
    for (TLObject* object : objects) {
        const unsigned kind = object ? unsigned(object->objectType()) : 0u;
        // Null objects, objects of other kinds and those in a collapsed container do not count.
        // That is why the message advises collapsing bookmarks.
        if (kind == 0 || (kind & ~0x73u) != 0 || object->inCollapsedContainer())
            continue;
        if (auto* node = dynamic_cast<TLNetworkNode*>(object))
            outputs += node->outputs().size();
    }
    // Half of the handles are left for other use. With a maximum of 512 the limit is 256: 256
    // outputs pass silently and 257 bring up the question.
    const int half = maximum / 2;
    if (outputs <= half)
        return true;
    bool checked = false;
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts.insert(QMessageBox::Yes, tr("Run"));
    extra.buttonTexts.insert(QMessageBox::No, tr("Cancel"));
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        TLApp::instance_ ? TLApp::instance_->getMainParent() : this, QMessageBox::Warning,
        tr("Running With Data Caching Enabled"), tr("Reaching File Limit"),
        tr("The requested run operation may exceed the cache limit of %1 outputs.<br> To reduce the number of "
           "outputs to cache (currently %2), either:<ul><li>Place nodes in a collapsed bookmark <b>or</b></li><li>Use "
           "partial runs</li></ul>")
            .arg(half)
            .arg(outputs),
        QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1, checked,
        extra);
    return answer == QMessageBox::Yes;
}

void TLMainWindow::runWorkspaceTranslation(TLRunType type, const QList<TLObject*>& objects)
{
    // Open edits on the canvas are ended first, so that the run sees them. While a comparison is
    // active its own view holds the canvas, not the main one.
    if (TLSuperDocView* view = diffManager_ && diffManager_->isActive() ? diffManager_->currentSuperDocView() : superView())
        if (TLCanvas* canvas = view->currentCanvas())
            canvas->endEdits();
    bringDockWidgetToFront(kRunLogDockName);
    clearStatusBar();
    DocumentController* controller =
        TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeController() : nullptr;
    // The started event is sent only if the controller accepted the run, so a refused or cancelled
    // start is not counted. The actions are updated in both cases.
    if (controller && controller->runTranslation(objects))
        sendWorkspaceTranslationStartedEvent(type);
    updateActionStates();
}

// Clears what the last run left behind. A kept finalize command would make finalizeCancelled()
// answer for the old run, and a kept abortRequested_ would make abortTranslationImpl ignore a stop
// of the new one.
void TLMainWindow::onStartTranslation()
{
    if (fileMenu_)
        fileMenu_->setEnabled(false);
    activeFinalizeCommand_.reset();
    abortRequested_ = false;
    // The status bar's translation widget tells what runs (once: the right side keeps its own message).
    setStatusBarTranslating(true, translationType());
    setTranslationState(Translating);
    updateFrameTitle();
}

void TLMainWindow::onWorkspaceTranslationStarted()
{
    visualizerManager_->refreshSelection(TLVisualizerManager::NoRefreshOption);
    // The notice speaks of the previous run's caches. It is hidden directly, with no wait, and
    // bannerType_ is reset so that later code does not take it as still showing.
    if (bannerType_ == IncompleteCachesBanner) {
        banner_->hide();
        bannerType_ = NoBanner;
    }
}

// Works in two stages. If the run caches its data, the complete caches are finalised first and the
// run goes on until that is done; otherwise it is stopped at once. A second call during finalising
// returns here because the state is no longer Translating.
void TLMainWindow::abortTranslation()
{
    if (translationState_ != Translating)
        return;
    TLSuperDoc* doc = runActiveDocument();
    TLMainDoc* mainDoc = doc ? doc->mainDocument() : nullptr;
    // Any value of the parameter other than "No" counts as caching, an empty one included. The
    // test of mainDoc also guards doc, since mainDoc is null whenever doc is.
    const bool finalize = !TLTransWndMgr::legacyDataCachingEnabled() && mainDoc
        && mainDoc->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
            != QLatin1String("No")
        && doc->userExecutor();
    TLTransWndMgr* manager = runTranslationManager();
    TLActiveTranslation* active = manager ? manager->activeTranslation() : nullptr;
    if (finalize && active && active->translation()) {
        // The state has to change before the banner is shown, because
        // updateFinalizeCacheProgressBannerText writes the progress only in FinalizingCaches.
        setTranslationState(FinalizingCaches);
        showBanner(FinalizeProgressBanner, ui::ExitStatus::Success);
        featureCounter_.setUpdateDocument(false);
        activeFinalizeCommand_ = ui::cmd::FinalizeCachesCommand::start(
            active->translation()->id(), {}, this,
            [this](int status) {
                // After a full finalisation no abort is sent from here. Every other status, such
                // as a cancelled command, still has to stop the run.
                if (status != ui::cmd::FinalizeCachesCommand::Finalized)
                    abortTranslationImpl();
            },
            [this](const QString& name) { onCacheFinalized(name); });
    } else {
        abortTranslationImpl();
    }
    if (doc)
        doc->updateInspectionState(false);
    statusRight_->setText(tr("Translation Aborted"));
    runLogMessage(tr("Translation Aborted"), 3);
}

// Can be reached twice for one stop: from the banner's link and from the callback of the command
// that the link cancels. The flag lets only the first through, and onStartTranslation clears it.
void TLMainWindow::abortTranslationImpl()
{
    if (abortRequested_)
        return;
    abortRequested_ = true;
    if (TLTransWndMgr* manager = runTranslationManager())
        manager->abortTranslation();
}

// Tells whether the caches of a stopped run were given up. Legacy caching has no finalising step,
// so the answer there is always yes. With no command started it is no.
bool TLMainWindow::finalizeCancelled() const
{
    if (TLTransWndMgr::legacyDataCachingEnabled())
        return true;
    return activeFinalizeCommand_ && activeFinalizeCommand_->isCancelled();
}

void TLMainWindow::showFeatureInspector()
{
    bringDockWidgetToFront(QStringLiteral("feature inspector"));
}

// Only asks the command to cancel; the run itself is stopped through abortTranslationImpl. A
// finished command is left as it is.
void TLMainWindow::cancelActiveFinalizeCommand()
{
    if (activeFinalizeCommand_ && !activeFinalizeCommand_->isFinished())
        activeFinalizeCommand_->cancel();
}

// The end of a run, in a fixed order: status bar and notices, then the state becomes Idle, then
// previews and caches are brought up to date, and last the banners, whose text depends on that
// state.
void TLMainWindow::onTranslationFinished(ui::ExitStatus status)
{
    if (fileMenu_)
        fileMenu_->setEnabled(true);
    // Read once at the start, since the branches further down must all judge the same run.
    const int type = translationType();
    if (type == TLActiveTranslation::WorkspaceRun)
        statusBarWidget()->statusWidget()->setTranslationResult(status);
    else
        setStatusBarTranslating(false, type);
    if (type == TLActiveTranslation::WorkspaceRun) {
        // The result shows once, in the translation widget (setTranslationResult above).
        const bool notify = QSettings().value(QStringLiteral("Show Desktop Notifications"), true).toBool()
            && QApplication::activeWindow() == nullptr;
        // Notifies only if the setting is on and no window of the application is active, that is,
        // when the user is working elsewhere.
        if (notify) {
            TLSuperDoc* doc = runActiveDocument();
            QString name = doc && !doc->pathName().isEmpty() ? doc->pathName() : tr("Untitled");
            // Long names lose their middle: 48 characters, three dots and the last 49 make exactly
            // 100. The end is kept because it holds the file name.
            if (name.size() > 100)
                name = name.left(48) + QStringLiteral("...") + name.right(49);
            const bool ok = status == ui::ExitStatus::Success;
            const QString title = ok ? tr("Translation Succeeded") : tr("Translation Failed");
            const QString text = (ok ? tr("Translation succeeded for workspace '%1'.")
                                     : tr("Translation failed for workspace '%1'."))
                                     .arg(name);
            QZYVInteractionRecord notice;
            notice.kind = QStringLiteral("tray");
            notice.title = title;
            notice.text = text;
            notice.scripted = true;
            // Tests read the notice from the record, so no message reaches the desktop.
            if (QZYVInteraction::isTestMode()) {
                QZYVInteraction::record(notice);
            } else if (QSystemTrayIcon::isSystemTrayAvailable()) {
                trayIcon_->setIcon(windowIcon());
                trayIcon_->show();
                // The time is in milliseconds, so the system is asked to show the message for ten
                // seconds.
                trayIcon_->showMessage(title, text, windowIcon(), 10000);
            }
        } else if (trayIcon_->isVisible()) {
            // An icon left from an earlier notice goes when a run ends without a new one.
            trayIcon_->hide();
        }
        if (status != ui::ExitStatus::Success)
            bringDockWidgetToFront(kRunLogDockName);
    } else {
        clearStatusBar();
    }
    debugging_ = false;
    setTranslationState(Idle);
    updateFrameTitle();
    const bool succeeded = status == ui::ExitStatus::Success;
    // The inspector data is tried only after a success. The plain refresh is the fallback, used
    // after a failed or stopped run and also when there was nothing to visualise.
    if (!(succeeded && visualizerManager_->visualizeInspectorDataAfterRun()))
        visualizerManager_->refreshSelection(succeeded ? TLVisualizerManager::AfterSuccessfulRun
                                                       : TLVisualizerManager::NoRefreshOption);
    if (TLSuperDoc* doc = runActiveDocument())
        doc->dataCacheManager()->updateStateAll();
    if (type == TLActiveTranslation::WorkspaceRun
        && (status == ui::ExitStatus::Failure || status == ui::ExitStatus::Stopped)) {
        const bool discarded = finalizeCancelled();
        // A stopped run whose caches were discarded is passed on as UnexpectedTermination.
        // showBanner has no text for that status and shows nothing, so the user is not told that
        // caches were preserved. A failed run keeps its status.
        showBanner(IncompleteCachesBanner,
                   status == ui::ExitStatus::Stopped && discarded ? ui::ExitStatus::UnexpectedTermination : status);
    }
    // The finalisation progress reads "Translation stopped." for a moment before it goes.
    if (bannerType_ == FinalizeProgressBanner)
        hideBanner();
    updateActionStates();
}

void TLMainWindow::sendWorkspaceTranslationStartedEvent(TLRunType type)
{
    static const char* const kinds[] = {"from", "to", "this", "between", "remaining", "full"};
    const QString runType = int(type) < 6 ? QString::fromLatin1(kinds[int(type)]) : QString();
    const QString mode =
        TLTransWndMgr::legacyDataCachingEnabled() ? QStringLiteral("commandline") : QStringLiteral("daemon");
    if (auto tracer = getTracer())
        if (auto span = tracer->startSpan(QStringLiteral("translation")))
            span->addEvent(QStringLiteral("started"), {{QStringLiteral("translation.run_type"), runType},
                                                       {QStringLiteral("translation.mode"), mode}});
}

void TLMainWindow::sendWorkspaceTranslationFinishedEvent(ui::ExitStatus status, const QString& content)
{
    static const char* const results[] = {"succeeded", "failed", "crashed", "cancelled"};
    const int s = int(status);
    // A status outside the table gives an empty result, not a read past its end.
    const QString result = s >= 0 && s < 4 ? QString::fromLatin1(results[s]) : QString();
    const QJsonDocument json = QJsonDocument::fromJson(content.toUtf8());
    // Content that is not valid JSON gives neither an object nor an array and is sent as a null
    // value.
    const QJsonValue value = json.isObject() ? QJsonValue(json.object())
        : json.isArray()                     ? QJsonValue(json.array())
                                             : QJsonValue();
    if (auto tracer = getTracer())
        if (auto span = tracer->startSpan(QStringLiteral("translation")))
            span->addEvent(QStringLiteral("finished"),
                           {{QStringLiteral("translation.run_result"), result},
                            {QStringLiteral("translation.content"), zyv::internal::_v0::telemetry::AttributeValue(value)}});
}

// --- the banner -------------------------------------------------------------------------------------

bool TLMainWindow::showBanner(BannerType type, ui::ExitStatus status)
{
    if (!banner_)
        return false;
    switch (type) {
    case FinalizeProgressBanner: {
        TLSuperDoc* doc = runActiveDocument();
        DocumentExecutor* executor = doc ? doc->userExecutor() : nullptr;
        if (!executor)
            return false;
        bannerType_ = FinalizeProgressBanner;
        // Marks a new banner, so that a delayed hide still waiting from an earlier one finds
        // another number and does nothing.
        ++bannerGeneration_;
        // Forgets the caches counted for an earlier stop; otherwise the progress would not begin
        // at 0 %.
        executor->clearFinalizedCaches();
        // Without a close button the banner stays up while finalising runs. Its link is the way to
        // cut that short.
        banner_->setCloseButtonVisible(false);
        banner_->setContextRememberingEnabled(false);
        updateFinalizeCacheProgressBannerText();
        banner_->show();
        return true;
    }
    case IncompleteCachesBanner: {
        if (TLTransWndMgr::legacyDataCachingEnabled() && status == ui::ExitStatus::Stopped)
            return false;
        QString notice;
        if (status == ui::ExitStatus::Failure)
            notice = QStringLiteral("<b>%1</b>").arg(tr("Translation failed. Incomplete caches are preserved."));
        else if (status == ui::ExitStatus::Stopped)
            notice = QStringLiteral("<b>%1</b>").arg(tr("Translation stopped. Incomplete caches are preserved."));
        else
            return false;
        // The icons take the height of the text, so that they sit in the line at any font size.
        const int size = banner_->fontMetrics().height();
        const QString detail = tr("By default, incomplete caches will regenerate (marked as stale %1) To use "
                                  "incomplete caches (mark as up-to-date %2), change setting under Run.")
                                   .arg(imageTag(qzyvres::Icon::kCachedValueStale, size),
                                        imageTag(qzyvres::Icon::kCachedValueFresh, size));
        banner_->setContextRememberingEnabled(true);
        banner_->setSaveDuration(3);
        banner_->setCloseButtonVisible(true);
        // The widget may decline, for instance for a context it remembers as dismissed. The type
        // and the generation are then left untouched.
        if (!banner_->showNotification(notice, {}, detail, kIncompleteCachesContext))
            return false;
        bannerType_ = IncompleteCachesBanner;
        ++bannerGeneration_;
        return true;
    }
    case AIUnavailableBanner: {
        if (orgAIAllowed_ || isAIChatOpen())
            return false;
        bannerType_ = AIUnavailableBanner;
        ++bannerGeneration_;
        banner_->setCloseButtonVisible(true);
        banner_->setContextRememberingEnabled(false);
        banner_->setSaveDuration(0);
        // The name goes into rich text, so any markup characters in it are escaped.
        const QString organisation = ui::prompter::ZYVAccountManager::instance()->organisationName().toHtmlEscaped();
        return banner_->showNotification(
            QStringLiteral("<b>%1</b>  %2")
                .arg(tr("AI Assist Unavailable"),
                     tr("Check with '%1' administrator if they disabled AI Assist.").arg(organisation)));
    }
    case NoBanner: break;
    }
    return false;
}

// bannerType_ is reset at once in every case, while the finalising banner itself may stay on
// screen for three more seconds with its last text.
void TLMainWindow::hideBanner()
{
    switch (bannerType_) {
    case NoBanner: return;
    case FinalizeProgressBanner:
        if (banner_->isVisible()) {
            // Has to come before bannerType_ is reset, since the update returns for any other
            // type. If the state is Idle by now, the text becomes "Translation stopped."
            updateFinalizeCacheProgressBannerText();
            const int generation = bannerGeneration_;
            QTimer::singleShot(3000, this, [this, generation] {
                // Hides only the banner it was started for. If another was shown meanwhile, the
                // type or the generation differs; the generation also catches one that was shown
                // and has since been reset.
                if (bannerType_ == NoBanner && bannerGeneration_ == generation)
                    banner_->hide();
            });
        }
        break;
    case AIUnavailableBanner:
    case IncompleteCachesBanner: banner_->hide(); break;
    }
    bannerType_ = NoBanner;
}

// Writes nothing in the plain Translating state. Idle gives the closing text, and FinalizingCaches
// the share of the recorded ports that are done.
void TLMainWindow::updateFinalizeCacheProgressBannerText()
{
    if (bannerType_ != FinalizeProgressBanner)
        return;
    if (translationState_ == Idle) {
        banner_->setNotificationText(tr("Translation stopped."));
        return;
    }
    if (translationState_ != FinalizingCaches)
        return;
    TLSuperDoc* doc = runActiveDocument();
    DocumentExecutor* executor = doc ? doc->userExecutor() : nullptr;
    if (!executor)
        return;
    // A run that recorded no caches has nothing to finalise: 0 %, not a division by zero.
    const qsizetype recorded = executor->recordedPorts().size();
    const double share = recorded > 0 ? double(executor->finalizedCaches().size()) / double(recorded) * 100.0 : 0.0;
    // Rounded and held at 97, so the banner never claims to be finished while the run has yet to
    // end. With 8 ports recorded, 3 done is 37.5 and shows 38; all 8 done is 100 and shows 97.
    const int percent = qMin(97, int(std::round(share)));
    QString text = tr("Finalizing caches ... %0% done&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;|&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1");
    // "%0" is filled in by hand so that "%1" stays in the text for the link passed below.
    text.replace(QLatin1String("%0"), QString::number(percent));
    banner_->setNotificationText(text, {{kStopFinalizationLink, tr("Stop now, discard caches")}});
}

// Called for each cache the finalize command reports. Names that lead to no port, or to a port
// this run did not record, are ignored; counting them would push the share too high.
void TLMainWindow::onCacheFinalized(const QString& cacheName)
{
    TLSuperDoc* doc = runActiveDocument();
    DocumentExecutor* executor = doc ? doc->userExecutor() : nullptr;
    if (!executor)
        return;
    TLDataCacheManager* caches = doc->dataCacheManager();
    TLFeatPort* port = caches->portForFeatureStore(cacheName);
    const QString id = port ? port->uniqueIdentifier() : QString();
    if (id.isEmpty() || !executor->recordedPorts().contains(id))
        return;
    // A report that arrives when the state is no longer FinalizingCaches does not mark the cache
    // complete, but it is still counted.
    if (translationState_ == FinalizingCaches)
        caches->setCacheComplete(port);
    executor->finalizeCache(id);
    updateFinalizeCacheProgressBannerText();
}

void TLMainWindow::onBannerLinkClicked(const QString& link)
{
    if (link != kStopFinalizationLink)
        return;
    // The command is cancelled before the run is aborted. onTranslationFinished then sees through
    // finalizeCancelled() that the caches were given up and shows no notice of preserved ones.
    cancelActiveFinalizeCommand();
    hideBanner();
    abortTranslationImpl();
}

// Saves the dismissal at once, without waiting for the user to close the banner. It does nothing
// unless that very banner is the current one.
void TLMainWindow::setIncompleteCachesLearned()
{
    if (bannerType_ != IncompleteCachesBanner)
        return;
    banner_->forceContextSave(kIncompleteCachesContext);
    banner_->hide();
    bannerType_ = NoBanner;
}
