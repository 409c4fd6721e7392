// Announces changes made through the settings manager, so that widgets and actions can follow a setting
// without polling it. One object per process.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace ui::core {

class SettingsNotifier : public QObject
{
    Q_OBJECT

public:
    // The process-wide notifier; created on first use, never deleted before the process ends.
    static SettingsNotifier* instance();

    // Whether usage statistics are recorded while a test environment runs (off at start); a change is
    // announced by testEnvStatsRecordingEnabledChanged. Held here because the manager is no QObject.
    bool testEnvStatsRecordingEnabled() const { return testEnvStatsRecording_; }
    void setTestEnvStatsRecordingEnabled(bool on);

Q_SIGNALS:
    // A value was written with a different content, or removed, through the settings manager. The key is
    // the one the caller used ("Object Connection Style", "Window States/HistorySplitterState", ...).
    // Emitted on the writer's thread; receivers on other threads get it queued.
    void settingChanged(const QString& key);
    // Usage statistics started or stopped being recorded in a test environment
    // (setTestEnvStatsRecordingEnabled).
    void testEnvStatsRecordingEnabledChanged(bool enabled);

private:
    SettingsNotifier();

    bool testEnvStatsRecording_ = false;
};

} // namespace ui::core
