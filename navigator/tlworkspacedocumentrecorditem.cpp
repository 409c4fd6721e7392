/*
 * Shows a feature type with a parameters row and an attributes row. Name, identifier and enabled
 * state are taken at construction, so a later rename or enabling shows only in a new item.
 * Building the children uses the node pointer directly, while Enter finds the node again by its
 * identifier.
 */
#include "tlworkspacedocumentrecorditem.h"

#include "tlworkspacedocumentattributesitem.h"
#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"

TLWorkspaceDocumentRecordItem::TLWorkspaceDocumentRecordItem(TLRecordNode* record, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      record_(record),
      doc_(record->document()),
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
    // A node without a feature type still gets its attributes row, with an empty list, so that the
    // fixed child count holds.
    if (TLFeatureType* ft = record_->recordFeatureType())
        attributes = ft->attributes();
    appendChild(std::make_unique<TLWorkspaceDocumentAttributesItem>(attributes, this));
}

bool TLWorkspaceDocumentRecordItem::onEnterPressed()
{
    // The feature type's properties dialog; an accepted edit is one undo step. A feature type deleted
    // since the tree was built leaves the key to others.
    auto* record = doc_ ? dynamic_cast<TLRecordNode*>(doc_->objectWithID(id_)) : nullptr;
    // Both an identifier that is no longer found and one that belongs to another kind of object
    // end here.
    if (!record)
        return false;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    editor.editFeatureType(record, TLEditor::EditPlain, QString(), QString());
    return true;
}
