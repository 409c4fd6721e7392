#include "app/tlapp.h"

#include "assistant/tlaccountlogindialog.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "prompter/zyvaccountmanager.h"
#include "widgets/qzyvinteraction.h"
#include "app/tltestinputplayer.h"
#include "compare/tldiffmanager.h"
#include "gallery/qzyvpackageinstaller.h"
#include "gallery/qzyvquicksearch.h"
#include "widgets/qzyvpelloxfetcher.h"

#include "app/qmactrellanapp.h"
#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "app/trellancallback.h"
#include "app/viewcontroller.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlfirstframehold.h"
#include "commands/tltoolsautolayoutaction.h"
#include "document/documentcontroller.h"
#include "engine/isession.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/localization.h"
#include "run/tlactivetranslation.h"
#include "run/tltranswndmgr.h"
#include "server/cache.h"
#include "server/remotetemplatemanager.h"
#include "server/manager.h"
#include "server/transfer.h"
#include "signin/ioauth2.h"
#include "toolkit/runleftovers.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvhome.h"
#include "uicore/queuedcallbackeventfilter.h"
#include "uicore/settingsmanager.h"
#include "util/sslinit.h"
#include "util/xmlplatform.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmodalfocuskeeper.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvsplashscreen.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <cstdlib>
#include <random>
#include <stdexcept>

TLApp* TLApp::instance_ = nullptr;
const QString TLApp::kSeshAppName = QStringLiteral("ZYV_TRELLAN");

namespace {

// A user without a downloaded Pellox catalogue starts with the small sample of the product home, so that
// quick add and the gallery show Pellox content. Test mode keeps the cache as the test left it.
void seedPelloxSampleCatalogue()
{
    if (ui::core::SettingsManager::instance()->testMode())
        return;
    QString folder;
    try {
        folder = zyv::pellox_rest_api::Cache::folder();
    } catch (const vxk::Throwable&) {
        return;
    }
    const QString target = folder + QStringLiteral("/catalogue.json");
    const QString sample = QDir(vxk::zyvHome()).filePath(QStringLiteral("pellox/catalogue.json"));
    if (QFile::exists(target) || !QFile::exists(sample))
        return;
    QDir().mkpath(folder);
    if (QFile::copy(sample, target))
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The sample's examples go with it into the depot (checked against the catalogue when opened).
    const QDir sampleDepot(QDir(vxk::zyvHome()).filePath(QStringLiteral("pellox/depot")));
    const QString depot = zyv::pellox_rest_api::RemoteTemplateManager::depotFolder();
    if (!sampleDepot.exists() || depot.isEmpty() || !QDir().mkpath(depot))
        return;
    for (const QFileInfo& file : sampleDepot.entryInfoList(QDir::Files)) {
        const QString copy = QDir(depot).filePath(file.fileName());
        if (!QFile::exists(copy) && QFile::copy(file.absoluteFilePath(), copy))
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TLApp::StepObserver& stepObserver()
{
    static TLApp::StepObserver observer;
    return observer;
}

const QString kAppName = QStringLiteral("ZYV Trellan");

// Closes the splash screen when the window it watches is shown.
class SplashCloser : public QObject
{
public:
    SplashCloser(QSplashScreen* splash, QWidget* window) : QObject(splash), splash_(splash)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            splash_->close();
        }
        return false;
    }

private:
    QSplashScreen* splash_;
};

} // namespace

void TLApp::finishSplashOnMainWindow()
{
    // QSplashScreen::finish would wait (up to a second) for a window that is not shown yet; the splash
    // goes as soon as the main window appears instead.
    if (mainWindow_->isVisible())
        splash_->close();
    else
        new SplashCloser(splash_, mainWindow_);
}

void TLApp::setStepObserver(StepObserver observer)
{
    stepObserver() = std::move(observer);
}

void TLApp::step(const QString& name) const
{
    if (const StepObserver& observer = stepObserver())
        observer(name);
}

