// zyvmodrake: the transformer-definition editor.
#include "definitioneditor/zqxeditorwindow.h"

#include <engine/zyvsessionfactory.h>
#include <uicore/settingsmanager.h>
#include <util/crashreporter.h>
#include <widgets/qzyvapplication.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/qzyvsplashscreen.h>
#include <widgets/qzyvtestinputplayer.h>

#include <QApplication>
#include <QGuiApplication>
#include <QJsonObject>

#include <memory>

int main(int argc, char** argv)
{
    ui::core::SettingsManager::initFromAppArguments(argc, argv);
    zyv::crashReporting::CrashReporter crashReporter(QStringLiteral("ZYV-Modrake"),
                                                     ui::core::SettingsManager::instance()->testMode());
    setupApplicationEnvironment(argc, argv);
    QApplication application(argc, argv);

    auto* splash = new QZYVSplashScreen(QStringLiteral("zyvmodrake"), QGuiApplication::primaryScreen());
    splash->show();
    splash->raise();
    QCoreApplication::processEvents();

    setApplicationName(QStringLiteral("ZYV Modrake"), true);
    ui::core::SessionResult session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_MODRAKE"), false, false);
    if (!session) {
        QZYVMessageBox::showError(splash, QString::fromStdString(session.error()),
                                  {.title = QObject::tr("ZYV Modrake")});
        delete splash;
        return 1;
    }
    setApplicationName(QStringLiteral("ZYV Modrake"), false);

    int result = 0;
    {
        ZqxEditorWindow window;
        splash->finish(&window);
        window.show();
        window.loadFileFromCmdLine(argc, argv);
        // Test mode only: input that a test outside the process scripts (ZYV_TEST_INPUT).
        if (QZYVTestInputPlayer* player = QZYVTestInputPlayer::fromEnvironment(&window)) {
            player->addRecord(QStringLiteral("definition"), [&window] {
                return QJsonObject{{QStringLiteral("file"), window.filePath()},
                                   {QStringLiteral("unsaved"), window.isUnsaved()},
                                   {QStringLiteral("changed"), window.hasUserMadeChanges()},
                                   {QStringLiteral("pending"), window.hasPendingChanges()},
                                   {QStringLiteral("undo"), window.operationStack()->undoCount()},
                                   {QStringLiteral("redo"), window.operationStack()->redoCount()}};
            });
            player->start();
        }
        result = QApplication::exec();
    }
    delete splash;
    return result;
}
