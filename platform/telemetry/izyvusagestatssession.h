// The usage-statistics session: counters of what the user does and the records of finished quick-add
// searches, kept while the session is active. Nothing is transmitted: each search and the counters at the
// end of the session are recorded with the telemetry sink (span "usage_stats"). Thread-safe.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the user allowed when the session starts.
struct QZYVUsageStatsOptions
{
    bool recordingAllowed = true;
};

class IZYVUsageStatsSession
{
public:
    // Starts the session; null options are the defaults. False when already active or not allowed.
    static bool startSession(const QZYVUsageStatsOptions* options = nullptr);
    // Ends the session, recording its counters; nothing happens when none is active.
    static void endSession();
    static bool activeSession();

    // A stable identifier of this machine (derived from the system's machine id, never the id itself).
    static QString machineUuid();

    // Counters of the active session; ignored without a session.
    static void incrementCounter(const QString& name, qint64 by = 1);
    static qint64 counter(const QString& name);
    static QHash<QString, qint64> counters();

    // One finished quick-add search; ignored without a session.
    static void logQuickSearch(const QString& searchId, int dialogInstanceId, qint64 startTime,
                               const QStringList& searchWords, const QHash<QString, QString>& tags,
                               const QString& selectedItem, const QString& selectedComponentType, int selectedRow,
                               const QString& endAction, const QString& sortMode, int resultCount);
};
