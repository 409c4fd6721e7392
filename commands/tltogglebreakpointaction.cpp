/*
 * Collects the selected links of one canvas, decides once for the whole selection whether
 * breakpoints are added or removed, and hands a compound operation to the document controller. The
 * enabled state and the trigger find the canvas through the same helper, so both judge the same
 * selection.
 */
#include "commands/tltogglebreakpointaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/linkbreakpointoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlobjprops.h"

#include <memory>

TLInspectionToggleInspectionPointAction::TLInspectionToggleInspectionPointAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Toggle Breakpoints"), QStringLiteral("InspectionToggleInspectionPoint"), parent)
{
    setShortcut(QKeySequence(tr("F9")));
    // The key reacts only while the widget holding the action, or a child of it, has focus, so
    // several canvases can each own an F9 action without ambiguity.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    setToolTip(tr("Toggle Breakpoints"));
    setStatusTip(tr("Add or remove breakpoints on selected connection"));
}

TLCanvas* TLInspectionToggleInspectionPointAction::canvas() const
{
    return tlcommand::ownOrCurrentCanvasFor(this);
}

void TLInspectionToggleInspectionPointAction::updateState()
{
    setEnabled(!tlcommand::selectedLinks(canvas()).isEmpty());
}

void TLInspectionToggleInspectionPointAction::onTriggered()
{
    TLCanvas* target = canvas();
    TLDoc* doc = target ? target->document() : nullptr;
    const QList<TLFeatLink*> links = tlcommand::selectedLinks(target);
    if (!doc || !doc->parent() || links.isEmpty())
        return;
    // A mixed selection is evened out first: of three links with one breakpoint, the other two get
    // one; the next trigger finds none lacking and removes all three.
    QList<TLFeatLink*> without;
    for (TLFeatLink* link : links)
        if (!link->hasBreakpoint())
            without.append(link);
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    if (!without.isEmpty()) {
        for (const TLFeatLink* link : std::as_const(without))
            step->addOperation(new LinkBreakpointOperation(doc, link->id(), LinkBreakpointOperation::Add));
    } else {
        for (const TLFeatLink* link : links)
            step->addOperation(new LinkBreakpointOperation(doc, link->id(), LinkBreakpointOperation::Remove));
    }
    step->setDescription(tr("Toggle Breakpoint"));
    DocumentController::executeOperation(std::move(step));
}

#include "moc_tltogglebreakpointaction.cpp"
