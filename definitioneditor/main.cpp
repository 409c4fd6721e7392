// zyvmodrake: the transformer-definition editor.
#include "definitioneditor/zqxeditorwindow.h"
#include "definitioneditor/zqxtestinputplayer.h"

#include <engine/zyvsessionfactory.h>
#include <options/tlsettingspaths.h>
#include <uicore/settingsmanager.h>
#include <util/crashreporter.h>
#include <widgets/qzyvapplication.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/qzyvmodalfocuskeeper.h>
#include <widgets/qzyvsplashscreen.h>

#include <QApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    // Comes first because the crash reporter on the next line asks the settings manager whether
    // test mode is on.
    ui::core::SettingsManager::initFromAppArguments(argc, argv);
    zyv::crashReporting::CrashReporter crashReporter(QStringLiteral("ZYV-Modrake"),
                                                     ui::core::SettingsManager::instance()->testMode());
    setupApplicationEnvironment(argc, argv);
    QApplication application(argc, argv);

    auto* splash = new QZYVSplashScreen(QStringLiteral("zyvmodrake"), QGuiApplication::primaryScreen());
    splash->show();
    splash->raise();
    // The event loop does not run until exec, so pending events are handled here to let the splash
    // screen appear during the slow start.
    QCoreApplication::processEvents();

    setApplicationName(QStringLiteral("ZYV Modrake"), true);
    QZYVModalFocusKeeper::install();
    ui::core::SessionResult session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_MODRAKE"), false, false);
    if (!session) {
        // Without a session no editor window is created: the error is shown over the splash
        // screen, which is then deleted by hand, and the process exits with 1.
        QZYVMessageBox::showError(splash, QString::fromStdString(session.error()),
                                  {.title = QObject::tr("ZYV Modrake")});
        delete splash;
        return 1;
    }
    setApplicationName(QStringLiteral("ZYV Modrake"), false);
    TLSettingsPaths::applyStoredTemporaryFolder();

    int result = 0;
    {
        // The inner block destroys the window before the splash screen is deleted and before the
        // session, declared outside it, goes away; result is declared outside so that it survives
        // the block.
        ZqxEditorWindow window;
        splash->finish(&window);
        window.show();
        window.loadFileFromCmdLine(argc, argv);
        // Test mode only: input that a test outside the process scripts (ZYV_TEST_INPUT).
        if (ZqxTestInputPlayer* player = ZqxTestInputPlayer::fromEnvironment(window))
            player->start();
        result = QApplication::exec();
    }
    delete splash;
    return result;
}
