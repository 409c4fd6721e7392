/*
 * Adds one entry to the menu of an ordinary parameter row, for the named connection of the whole
 * dataset. The row itself, with its text, icon and editing, comes from the base class.
 */
#include "tlworkspacedocumentdatasetparameteritem.h"

#include "actions/exposenamedconnectionaction.h"
#include "wsmodel/datasetmgr.h"

#include <QMenu>

TLWorkspaceDocumentDatasetParameterItem::TLWorkspaceDocumentDatasetParameterItem(DatasetMgr* dataset,
                                                                                 const QString& name,
                                                                                 const QString& iconPath,
                                                                                 TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentParameterItem(dataset, name, iconPath, parent),
      dataset_(dataset)
{
}

std::unique_ptr<QMenu> TLWorkspaceDocumentDatasetParameterItem::contextMenu()
{
    std::unique_ptr<QMenu> menu = TLWorkspaceDocumentParameterItem::contextMenu();
    // The base class may offer no menu; that null is passed on, as there is then nothing to extend
    // or to own the action.
    if (!menu)
        return menu;
    menu->addSeparator();
    menu->addAction(new ExposeNamedConnectionAction(dataset_->mainDocument(), {dataset_->keyword()}, menu.get()));
    return menu;
}
