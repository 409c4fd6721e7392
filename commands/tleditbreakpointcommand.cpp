#include "commands/tleditbreakpointcommand.h"

#include "actions/editbreakpointaction.h"
#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlobjprops.h"

namespace {

// The one selected object, when it is a connection with a breakpoint; else null.
TLFeatLink* editedLink(TLCanvas* canvas)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return nullptr;
    const QList<TLObjProps*> selected = canvas->selectedObjects();
    if (selected.size() != 1 || !selected.first() || !(selected.first()->objectType() & TLObjProps::FeatureLink))
        return nullptr;
    auto* link = dynamic_cast<TLFeatLink*>(doc->objectWithID(selected.first()->objectID()));
    return link && link->hasBreakpoint() ? link : nullptr;
}

} // namespace

TLInspectionEditInspectionPointAction::TLInspectionEditInspectionPointAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Edi&t Breakpoint..."), QStringLiteral("InspectionEditInspectionPoint"), parent)
{
    setToolTip(tr("Edit Breakpoint"));
    setStatusTip(tr("Edit breakpoint properties"));
}

TLCanvas* TLInspectionEditInspectionPointAction::canvas() const
{
    return tlcommand::ownOrCurrentCanvasFor(this);
}

void TLInspectionEditInspectionPointAction::updateState()
{
    const bool enabled = editedLink(canvas()) != nullptr;
    if (enabled != isEnabled())
        setEnabled(enabled);
}

void TLInspectionEditInspectionPointAction::onTriggered()
{
    TLCanvas* target = canvas();
    const TLFeatLink* link = editedLink(target);
    if (!link)
        return;
    EditBreakpointAction edit(target, link->id(), nullptr);
    edit.onTriggered();
}

#include "moc_tleditbreakpointcommand.cpp"
