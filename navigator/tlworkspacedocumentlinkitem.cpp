/*
 * Turns a link into a leaf row whose text joins the names of its two end nodes and whose icon
 * follows the enabled state at construction.
 */
#include "tlworkspacedocumentlinkitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlnode.h"

TLWorkspaceDocumentLinkItem::TLWorkspaceDocumentLinkItem(TLFeatLink* link, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(linkText(link), link->isEnabled() ? QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)) : QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)), link->id(), parent)
{
}

QString TLWorkspaceDocumentLinkItem::linkText(const TLFeatLink* link)
{
    const TLPort* from = link->fromPort();
    const TLPort* to = link->toPort();
    // An end without a port or parent node gives an empty name, so a link with just its source
    // attached to A reads "A -> ".
    const QString a = from && from->parentNode() ? from->parentNode()->name() : QString();
    const QString b = to && to->parentNode() ? to->parentNode()->name() : QString();
    return a + QStringLiteral(" -> ") + b;
}
