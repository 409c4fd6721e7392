// The main window's side of the named connections: listing the user's connection store when it changes,
// handing the names to the transformer manager and having the parameters that name a connection read
// again.
#include "mainwindow/tlmainwindow.h"

#include "catalogue/transformermgr.h"
#include "connections/connectionstorageapi.h"
#include "connections/connectionstoragenotifier.h"
#include "log/qzyvlogmanager.h"
#include "app/tlapp.h"
#include "navigator/tlnavigatorview.h"
#include "wsmodel/tlparameterownerentry.h"
#include "wsmodel/tlsuperdoc.h"
#include "server/qzyvservermanager.h"
#include "uicore/parsabletext.h"

#include <QFutureWatcher>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

using NamedConnectionsResult = QPair<QStringList, QString>;

// Runs on the global thread pool: the store is read, no secret is opened.
NamedConnectionsResult listNamedConnections()
{
    try {
        return {ui::param::model::ConnectionStorageAPI().getNamedConnections(), QString()};
    } catch (const ui::param::model::ConnectionStorageError& error) {
        return {QStringList(), error.message()};
    } catch (const std::exception& error) {
        return {QStringList(), QString::fromLocal8Bit(error.what())};
    }
}

} // namespace

void TLMainWindow::initNamedConnections()
{
    using ui::param::model::ConnectionStorageAPI;
    using ui::param::model::ConnectionStorageNotifier;
    ConnectionStorageNotifier* notifier = ConnectionStorageNotifier::instance();
    connect(notifier, &ConnectionStorageNotifier::connectionDeleted, this, [this] { onNamedConnectionsChanged(); });
    connect(notifier, &ConnectionStorageNotifier::connectionChanged, this, [this] { onNamedConnectionsChanged(); });
    connect(notifier, &ConnectionStorageNotifier::storageChanged, this, [this] { onNamedConnectionsChanged(); });
    namedConnectionsWatcher_ = new QFutureWatcher<NamedConnectionsResult>(this);
    connect(namedConnectionsWatcher_, &QFutureWatcherBase::finished, this,
            qOverload<>(&TLMainWindow::onNamedConnectionsRetrieved), Qt::QueuedConnection);
    // A store kept by the server follows the server connection; the user's own store does not.
    const bool serverStore = ConnectionStorageAPI().getNamedConnectionStorageType() == ConnectionStorageAPI::ServerStorage;
    connect(QZYVServerManager::instance(), &QZYVServerManager::connectedStateChanged, this,
            [this](QZYVServerManager::ConnectedState state) {
                if (state == QZYVServerManager::Connecting
                    || ConnectionStorageAPI().getNamedConnectionStorageType() != ConnectionStorageAPI::ServerStorage)
                    return;
                onNamedConnectionsRetrieved(QStringList());
                if (state == QZYVServerManager::Connected)
                    onNamedConnectionsChanged();
            });
    if (!serverStore)
        onNamedConnectionsChanged();
}

bool TLMainWindow::isListingNamedConnections() const
{
    return namedConnectionsWatcher_ && namedConnectionsWatcher_->isRunning();
}

void TLMainWindow::onNamedConnectionsChanged()
{
    if (!namedConnectionsWatcher_)
        return;
    // Setting a new future stops the watcher from reporting the one it watched before.
    namedConnectionsWatcher_->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &listNamedConnections));
}

void TLMainWindow::onNamedConnectionsRetrieved()
{
    if (!namedConnectionsWatcher_ || !namedConnectionsWatcher_->future().isFinished()
        || namedConnectionsWatcher_->future().resultCount() == 0)
        return;
    const NamedConnectionsResult result = namedConnectionsWatcher_->result();
    namedConnectionsError_ = result.second;
    if (!result.second.isEmpty()) {
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logError(tr("The named connections could not be listed: %1").arg(result.second));
        return;
    }
    onNamedConnectionsRetrieved(result.first);
}

void TLMainWindow::onNamedConnectionsRetrieved(const QStringList& names)
{
    const bool listChanged = names != namedConnections_;
    namedConnections_ = names;
    QSet<QString> encoded;
    for (const QString& name : names)
        encoded.insert(ui::core::zyvParsableTextEncode(name));
    TransformerMgr& transformers = TransformerMgr::instance();
    // No connection now and none known before (the usual first listing of a user who keeps none): there
    // is none whose edit a parameter could show, and a large workspace is not walked for it.
    if (encoded.isEmpty() && !listChanged && transformers.getZYVParsableTextNamedConnections().isEmpty())
        return;
    transformers.setZYVParsableTextNamedConnections(encoded);
    // Parameters naming a connection read it again: it may have been edited, renamed or deleted.
    bool anyUse = false;
    if (TLSuperDoc* superDoc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr)
        for (const TLParameterOwnerEntry& use :
             superDoc->getResourceList(ui::param::def::guitype::ParameterResourceType::NamedConnection)) {
            use.owner()->updateParameter(use.name());
            anyUse = true;
        }
    // The same list with no parameter naming a connection shows nothing new: the tree of a large
    // workspace is not built again for it (the first listing comes just after a workspace opens).
    if (listChanged || anyUse)
        if (auto* navigator = findChild<TLNavigatorView*>())
            navigator->refresh();
}