TLApp::TLApp()
{
    recentFileManager_ = new QZYVRecentFileManager(1, kAppName, QStringLiteral("Recent File List/File"),
                                                   QStringLiteral("Settings/Max MRU"));
    instance_ = this;
}

void TLApp::showSplashScreenMessage(const QString& text)
{
    if (!splash_)
        return;
    splash_->updateMessage(text);
    QCoreApplication::processEvents();
}

bool TLApp::initialize()
{
    try {
        return initializeSteps();
    } catch (const vxk::Throwable& error) {
        reportStartupFailure(error.message());
    } catch (const std::exception& error) {
        reportStartupFailure(QString::fromUtf8(error.what()));
    }
    return false;
}

void TLApp::reportStartupFailure(const QString& text)
{
    logError(text);
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = text;
    options.title = appDisplayName();
    QZYVMessageBox::showError(getMainParent(), tr("%1 could not start.").arg(appDisplayName()), options);
}

bool TLApp::initializeSteps()
{
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();

    step(QStringLiteral("localization"));
    initializeQApplication();
    initializeTransformersLocalization();
    initializeZyvFilesLocalization();

    step(QStringLiteral("settings"));
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->updateLinkStyleColours();
    settings->migrateAnnotationSettings();

    step(QStringLiteral("command line"));
    commandLine_.parseCommandLine();

    if (settings->testMode() && commandLine_.isParameterSpecified(kTempDirectoryArg)) {
        step(QStringLiteral("temporary folder"));
        vxk::setZyvTempDir(commandLine_.values.value(kTempDirectoryArg), QString());
    }

    // Sockets and run folders of sessions that were killed are of no use to anyone any more (part of the
    // command line's step: the temporary folder is known from here on).
    vxk::RunLeftovers::removeEndedRuns();

    if (commandLine_.file.isEmpty()) {
        step(QStringLiteral("file-open request"));
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        if (auto* app = qobject_cast<QMacTrellanApp*>(QCoreApplication::instance()))
            commandLine_.file = app->takePendingFileOpenPath();
    }

    // Packages fetched from the catalogue go through the same installer as package files the user opens.
    QZYVPelloxFetcher::setPackageInstaller(&QZYVPackageInstaller::install);
    chooseInstallMode();
    if (!installProgress_) {
        step(QStringLiteral("server manager"));
        corvix_rest_api::Manager::instance()->setParent(QCoreApplication::instance());

        step(QStringLiteral("splash screen"));
        splash_ = new QZYVSplashScreen(QStringLiteral("zyvtrellan"), QGuiApplication::primaryScreen());
        splash_->show();
        splash_->raise();
        QCoreApplication::processEvents();
        if (splash_->isAnimated())
            splash_->animate();
    }

    step(QStringLiteral("application name"));
    setApplicationName(kAppName, true);
    QZYVModalFocusKeeper::install();

    step(QStringLiteral("engine session"));
    if (!loadZYVSession())
        return false;
    setApplicationName(kAppName, false);

    step(QStringLiteral("telemetry"));
    startTelemetry();

    step(QStringLiteral("resources"));
    showSplashScreenMessage(tr("Loading Resources..."));
    step(QStringLiteral("layout actions"));
    ui::core::SettingsManager::loadLayoutActionsFromSettings(getSettingsKeyForApplication());
    {
        std::random_device device("/dev/urandom");
        std::srand(device());
    }

    if (installProgress_)
        return true;

    step(QStringLiteral("xml platform"));
    startXmlPlatform();
    step(QStringLiteral("component cache"));
    seedPelloxSampleCatalogue();
    zyv::pellox_rest_api::Cache::enable();
    pelloxCatalogDownloaded_ = zyv::pellox_rest_api::Cache::instance_ != nullptr;
    // The example list is read from the event loop, in time for the first Examples Gallery.
    zyv::pellox_rest_api::RemoteTemplateManager::instance();
    step(QStringLiteral("help engine"));
    QZYVHelpEngine::instance();

    step(QStringLiteral("transformers"));
    showSplashScreenMessage(tr("Loading Transformers..."));
    loadTransformers();

    step(QStringLiteral("ssl"));
    showSplashScreenMessage(tr("Initializing Main Window..."));
    if (!ZYVInitializeSSL())
        logWarning(tr("Secure connections are not available: OpenSSL could not be initialised."));

    step(QStringLiteral("document controller"));
    delete controller_;
    controller_ = new DocumentController;
    delete superDocManager_;
    superDocManager_ = new TLSuperDocManager(controller_);

    step(QStringLiteral("event filter"));
    auto* callbackFilter = new ui::core::QueuedCallbackEventFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(callbackFilter);

    step(QStringLiteral("sign-in screen"));
    if (TLAccountLoginDialog::shouldShowLoginScreen()) {
        if (splash_)
            splash_->hide();
        TLAccountLoginDialog landing;
        QObject::connect(&landing, &TLAccountLoginDialog::proceedToMainWindow, &landing, &QDialog::accept);
        // A sign-in lasts for the session only, so the screen comes again at the next start of a user who
        // is signed out; it is dismissed only at the user's own request (TLAccountLoginDialog::dismissLoginScreen).
        if (QZYVInteraction::exec(&landing) != QDialog::Accepted)
            // Closed without an answer: the application ends as soon as its event loop runs.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        if (splash_)
            splash_->show();
    }

    step(QStringLiteral("main window"));
    mainWindow_ = new TLMainWindow(*session_);
    TLEditorContext::setMain(mainWindow_);
    controller_->viewController()->connect(mainWindow_);

    step(QStringLiteral("connections"));
    QObject::connect(QZYVHelpEngine::instance().operator->(), &QZYVHelpEngine::helpInitialized, mainWindow_,
                     &TLMainWindow::logHelpStatusMessage);
    QObject::connect(controller_, &DocumentController::titleChanged, mainWindow_, &TLMainWindow::updateFrameTitle);
    QObject::connect(controller_, &DocumentController::translationStarted, mainWindow_,
                     &TLMainWindow::onWorkspaceTranslationStarted);
    QObject::connect(controller_, &DocumentController::translationFinished, mainWindow_,
                     &TLMainWindow::onTranslationFinished);

    if (splash_) {
        finishSplashOnMainWindow();
        QCoreApplication::processEvents();
    }

    step(QStringLiteral("engine log callback"));
    hookSessionToMainWindow();

    step(QStringLiteral("translation window manager"));
    transWndMgr_ = new TLTransWndMgr(*mainWindow_);

    if (commandLine_.isParameterSpecified(kConvertToZQXFlag))
        superDocManager_->coreDoc()->convertingToZQX = true;

    titleOverride_ = commandLine_.values.value(kTitleOverrideArg);

    step(QStringLiteral("callback"));
    callback_ = new TrellanCallback(this, superDocManager_->coreDoc());
    QZYVUtil::gTrellanInfo = callback_;

    if (!commandLine_.file.isEmpty() && !commandLine_.isParameterSpecified(kGUIPassThruFlag)
        && !commandLine_.isParameterSpecified(kCompareArg)) {
        step(QStringLiteral("file"));
        // What the docks and commands work out from the workspace waits for its first frame.
        TLFirstFrameHold::begin();
        openCommandLineFile();
    }
    // Held no longer than start-up lasts when the window is not shown.
    auto releaseUnlessShown = qScopeGuard([] { TLFirstFrameHold::release(); });

    if (!runCommandLineActions())
        return false;

    step(QStringLiteral("main window shown"));
    showMainWindow(startTime);
    releaseUnlessShown.dismiss();

    if (commandLine_.isParameterSpecified(kImmediateShutdownFlag)) {
        step(QStringLiteral("immediate shutdown"));
        mainWindow_->setImmediateShutdown(true);
    }

    if (!QZYVHelpEngine::instance().isInitializing())
        mainWindow_->logHelpStatusMessage(QZYVHelpEngine::instance().hasHelpContent());

    if (commandLine_.isParameterSpecified(kCompareArg)) {
        step(QStringLiteral("comparison"));
        openComparison();
    }

    // Test mode only: input that a test outside the process scripts (ZYV_TEST_INPUT), once the files
    // of the command line are open: a comparison asked for there first loads in the background and
    // is played into when it is shown (or has failed).
    if (TLTestInputPlayer* player = TLTestInputPlayer::fromEnvironment(mainWindow_)) {
        step(QStringLiteral("test input"));
        TLDiffManager* diff = mainWindow_->diffManager();
        // A comparison made again after a merge loads in the background too, and the work held for the
        // canvas's first frame is done before the script goes on.
        // So do a workspace generation the script started, the read of a dataset Add Reader added,
        // Auto-Organize's wait for dot, and the
        // assistant's chat (connecting, or an answer still coming), a web service's sign-in waiting
        // for the browser, an exchange with the server, and an export of a custom transformer waiting for
        // the second editor. And the canvases show the workspace's last
        // changes: their batch is delivered on a timer, after the events the step posted.
        player->setBusyWhile([this, diff = QPointer<TLDiffManager>(diff), window = QPointer<TLMainWindow>(mainWindow_)] {
            if ((diff && diff->isComparing()) || TLToolsAutolayoutAction::dotRunning() || auth::IOAuth2::isSigningIn()
                || corvix_rest_api::Transfer::isWaiting() || TLFirstFrameHold::holding()
                || DocumentController::isExportingZQX())
                return true;
            if (window)
                for (TLCanvas* canvas : window->findChildren<TLCanvas*>()) {
                    const TLDocCanvasNotifier* notifier =
                        canvas->sceneController() ? canvas->sceneController()->notifier() : nullptr;
                    if (notifier && notifier->deliveryPending())
                        return true;
                }
            if (window && window->aiChatManager() && window->aiChatManager()->isBusy())
                return true;
            // The read of a dataset Add Reader added: its reader shows when it ends, and until then the
            // commands that change the workspace are unavailable.
            if (window && window->isTranslating() && window->translationType() == TLActiveTranslation::DatasetRead)
                return true;
            // A choice of quick add is placed after its popup has gone (a download may come first).
            for (QWidget* top : QApplication::topLevelWidgets())
                for (const QZYVQuickSearch* popup : top->findChildren<QZYVQuickSearch*>())
                    if (popup->isInsertPending())
                        return true;
            DocumentController* controller = activeController();
            TLSuperDoc* doc = controller && isDocumentReady() ? activeDocument() : nullptr;
            return doc && !controller->generationDone()
                && !doc->userInteractionState().generatedWorkspacePath.isEmpty();
        });
        if (diff && diff->isComparing()) {
            for (auto signal : {&TLDiffManager::diffComplete, &TLDiffManager::diffClosed})
                QObject::connect(diff, signal, player, &TLTestInputPlayer::start, Qt::SingleShotConnection);
        } else {
            player->start();
        }
    }
    return true;
}

void TLApp::startXmlPlatform()
{
    QString error;
    if (!zyvutil::initializeXmlPlatform(&error))
        throw std::runtime_error(tr("The XML platform could not start: %1").arg(error).toStdString());
    xmlPlatformStarted_ = true;
}

void TLApp::chooseInstallMode()
{
    const QString& file = commandLine_.file;
    if (file.isEmpty() || commandLine_.isParameterSpecified(kForceOpenFlag))
        return;
    const QString suffix = QFileInfo(file).suffix();
    if (suffix != kTransformerExtension && suffix != kDatasourceExtension && suffix != kTransformerListExtension
        && suffix != kZYVPackageFileExtension)
        return;

    step(QStringLiteral("install mode"));
    installProgress_ = new QZYVProgressDialog(tr("ZYV Trellan"), tr("Installing..."), 0, 0, nullptr);
    installProgress_->setCancelButton(nullptr);
    installProgress_->show();
    QCoreApplication::processEvents();
}
