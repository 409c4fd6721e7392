// zyvlumsight: the data viewer. Keeps to one viewer per user when asked (--single-application): a later
// launch hands its files to the running viewer and ends; otherwise it runs a viewer of its own.
#include "launchers/qmaclumsightapp.h"
#include "uicore/settingsmanager.h"
#include "util/crashreporter.h"
#include "viewer/qzyvargumentinterpreter.h"
#include "viewer/qzyvlqcontroller.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmacutils.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// How long a running viewer has to take the files. Tests of the unanswered case may shorten it (test mode only).
int forwardTimeoutMs()
{
    const int wanted = qEnvironmentVariableIntValue("ZYV_FORWARD_TIMEOUT_MS");
    return ui::core::SettingsManager::testModeFromEnvironment() && wanted > 0 ? wanted : 5000;
}

} // namespace

int main(int argc, char** argv)
{
    zyv::crashReporting::CrashReporter crashReporter(QStringLiteral("ZYV-Lumsight"), false);
    setupApplicationEnvironment(argc, argv);
    auto application = std::make_unique<QMacLumsightApp>(argc, argv, true);
    QZYVMacUtils::initializeWindowOptions();
    ui::core::SettingsManager::initFromAppArguments(argc, argv);

    auto interpreter = std::make_unique<QZYVArgumentInterpreter>();
    if (interpreter->interpret(QCoreApplication::arguments()) != 0)
        return kApplicationFailureExitCode;

    if (interpreter->reuseRunningViewer() && interpreter->canForward() && application->isRunning()) {
        if (application->sendMessage(interpreter->forwardedArguments().join(QLatin1Char('\n')), forwardTimeoutMs()))
            return 0;
        // The running viewer did not answer: this process shows the files itself.
    } else if (QCoreApplication::arguments().size() == 1) {
        // A file the desktop asked to open arrives as an event: take it before the viewer starts.
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        if (!application->lastOpenedFile().isEmpty()
            && interpreter->interpret(QCoreApplication::arguments() << application->lastOpenedFile()) != 0)
            return kApplicationFailureExitCode;
    }

    auto controller = std::make_unique<QZYVLQController>();
    QObject::connect(application.get(), &QMacLumsightApp::fileOpened, controller.get(), &QZYVLQController::openFile);
    const int result = controller->exec(application.get(), *interpreter);
    controller.reset();
    interpreter.reset();
    application.reset();
    return result;
}
