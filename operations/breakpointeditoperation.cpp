/*
 * Do and undo share doOperationPriv and differ only in the values they pass. It looks the
 * breakpoint up by id on each run, sets the values, and hands the same values with the parent link
 * to DocumentController. Both sets come from the caller, so undo writes what was passed as old,
 * not what the breakpoint held just before the do.
 */
#include "operations/breakpointeditoperation.h"

#include "document/documentcontroller.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

BreakpointEditOperation::BreakpointEditOperation(TLDoc* doc, unsigned long long breakpointId,
                                                 const QHash<QString, QString>& oldValues,
                                                 const QHash<QString, QString>& newValues)
    : TLLocalDocOperation<TLDoc>(doc),
      breakpointId_(breakpointId),
      oldValues_(oldValues),
      newValues_(newValues)
{ }

BreakpointEditOperation::~BreakpointEditOperation() = default;

void BreakpointEditOperation::doOperationPriv(TLDoc* doc, const QHash<QString, QString>& values)
{
    TLObject* object = doc->objectWithID(breakpointId_);
    auto* breakpoint = dynamic_cast<Breakpoint*>(object);
    // The cast is also null when the id finds nothing, so object is not read in that case.
    if (!breakpoint || object->objectType() != TLObjProps::BreakpointObject)
        return;
    breakpoint->setParmValues(values);
    auto* link = dynamic_cast<TLFeatLink*>(breakpoint->parentObject());
    DocumentController::updateRemoteBreakpoint(link, true, values);
}

void BreakpointEditOperation::doOperation(TLDoc* doc)
{
    doOperationPriv(doc, newValues_);
}

void BreakpointEditOperation::undoOperation(TLDoc* doc)
{
    doOperationPriv(doc, oldValues_);
}

#include "moc_breakpointeditoperation.cpp"
