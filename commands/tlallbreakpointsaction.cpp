#include "commands/tlallbreakpointsaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/linkbreakpointoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

#include <memory>

namespace {

// The document's connections that carry a breakpoint, in document order.
QList<TLFeatLink*> linksWithBreakpoints(const TLDoc* doc)
{
    QList<TLFeatLink*> links;
    if (doc)
        for (TLFeatLink* link : doc->featureLinks())
            if (link->breakpoint())
                links.append(link);
    return links;
}

} // namespace

TLInspectionAllAction::TLInspectionAllAction(OpType type, QObject* parent, TLCanvas* canvas)
    : QZYVAbstractTriggeredAction(QStringLiteral("InspectionAllInspectionPoints"), parent), canvas_(canvas), type_(type)
{
    switch (type) {
    case RemoveAll:
        setText(tr("Remove All Breakpoints"));
        setToolTip(tr("Remove All Breakpoints"));
        setStatusTip(tr("Remove all breakpoints from workspace"));
        break;
    case EnableAll:
        setText(tr("Enable All Breakpoints"));
        setToolTip(tr("Enable All Breakpoints"));
        setStatusTip(tr("Enable all breakpoints in workspace"));
        break;
    case DisableAll:
        setText(tr("Disable All Breakpoints"));
        setToolTip(tr("Disable All Breakpoints"));
        setStatusTip(tr("Disable all breakpoints in workspace"));
        break;
    }
    setEnabled(false);
    const TLDoc* doc = document();
    if (!doc)
        return;
    const QList<TLFeatLink*> links = linksWithBreakpoints(doc);
    setVisible(!links.isEmpty());
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const TLFeatLink* link : links)
        (link->breakpoint()->isEnabled() ? anyEnabled : anyDisabled) = true;
    setEnabled(type == RemoveAll ? !links.isEmpty() : type == EnableAll ? anyDisabled : anyEnabled);
}

TLDoc* TLInspectionAllAction::document() const
{
    TLCanvas* canvas = canvas_ ? canvas_.data() : tlcommand::currentCanvasFor(this);
    return canvas ? canvas->document() : nullptr;
}

void TLInspectionAllAction::onTriggered()
{
    TLDoc* doc = document();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc)
        return;
    const LinkBreakpointOperation::OpType op = type_ == RemoveAll ? LinkBreakpointOperation::Remove
        : type_ == EnableAll                                     ? LinkBreakpointOperation::Enable
                                                                 : LinkBreakpointOperation::Disable;
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    for (const TLFeatLink* link : linksWithBreakpoints(doc)) {
        // A breakpoint already in the wanted state is left out: undo would switch it the other way.
        if (type_ != RemoveAll && link->breakpoint()->isEnabled() == (type_ == EnableAll))
            continue;
        step->addOperation(new LinkBreakpointOperation(doc, link->id(), op));
    }
    step->setDescription(toolTip());
    DocumentController::executeOperation(std::move(step));
}

#include "moc_tlallbreakpointsaction.cpp"
