/*
 * Keeps one process-wide usage session behind a single mutex and turns its start, its end and each
 * finished quick search into records of the telemetry sink. startSession() opens it with empty
 * counters, incrementCounter() and logQuickSearch() add to them, and endSession() records the
 * totals and clears them. The records go through recordAlways(), so they do not depend on the
 * telemetry session. The sink takes its own mutex while this one is held, so the locking order is
 * this state first, the sink second.
 */
#include "telemetry/izyvusagestatssession.h"

#include "telemetry/telemetrysink.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSysInfo>
#include <QUuid>

using zyv::internal::_v0::telemetry::TelemetrySink;

namespace {

struct UsageState
{
    QMutex mutex;
    bool active = false;
    QHash<QString, qint64> counters;
};

UsageState& state()
{
    static UsageState s;
    return s;
}

const QString kSpan = QStringLiteral("usage_stats");

} // namespace

bool IZYVUsageStatsSession::startSession(const QZYVUsageStatsOptions* options)
{
    // Must outlive the test below, which takes its address when options is null.
    const QZYVUsageStatsOptions defaults;
    if (!(options ? options : &defaults)->recordingAllowed)
        return false;
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.active)
        return false;
    s.active = true;
    s.counters.clear();
    // machineUuid() is called with the mutex held, which works because it does not lock it; QMutex
    // is not recursive.
    TelemetrySink::instance().recordAlways(kSpan, QStringLiteral("session_started"),
                                           QJsonObject{{QStringLiteral("machine_id"), machineUuid()}});
    return true;
}

void IZYVUsageStatsSession::endSession()
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.active)
        return;
    QJsonObject counters;
    for (auto it = s.counters.constBegin(); it != s.counters.constEnd(); ++it)
        counters.insert(it.key(), it.value());
    // Recorded under the same lock as the reset below, so no increment can fall between the totals
    // and the clearing.
    TelemetrySink::instance().recordAlways(kSpan, QStringLiteral("session_ended"),
                                           QJsonObject{{QStringLiteral("counters"), counters}});
    s.active = false;
    s.counters.clear();
}

bool IZYVUsageStatsSession::activeSession()
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.active;
}

QString IZYVUsageStatsSession::machineUuid()
{
    // Computed once per process. Without a machine id the random identifier therefore holds until
    // the process ends and differs in the next run.
    static const QString uuid = [] {
        const QByteArray machineId = QSysInfo::machineUniqueId();
        // A fixed namespace of our own, so that the raw machine id never leaves this function.
        const QUuid ns(QStringLiteral("{6f1f6a52-5a0e-4d9b-9a55-0c3a4b7f2e11}"));
        // A version 5 UUID is a hash of namespace and id, so equal ids give equal results; another
        // namespace would change the identifier of a machine.
        const QUuid id = machineId.isEmpty() ? QUuid::createUuid() : QUuid::createUuidV5(ns, machineId);
        return id.toString(QUuid::WithoutBraces);
    }();
    return uuid;
}

void IZYVUsageStatsSession::incrementCounter(const QString& name, qint64 by)
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.active)
        s.counters[name] += by;
}

qint64 IZYVUsageStatsSession::counter(const QString& name)
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    // value() does not insert an unknown name as operator[] would; after endSession() the answer
    // is 0.
    return s.counters.value(name, 0);
}

QHash<QString, qint64> IZYVUsageStatsSession::counters()
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.counters;
}

void IZYVUsageStatsSession::logQuickSearch(const QString& searchId, int dialogInstanceId, qint64 startTime,
                                           const QStringList& searchWords, const QHash<QString, QString>& tags,
                                           const QString& selectedItem, const QString& selectedComponentType,
                                           int selectedRow, const QString& endAction, const QString& sortMode,
                                           int resultCount)
{
    UsageState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.active)
        return;
    QJsonObject tagObject;
    for (auto it = tags.constBegin(); it != tags.constEnd(); ++it)
        tagObject.insert(it.key(), it.value());
    TelemetrySink::instance().recordAlways(
        kSpan, QStringLiteral("quick_search"),
        QJsonObject{{QStringLiteral("search_id"), searchId},
                    {QStringLiteral("dialog_instance_id"), dialogInstanceId},
                    {QStringLiteral("start_time"), startTime},
                    {QStringLiteral("search_words"), QJsonArray::fromStringList(searchWords)},
                    {QStringLiteral("tags"), tagObject},
                    {QStringLiteral("selected_item"), selectedItem},
                    {QStringLiteral("selected_component_type"), selectedComponentType},
                    {QStringLiteral("selected_row"), selectedRow},
                    {QStringLiteral("end_action"), endAction},
                    {QStringLiteral("sort_mode"), sortMode},
                    {QStringLiteral("result_count"), resultCount}});
    // A missing entry starts at 0, so three searches add 3 to the "quick_search" total that
    // endSession() records.
    ++s.counters[QStringLiteral("quick_search")];
}
