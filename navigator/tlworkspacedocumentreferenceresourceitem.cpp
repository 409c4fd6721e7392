#include "tlworkspacedocumentreferenceresourceitem.h"

#include "tlworkspacedocumentdatasetitem.h"
#include "tlworkspacedocumentmetaparametersitem.h"
#include "tlworkspacedocumentrecorditem.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterownerentry.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>

TLWorkspaceDocumentReferenceResourceItem::TLWorkspaceDocumentReferenceResourceItem(
    TLDoc& doc, const QString& name, ui::param::def::guitype::ParameterResourceType, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch)))
{
    if (GlobalParameterMgr* mgr = doc.globalParameterManager())
        for (const TLParameterOwnerEntry& entry : mgr->getOwners(name))
            if (entry.owner() && !owners_.contains(entry.owner()))
                owners_.append(entry.owner());
}

QString TLWorkspaceDocumentReferenceResourceItem::displayText() const
{
    return owners_.isEmpty() ? QObject::tr("No References Found") : QObject::tr("Referenced By");
}

void TLWorkspaceDocumentReferenceResourceItem::buildChildItems()
{
    for (TLParameterOwner* owner : std::as_const(owners_)) {
        if (auto* t = dynamic_cast<TLTransformerNode*>(owner))
            appendChild(std::make_unique<TLWorkspaceDocumentTransformerItem>(t, this));
        else if (auto* r = dynamic_cast<TLRecordNode*>(owner))
            appendChild(std::make_unique<TLWorkspaceDocumentRecordItem>(r, this));
        else if (auto* d = dynamic_cast<DatasetMgr*>(owner))
            appendChild(std::make_unique<TLWorkspaceDocumentDatasetItem>(d, false, this));
        else if (auto* doc = dynamic_cast<TLDoc*>(owner))
            appendChild(std::make_unique<TLWorkspaceDocumentMetaParametersItem>(*doc, this));
        else
            appendChild(std::make_unique<TLWorkspaceDocumentCategorizedParametersItem>(
                owner, owner->parameterNames(), owner->ownerLabel(), QString::fromLatin1(qzyvres::Icon::kParameter),
                this));
    }
}
