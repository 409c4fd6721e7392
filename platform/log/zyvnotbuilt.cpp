#include "log/zyvnotbuilt.h"

#include "log/qzyvlogmanager.h"
#include "uicore/loglevel.h"

#include <QMutex>
#include <QStringList>

namespace zyv {

namespace {
QMutex reportsMutex;
QStringList& reports()
{
    static QStringList list;
    return list;
}
} // namespace

void reportNotBuilt(std::atomic_bool& reported, const char* what)
{
    if (reported.exchange(true))
        return;
    const QString text = QStringLiteral("Not built yet: %1").arg(QString::fromUtf8(what));
    {
        QMutexLocker lock(&reportsMutex);
        reports().append(QString::fromUtf8(what));
    }
    // A note for the developers, at the detail level: the user was not warned of anything, and no count of
    // warnings includes it.
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logMessage(text, ui::core::LogLevel::kDetail, QStringLiteral("zyv"));
    else
        qDebug("%s", qPrintable(text));
}

QStringList notBuiltReports()
{
    QMutexLocker lock(&reportsMutex);
    return reports();
}

} // namespace zyv
