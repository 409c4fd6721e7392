#include "tlworkspacedocumentrecorditem.h"

#include "tlworkspacedocumentattributesitem.h"
#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "log/zyvnotbuilt.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"

TLWorkspaceDocumentRecordItem::TLWorkspaceDocumentRecordItem(TLRecordNode* record, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      record_(record),
      name_(record->name()),
      id_(record->id())
{
    const QString path = QString::fromLatin1(qzyvres::Icon::kFeatureTypeEnabled);
    icon_ = record->isEnabled() ? QZYVResourceManager::getResourceIcon(path)
                                : QZYVResourceManager::getDisabledResourceIcon(path);
}

void TLWorkspaceDocumentRecordItem::buildChildItems()
{
    appendChild(std::make_unique<TLWorkspaceDocumentCategorizedParametersItem>(
        record_, record_->parameterNames(), QString(), QString::fromLatin1(qzyvres::Icon::kParameterMoss), this));
    QList<TLAttribute*> attributes;
    if (TLFeatureType* ft = record_->recordFeatureType())
        attributes = ft->attributes();
    appendChild(std::make_unique<TLWorkspaceDocumentAttributesItem>(attributes, this));
}

bool TLWorkspaceDocumentRecordItem::onEnterPressed()
{
    ZYV_NOT_BUILT("the dialog editor's feature-type properties dialog");
    return true;
}
