/*
 * Shows the breakpoint of a connection and opens its editor or removes it through canvas actions.
 * The row's own id is the breakpoint's, while the actions are given connectionId_, the id of the
 * connection holding it. Both handlers work on the current canvas and do nothing without one or
 * when connectionId_ is INVALID_ID.
 */
#include "tlworkspacedocumentbreakpointitem.h"

#include "tlsuperdocview.h"

#include "actions/breakpointaction.h"
#include "actions/editbreakpointaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlport.h"

namespace {

QIcon breakpointIcon(const Breakpoint* breakpoint)
{
    const QString key = QString::fromLatin1(qzyvres::Icon::kBreakpoint);
    // Only an existing, disabled breakpoint gets the disabled icon; a null one gets the normal
    // icon.
    return breakpoint && !breakpoint->isEnabled() ? QZYVResourceManager::getDisabledResourceIcon(key)
                                                  : QZYVResourceManager::getResourceIcon(key);
}

unsigned long long holdingConnection(Breakpoint* breakpoint)
{
    TLObject* top = breakpoint ? breakpoint->topLevelObject() : nullptr;
    // The type test keeps the id of some other top-level object from reaching actions that expect
    // a connection.
    return top && top->objectType() == TLObjProps::FeatureLink ? top->id() : TLObject::INVALID_ID;
}

} // namespace

// A link without a breakpoint still makes a row: it is named by linkText, has INVALID_ID as its
// id, and ignores double click and Delete.
TLWorkspaceDocumentBreakpointItem::TLWorkspaceDocumentBreakpointItem(TLFeatLink* link, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(link->breakpoint() ? link->breakpoint()->name() : linkText(link),
                                  breakpointIcon(link->breakpoint()),
                                  link->breakpoint() ? link->breakpoint()->id() : TLObject::INVALID_ID, parent),
      connectionId_(holdingConnection(link->breakpoint()))
{
}

QString TLWorkspaceDocumentBreakpointItem::linkText(const TLFeatLink* link)
{
    const TLPort* from = link->fromPort();
    const TLPort* to = link->toPort();
    // A missing port or parent node leaves its side empty, so a link with only a target named
    // Tester reads " -> Tester".
    const QString a = from && from->parentNode() ? from->parentNode()->name() : QString();
    const QString b = to && to->parentNode() ? to->parentNode()->name() : QString();
    return a + QStringLiteral(" -> ") + b;
}

void TLWorkspaceDocumentBreakpointItem::onDoubleClicked()
{
    TLCanvas* canvas = superView() ? superView()->currentCanvas() : nullptr;
    if (!canvas || connectionId_ == TLObject::INVALID_ID)
        return;
    // The action lives on the stack and is gone when this method returns, so its work has to be
    // done within trigger().
    EditBreakpointAction edit(canvas, connectionId_, nullptr);
    edit.trigger();
}

void TLWorkspaceDocumentBreakpointItem::onDeletePressed()
{
    TLCanvas* canvas = superView() ? superView()->currentCanvas() : nullptr;
    if (!canvas || connectionId_ == TLObject::INVALID_ID)
        return;
    BreakpointAction remove(canvas, connectionId_, BreakpointAction::Remove, nullptr);
    remove.trigger();
}
