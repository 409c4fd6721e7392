/*
 * Lists feature types as rows under a title taken from the node class. The list is sorted once at
 * construction, and both the child count and the rows come from it, so nodes added later need a
 * new item.
 */
#include "tlworkspacedocumentrecordsitem.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumentrecorditem.h"

#include "actions/tlwritersaddfeaturetypeaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlrecordnode.h"

#include <QMenu>

TLWorkspaceDocumentRecordsItem::TLWorkspaceDocumentRecordsItem(const QList<TLRecordNode*>& records,
                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kFeatureTypeEnabled))),
      records_(records)
{
    // Sorts the member copy, so the caller's list keeps its order.
    TLNaturalSortObjects(records_);
}

QString TLWorkspaceDocumentRecordsItem::displayText() const
{
    return TLRecordNode::getContext();
}

void TLWorkspaceDocumentRecordsItem::buildChildItems()
{
    for (TLRecordNode* r : std::as_const(records_))
        appendChild(std::make_unique<TLWorkspaceDocumentRecordItem>(r, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentRecordsItem::contextMenu()
{
    // The same entry for the readers' and the writers' lists.
    if (readOnly())
        return nullptr;
    // The menu owns its action, and the caller owns the menu; a read-only workspace has returned
    // null before this.
    auto menu = std::make_unique<QMenu>();
    menu->addAction(new TLWritersAddFeatureTypeAction(menu.get(), QObject::tr("Add Writer &Feature Type...")));
    return menu;
}
