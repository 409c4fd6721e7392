/*
 * Copies a breakpoint's state into plain values, so the copy does not depend on the breakpoint
 * living on, and writes it later to the breakpoint that addBreakpoint returns for a link. Clauses
 * are read and written under the same parameter names, so a clause added to the constructor needs
 * its counterpart in applyToLink.
 */
#include "operations/breakpointcfg.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"

BreakpointCfg::BreakpointCfg(Breakpoint* breakpoint)
{
    // Without a breakpoint, values_ keeps its defaults: enabled, with an empty name and empty
    // clauses.
    if (!breakpoint)
        return;
    values_.name = breakpoint->name();
    values_.enabled = breakpoint->isEnabled();
    const QHash<QString, QString> parms = breakpoint->parmValues();
    // QHash::value gives an empty string for a parameter that is not in the hash, and applyToLink
    // then leaves that one unset.
    values_.action = parms.value(Breakpoint::kParmBreakpointAction);
    values_.condition = parms.value(Breakpoint::kParmBreakpointCondition);
    values_.testClause = parms.value(Breakpoint::kParmBreakpointTestClause);
    values_.boolOperator = parms.value(Breakpoint::kParmBreakpointBoolOperator);
    values_.compositeTest = parms.value(Breakpoint::kParmBreakpointCompositeTest);
    values_.hitCountClause = parms.value(Breakpoint::kParmBreakpointHitCountClause);
}

void BreakpointCfg::applyToLink(TLFeatLink* link) const
{
    if (!link)
        return;
    Breakpoint* breakpoint = link->addBreakpoint();
    if (!breakpoint)
        return;
    breakpoint->setEnabled(values_.enabled);
    // With no saved name, the breakpoint keeps the one it got from addBreakpoint.
    if (!values_.name.isEmpty())
        breakpoint->setName(values_.name);
    breakpoint->setEnabled(values_.enabled);
    // Clauses left empty stay unset, as they were.
    const auto set = [breakpoint](const QString& name, const QString& value) {
        if (!value.isEmpty())
            breakpoint->setParmValue(name, value);
    };
    set(Breakpoint::kParmBreakpointCondition, values_.condition.toLower());
    set(Breakpoint::kParmBreakpointTestClause, values_.testClause);
    set(Breakpoint::kParmBreakpointBoolOperator, values_.boolOperator);
    set(Breakpoint::kParmBreakpointCompositeTest, values_.compositeTest);
    set(Breakpoint::kParmBreakpointHitCountClause, values_.hitCountClause);
    set(Breakpoint::kParmBreakpointAction, values_.action);
}
