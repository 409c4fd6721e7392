/*
 * Runs one of four actions on a link's breakpoint, with undo passing the opposite action to the
 * same apply(). The breakpoint's id and parameter values are carried in the operation between
 * runs, because the breakpoint object itself does not last through a removal.
 */
#include "operations/linkbreakpointoperation.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

LinkBreakpointOperation::LinkBreakpointOperation(TLDoc* doc, unsigned long long linkId, OpType type)
    : TLLocalDocOperation<TLDoc>(doc),
      linkId_(linkId),
      type_(type)
{
    if (auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId)))
        if (Breakpoint* breakpoint = link->breakpoint()) {
            saved_ = breakpoint->parmValues();
            breakpointId_ = breakpoint->id();
        }
}

void LinkBreakpointOperation::apply(TLDoc* doc, int type)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link)
        return;
    switch (type) {
    case Add: {
        if (link->breakpoint())
            return;
        // The id is read back after creation, so that an add repeated after an undo asks for the
        // same id as the first time.
        Breakpoint* breakpoint = link->addBreakpoint(breakpointId_);
        breakpointId_ = breakpoint->id();
        // Empty on a first add to a link without a breakpoint, which then keeps the values it was
        // created with.
        if (!saved_.isEmpty())
            breakpoint->setParmValues(saved_);
        break;
    }
    case Remove:
        if (Breakpoint* breakpoint = link->breakpoint()) {
            // Values and id must be read before the removal; they are what the inverse Add works
            // from.
            saved_ = breakpoint->parmValues();
            breakpointId_ = breakpoint->id();
            link->removeBreakpoint();
        }
        break;
    case Enable:
    case Disable:
        if (Breakpoint* breakpoint = link->breakpoint())
            breakpoint->setEnabled(type == Enable);
        break;
    default: break;
    }
}

void LinkBreakpointOperation::doOperation(TLDoc* doc)
{
    apply(doc, type_);
}

void LinkBreakpointOperation::undoOperation(TLDoc* doc)
{
    // The final Remove is the answer for Add, the one type not tested by name.
    const int inverse = type_ == Remove ? Add : type_ == Enable ? Disable : type_ == Disable ? Enable : Remove;
    apply(doc, inverse);
}

#include "moc_linkbreakpointoperation.cpp"
