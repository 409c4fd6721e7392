#include "app/trellancallback.h"

#include "app/tlapp.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "parameters/qzyvserverresourcetlparameter.h"
#include "server/qzyvserverresourcemanager.h"
#include "document/sharedworkspacehelpers.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

TrellanCallback::TrellanCallback(TLApp* app, TLSuperDoc* superDoc) : app_(app), superDoc_(superDoc) { }

TrellanCallback::~TrellanCallback() = default;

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
