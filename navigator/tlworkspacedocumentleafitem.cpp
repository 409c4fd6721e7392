/*
 * Stores text, icon and id as given, so the row answers without going back to its object.
 */
#include "tlworkspacedocumentleafitem.h"

TLWorkspaceDocumentLeafItem::TLWorkspaceDocumentLeafItem(const QString& text, const QIcon& icon,
                                                         unsigned long long id, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      text_(text),
      icon_(icon),
      id_(id)
{
}
