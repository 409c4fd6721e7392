/*
 * Filters the given names once, at construction, and later builds one parameter row for each name
 * that passed, in the given order. The child count comes from the same filtered list, so it is
 * right before the rows exist.
 */
#include "tlworkspacedocumentparametersitem.h"

#include "tlworkspacedocumentparameteritem.h"

#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlparameterowner.h"

#include <QObject>

TLWorkspaceDocumentParametersItem::TLWorkspaceDocumentParametersItem(TLParameterOwner* owner, const QString& title,
                                                                     const QStringList& names,
                                                                     const QString& iconPath,
                                                                     TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      owner_(owner),
      text_(title.isEmpty() ? QObject::tr("Parameters") : title),
      iconPath_(iconPath),
      icon_(QZYVResourceManager::getResourceIcon(iconPath))
{
    for (const QString& name : names)
        if (parameterShown(owner, name))
            info_.names.append(name);
}

bool TLWorkspaceDocumentParametersItem::parameterShown(const TLParameterOwner* owner, const QString& name)
{
    // A null owner shows nothing, which leaves the list empty and keeps buildChildItems() from
    // creating rows with a null owner.
    return owner && owner->parameterVisibilityState(name) != 0;
}

void TLWorkspaceDocumentParametersItem::buildChildItems()
{
    // The path is passed on, not the loaded icon, because each row chooses its own icon and uses
    // this one when it is not linked.
    for (const QString& name : std::as_const(info_.names))
        appendChild(std::make_unique<TLWorkspaceDocumentParameterItem>(owner_, name, iconPath_, this));
}
