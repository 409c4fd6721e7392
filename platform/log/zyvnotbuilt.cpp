#include "log/zyvnotbuilt.h"

#include "log/qzyvlogmanager.h"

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
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, QStringLiteral("zyv"));
    else
        qWarning("%s", qPrintable(text));
}

QStringList notBuiltReports()
{
    QMutexLocker lock(&reportsMutex);
    return reports();
}

} // namespace zyv
