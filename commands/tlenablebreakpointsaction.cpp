#include "commands/tlenablebreakpointsaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/linkbreakpointoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlobjprops.h"

#include <memory>

namespace {

// The selected connections whose breakpoint is not yet in the wanted state. Only those change: undoing
// the step then puts back exactly what it switched.
QList<TLFeatLink*> linksToSwitch(const TLCanvas* canvas, bool enable)
{
    QList<TLFeatLink*> links = tlcommand::selectedLinks(canvas);
    links.removeIf([enable](const TLFeatLink* link) {
        const Breakpoint* breakpoint = link->breakpoint();
        return !breakpoint || breakpoint->isEnabled() == enable;
    });
    return links;
}

} // namespace

TLInspectionEnableAction::TLInspectionEnableAction(bool enable, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("InspectionEnableInspectionPoint"), parent), enable_(enable)
{
    if (enable) {
        setText(tr("&Enable Breakpoints"));
        setToolTip(tr("Enable Breakpoints"));
        setStatusTip(tr("Enable breakpoint on selected connections"));
    } else {
        setText(tr("&Disable Breakpoints"));
        setToolTip(tr("Disable Breakpoints"));
        setStatusTip(tr("Disable breakpoints on selected connections"));
    }
}

TLCanvas* TLInspectionEnableAction::canvas() const
{
    return tlcommand::ownOrCurrentCanvasFor(this);
}

void TLInspectionEnableAction::updateState()
{
    const bool enabled = !linksToSwitch(canvas(), enable_).isEmpty();
    if (enabled != isEnabled())
        setEnabled(enabled);
}

void TLInspectionEnableAction::onTriggered()
{
    TLCanvas* target = canvas();
    TLDoc* doc = target ? target->document() : nullptr;
    const QList<TLFeatLink*> links = linksToSwitch(target, enable_);
    if (!doc || !doc->parent() || links.isEmpty())
        return;
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    for (const TLFeatLink* link : links)
        step->addOperation(new LinkBreakpointOperation(
            doc, link->id(), enable_ ? LinkBreakpointOperation::Enable : LinkBreakpointOperation::Disable));
    step->setDescription(enable_ ? tr("Enable %0 Breakpoint(s)").arg(links.size())
                                 : tr("Disable %0 Breakpoint(s)").arg(links.size()));
    DocumentController::executeOperation(std::move(step));
}

#include "moc_tlenablebreakpointsaction.cpp"
