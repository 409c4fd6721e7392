#include "settingsnotifier.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace ui::core {

SettingsNotifier::SettingsNotifier()
{
    // Created on whatever thread asked first; its home is the application's thread when there is one.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

SettingsNotifier* SettingsNotifier::instance()
{
    static SettingsNotifier* notifier = new SettingsNotifier;
    return notifier;
}

void SettingsNotifier::setTestEnvStatsRecordingEnabled(bool on)
{
    if (on == testEnvStatsRecording_)
        return;
    testEnvStatsRecording_ = on;
    Q_EMIT testEnvStatsRecordingEnabledChanged(on);
}

} // namespace ui::core

#include "moc_settingsnotifier.cpp"
