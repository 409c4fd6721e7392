#include "app/trellancallback.h"

#include "app/tlapp.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "parameters/qzyvserverresourcetlparameter.h"
#include "server/qzyvserverresourcemanager.h"
#include "document/sharedworkspacehelpers.h"
#include "connections/connectionstorageapi.h"
#include "connections/qzyvdependentconnections.h"
#include "prompter/qzyvtrellanlogger.h"
#include "server/manager.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <optional>

TrellanCallback::TrellanCallback(TLApp* app, TLSuperDoc* superDoc)
    : logger_(std::make_unique<QZYVTrellanLogger>(this, 0)),
      app_(app),
      superDoc_(superDoc)
{
    corvix_rest_api::Manager::instance()->setLogger(logger_.get());
}

TrellanCallback::~TrellanCallback()
{
    corvix_rest_api::Manager* manager = corvix_rest_api::Manager::instance();
    if (manager->logger() == logger_.get())
        manager->setLogger(nullptr);
    logger_.reset();
}

QList<ZYVCorvixMetadata::NamedConnection> TrellanCallback::namedConnections()
{
    return superDoc_ ? superDoc_->namedConnectionsForZYVCorvix() : QList<ZYVCorvixMetadata::NamedConnection>();
}

void TrellanCallback::resetNamedConnectionsManager(bool)
{
    using ZYVCorvixMetadata::NamedConnection;
    namedConnectionsManager_.reset();
    const ui::param::model::ConnectionStorageAPI storage(0);
    // One look-up in the user's store; a failure is logged and passed over.
    const auto lookUp = [&](const QString& name) -> std::optional<ui::param::model::NamedConnection> {
        QString error;
        std::optional<ui::param::model::NamedConnection> connection;
        QZYVSetCursorToWait();
        try {
            connection = storage.getNamedConnection(name, &error);
        } catch (const ui::param::model::ConnectionStorageError& e) {
            error = e.message();
        }
        QZYVRestoreCursor();
        if (!connection)
            app_->logMessage(QObject::tr("The named connection '%1' could not be read: %2").arg(name, error),
                             ui::core::LogLevel::kWarning);
        return connection;
    };
    for (const NamedConnection& record : namedConnections()) {
        if (record.uploadMode == NamedConnection::NotUploaded)
            continue;
        if (record.kind == NamedConnection::Web)
            namedConnectionsManager_.addReference(record.type, record.name,
                                                  QZYVServerNamedConnectionsManager::WebReference, QString());
        else
            namedConnectionsManager_.addReference(record.type, record.name,
                                                  QZYVServerNamedConnectionsManager::DatabaseReference, record.family);
        namedConnectionsManager_.updateDefaultUploadForConnection(record.name,
                                                                  record.uploadMode != NamedConnection::UploadOff);
        const std::optional<ui::param::model::NamedConnection> connection = lookUp(record.name);
        if (!connection)
            continue;
        for (const QString& name : QZYVDependentConnections(*connection))
            if (const std::optional<ui::param::model::NamedConnection> dependent = lookUp(name)) {
                if (dependent->isDatabase())
                    namedConnectionsManager_.addReference(dependent->type, dependent->name,
                                                          QZYVServerNamedConnectionsManager::DatabaseReference,
                                                          dependent->type);
                else
                    namedConnectionsManager_.addReference(dependent->type, dependent->name,
                                                          QZYVServerNamedConnectionsManager::WebReference, QString());
            }
    }
}

QStringList TrellanCallback::fileReaders()
{
    return superDoc_ ? superDoc_->fileFormats(TLSuperDoc::ReaderFileFormats) : QStringList();
}

QStringList TrellanCallback::fileWriters()
{
    return superDoc_ ? superDoc_->fileFormats(TLSuperDoc::WriterFileFormats) : QStringList();
}

void TrellanCallback::resetResourceManager(bool uploadResources)
{
    using ui::param::def::guitype::ParameterResourceType;
    auto adapters = [this](ParameterResourceType type) {
        QList<QZYVServerResource::IParameter*> list;
        if (superDoc_)
            for (const TLParameterOwnerEntry& entry : superDoc_->getResourceList(type))
                list.append(new QZYVServerResource::TLParameter(entry));
        return list;
    };
    QZYVServerResourceManager::instance()->reset(adapters(ParameterResourceType::File),
                                                 adapters(ParameterResourceType::NamedConnection), uploadResources);
}

bool TrellanCallback::transformerExists(const QString& name)
{
    TransformerMgr* transformers = app_->getTransformerMgr();
    if (transformers && transformers->transformerExists(name, ITransformerMgr::NEWEST_VERSION))
        return true;
    // A custom transformer the workspace embeds is a transformer of that name too.
    return superDoc_ && superDoc_->subDocument(name);
}

void TrellanCallback::clearLog()
{
    if (app_->isDocumentReady())
        app_->activeController()->clearLog();
}

void TrellanCallback::showLog()
{
    if (TLMainWindow* window = app_->mainWindow())
        window->showLogWindow(true);
}

void TrellanCallback::logMessage(const QString& text, const ui::core::LogLevel& level)
{
    app_->logMessage(text, level);
}

int TrellanCallback::serverItemType()
{
    switch (superDoc_ ? superDoc_->documentType() : -1) {
    case 0:
    case 2:
    case 5: return 1;
    case 1: return 2;
    case 3: return 3;
    default: return 0;
    }
}

QString TrellanCallback::customTransformerName()
{
    return superDoc_ ? superDoc_->customTransformerName() : QString();
}

void TrellanCallback::updateDvDataset(const QString& text)
{
    TLMainDoc* main = superDoc_ ? superDoc_->mainDocument() : nullptr;
    if (!main || !main->dataVirtualizationMetadata())
        return;
    ZYVCorvixMetadata::DataVirtualization record = *main->dataVirtualizationMetadata();
    record.dataset = text;
    record.refreshReader = true;
    main->setDataVirtualizationMetadata(record);
    downloadDVItem(*main, false, app_->mainWindow());
    const QString keyword = main->getDataVirtualizationReaderKeyword();
    if (!keyword.isEmpty() && app_->isDocumentReady())
        app_->activeController()->updateDataset(main, keyword, true, false);
}
