/*
 * Keeps a snapshot of the catalogue's examples and refreshes it through the event loop. fetch()
 * only queues finishFetch(), which reads the cache, updates the flags and then signals; a change
 * reported by the transformer manager starts the same path.
 */
#include "server/remotetemplatemanager.h"

#include "server/cache.h"
#include "server/remotetransformermanager.h"
#include "toolkit/throwable.h"
#include "uicore/settingsmanager.h"

#include <QtCore/QDir>
#include <QtCore/QMetaObject>

namespace zyv::pellox_rest_api {

RemoteTemplateManager::RemoteTemplateManager()
{
    // A re-read catalogue may hold other examples.
    connect(RemoteTransformerManager::object(), &DocumentManager::documentsChanged, this, &RemoteTemplateManager::fetch);
}

RemoteTemplateManager* RemoteTemplateManager::instance()
{
    static RemoteTemplateManager* manager = [] {
        auto* made = new RemoteTemplateManager;
        made->fetch();
        return made;
    }();
    return manager;
}

void RemoteTemplateManager::fetch()
{
    if (fetching_)
        return;
    fetching_ = true;
    // Queued so that a caller can connect to finishedRemoteFetch after calling fetch() and still
    // hear it. The cache is read when the queued call runs, so requests made meanwhile are served
    // by that one read.
    QMetaObject::invokeMethod(this, &RemoteTemplateManager::finishFetch, Qt::QueuedConnection);
}

void RemoteTemplateManager::finishFetch()
{
    templates_ = Cache::instance_ ? Cache::instance_->templates() : QList<TemplateInfo>();
    // Cleared before the signal, so that a slot may start another fetch.
    fetching_ = false;
    finished_ = true;
    Q_EMIT finishedRemoteFetch();
}

QString RemoteTemplateManager::depotFolder()
{
    const QString configured = ui::core::SettingsManager::getSettingString(QStringLiteral("Pellox/Depot"), QString());
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(configured));
    try {
        return Cache::folder() + QStringLiteral("/depot");
    } catch (const vxk::Throwable&) {
        return QString();
    }
}

} // namespace zyv::pellox_rest_api

#include "moc_remotetemplatemanager.cpp"
