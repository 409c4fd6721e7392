// A link's breakpoint as it was: its name, enabled state and clauses, put back as an equal breakpoint
// on another link (after a dataset update replaced the feature type the link ended at).
#pragma once

#include <QString>

class Breakpoint;
class TLFeatLink;

struct BreakpointStruct
{
    bool enabled = true;
    QString name;
    QString action;
    QString condition;
    QString testClause;
    QString boolOperator;
    QString compositeTest;
    QString hitCountClause;
};

class BreakpointCfg
{
public:
    explicit BreakpointCfg(Breakpoint* breakpoint);
    // Adds a breakpoint to the link and gives it the saved state (the condition in lower case).
    void applyToLink(TLFeatLink* link) const;
    const BreakpointStruct& values() const { return values_; }

private:
    BreakpointStruct values_;
};
