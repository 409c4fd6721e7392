// zyvtrellan: the workspace editor.
#include "app/qmactrellanapp.h"
#include "app/tlapp.h"
#include "uicore/settingsmanager.h"
#include "util/crashreporter.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmacutils.h"

int main(int argc, char** argv)
{
    // Goes first because the crash reporter below reads test mode from the settings manager.
    ui::core::SettingsManager::initFromAppArguments(argc, argv);
    zyv::crashReporting::CrashReporter crashReporter(QStringLiteral("ZYV-Trellan"),
                                                     ui::core::SettingsManager::instance()->testMode());
    setupApplicationEnvironment(argc, argv);

    // Lives outside both scopes, so the result outlasts TLApp and then the Qt application object,
    // which are destroyed in that order; a failed initialize skips run and gives 1.
    int exitCode = 1;
    {
        QMacTrellanApp application(argc, argv);
        QZYVMacUtils::initializeWindowOptions();
        {
            TLApp app;
            exitCode = app.initialize() ? app.run() : 1;
        }
    }
    return exitCode;
}
