/*
 * Offers one of four breakpoint operations on a connection. The constructor taking properties
 * boils them down to three flags (there is a breakpoint, it is enabled, it may be toggled) and
 * picks visibility and enabled state from these. Triggering builds an operation from the stored
 * connection identifier and type.
 */
#include "actions/breakpointaction.h"

#include "canvas/tlcanvas.h"
#include "operations/linkbreakpointoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobjprops.h"

BreakpointAction::BreakpointAction(TLCanvas* canvas, TLObjProps* props, OpType type, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("Breakpoint"), parent),
      canvas_(canvas),
      type_(type)
{
    bool has = false;
    bool enabled = false;
    bool toggleable = false;
    // Null properties leave the three flags false and connectionId_ at 0, so Add is the one type
    // that shows.
    if (props) {
        const bool marker = props->objectType() == TLObjProps::BreakpointObject;
        // For a marker the parent is the connection, so connectionId_ names the connection in both
        // cases.
        connectionId_ = marker ? props->parentID() : props->objectID();
        if (marker) {
            has = true;
            // EnabledProperty has two roles here: on a marker it is the breakpoint's own state, on
            // a connection it decides whether the breakpoint may be toggled, and
            // BreakpointEnabledProperty holds the breakpoint's state.
            enabled = props->property(TLObjProps::EnabledProperty).toBool();
            toggleable = props->property(TLObjProps::CanBeEnabledProperty).toBool();
        } else {
            has = props->property(TLObjProps::HasBreakpointProperty).toBool();
            enabled = has && props->property(TLObjProps::BreakpointEnabledProperty).toBool();
            toggleable = has && props->property(TLObjProps::EnabledProperty).toBool();
        }
    }
    setTypeText();
    switch (type_) {
    case Add:
        setVisible(!has);
        break;
    case Remove:
        setVisible(has);
        break;
    case Enable:
        // Enable and Disable exclude each other. A connection with a disabled breakpoint has `has`
        // true and `enabled` false, so Enable and Remove show while Add and Disable are hidden.
        setVisible(has && !enabled);
        setEnabled(has && toggleable);
        break;
    case Disable:
        setVisible(has && enabled);
        setEnabled(has && toggleable);
        break;
    }
}

BreakpointAction::BreakpointAction(TLCanvas* canvas, unsigned long long connectionId, OpType type, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("Breakpoint"), parent),
      canvas_(canvas),
      connectionId_(connectionId),
      type_(type)
{
    setTypeText();
}

void BreakpointAction::setTypeText()
{
    switch (type_) {
    case Add:
        setText(tr("Add Breakpoint"));
        break;
    case Remove:
        setText(tr("Remove Breakpoint"));
        break;
    case Enable:
        setText(tr("Enable Breakpoint"));
        break;
    case Disable:
        setText(tr("Disable Breakpoint"));
        break;
    }
}

void BreakpointAction::onTriggered()
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // type_ is cast to the operation's own enum below, so values outside 0 to 3 are turned away
    // first.
    if (!doc || type_ < Add || type_ > Disable)
        return;
    auto* op = new LinkBreakpointOperation(doc, connectionId_, LinkBreakpointOperation::OpType(type_));
    // The undo step carries the text of the menu entry, for example "Add Breakpoint".
    op->setDescription(text());
    op->execute(false);
}

#include "moc_breakpointaction.cpp"
