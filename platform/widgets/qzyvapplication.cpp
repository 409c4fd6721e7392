/*
 * Sets up the process, names the program and brings up its window. setupApplicationEnvironment()
 * has to run first, because Qt reads the scale rounding policy and the platform variable while the
 * application object is being created. The settings manager holds the name that
 * getSettingsKeyForApplication() later returns.
 */
#include "widgets/qzyvapplication.h"

#include "telemetry/tracer.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmainwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QWidget>

void setupApplicationEnvironment(int argc, char** argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZYV"));
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // A platform or display that is already set wins; offscreen is chosen only when all three
    // variables are empty.
    if (ui::core::SettingsManager::testModeFromEnvironment() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void setApplicationName(const QString& name, bool identity)
{
    if (identity)
        QCoreApplication::setApplicationName(name);
    if (qGuiApp)
        QGuiApplication::setApplicationDisplayName(name);
    ui::core::SettingsManager::instance()->setApplicationName(name);
}

QString getSettingsKeyForApplication()
{
    return ui::core::SettingsManager::instance()->applicationName();
}

bool isTestsuiteEnv(int argc, char** argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return ui::core::SettingsManager::isTestsuiteEnv();
}

void QZYVShowMainWindow(qint64 startTime, bool recoveryPending, QWidget* window)
{
    if (!window)
        return;
    // State is restored before show(), so the window does not appear in its default place and then
    // jump.
    if (auto* mainWindow = qobject_cast<QZYVMainWindow*>(window))
        mainWindow->restoreWindowState();
    if (!window->isVisible())
        window->show();
    if (!recoveryPending) {
        window->raise();
        window->activateWindow();
    }
    // A start time of 0 or less counts as unknown and is recorded as 0 ms; otherwise 1000 and a
    // current time of 3500 give 2500.
    const qint64 elapsed = startTime > 0 ? QDateTime::currentMSecsSinceEpoch() - startTime : 0;
    getTracer()
        ->startSpan(QStringLiteral("application"))
        ->addEvent(QStringLiteral("window_shown"),
                   {{QStringLiteral("startup_ms"), elapsed}, {QStringLiteral("recovery_pending"), recoveryPending}});
}
