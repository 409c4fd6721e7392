// zyvhastrel: runs translations and workspaces without the canvas. Every argument is a file to run or
// to translate; the files are handed to the window as one request.
#include "engine/isession.h"
#include "engine/zyvsessionfactory.h"
#include "log/qzyvlogmanager.h"
#include "prompter/localization.h"
#include "telemetry/izyvusagestatssession.h"
#include "telemetry/qzyvtelemetrysession.h"
#include "translationrunner/filelistquoting.h"
#include "translationrunner/mainwindow.h"
#include "uicore/settingsmanager.h"
#include "util/crashreporter.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmodalfocuskeeper.h"
#include "widgets/qzyvmacutils.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvsplashscreen.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>

#include <memory>

namespace {

// Engine messages of the session reach the window's log under the engine objects' source.
void forwardEngineMessage(zyv::v1_1::MsgLevel level, const char* text)
{
    // A null text is logged as an empty one, and with no log manager the message is dropped.
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logMessage(QString::fromUtf8(text ? text : ""), int(level), QStringLiteral("zyvobj"));
}

} // namespace

// Lifetimes nest here: the application outlives the splash screen, and the session outlives the
// window, which gets it as a plain pointer.
int main(int argc, char** argv)
{
    zyv::crashReporting::CrashReporter crashReporter(QStringLiteral("ZYV-Hastrel"), false);
    QZYVMacUtils::initializeWindowOptions();
    ui::core::SettingsManager::initFromAppArguments(argc, argv);
    setupApplicationEnvironment(argc, argv);
    std::unique_ptr<QCoreApplication> application(createQApplication(&argc, argv, true));
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();
    auto* splash = new QZYVSplashScreen(QStringLiteral("zyvhastrel"));
    splash->show();
    splash->raise();

    // Stays 1 until the event loop returns, so a failed session or a failed window init both end
    // the process with an error code.
    int exitCode = 1;
    ui::core::SessionResult created = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRANSLATOR"), false, false);
    if (!created) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = QGuiApplication::applicationDisplayName();
        QZYVMessageBox::showError(splash, QString::fromStdString(created.error()), options);
    } else {
        // Ownership moves into this block, and the session is destroyed at its closing brace,
        // after the window has been deleted.
        std::unique_ptr<zyv::v1_1::ISession> session = std::move(*created);
        session->logger().setMessageCallback(&forwardEngineMessage);
        setApplicationName(QStringLiteral("ZYV Hastrel"), false);
        QZYVModalFocusKeeper::install();
        QZYVStartUsageStatsSession();
        initializeAppSpecificLocalization(QStringLiteral("zyvhastrel"));
        initializeZyvFilesLocalization();
        setApplicationName(QStringLiteral("ZYV Hastrel"), false);

        auto* window = new MainWindow;
        if (window->init(session.get()) != 0) {
            // A window whose init failed was never shown, so it is deleted without entering the
            // event loop.
            delete window;
        } else {
            QZYVShowMainWindow(startTime, false, window);
            window->loadStartPage();
            splash->finish(window);

            QStringList files = QCoreApplication::arguments();
            // The first argument is the program itself and must not be run as a file.
            files.removeFirst();
            // The arguments a.x and b,c.x reach the window as the one text a.x,"b,c.x".
            if (!files.isEmpty() && !isTestsuiteEnv(argc, argv))
                window->startFile(translationrunner::quoteAndJoinFileNames(files));

            exitCode = QApplication::exec();
            delete window;
            IZYVUsageStatsSession::endSession();
        }
        // The callback is taken off while the session still exists, so nothing it reports during
        // its destruction is forwarded to the log.
        session->logger().setMessageCallback(nullptr);
    }
    // The splash screen is a widget and has to go before the application object does.
    delete splash;
    destroyQApplication();
    application.reset();
    return exitCode;
}
