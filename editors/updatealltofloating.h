// Switches every transformer of the workspace made by a build up to 15178 (integer division) to
// build 15180 (floating-point division), as one undoable step; undo gives each its build back.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QHash>

class UpdateAllToFloating : public TLSuperDocOperation
{
public:
    static constexpr int kLastIntegerDivisionBuild = 15178;
    static constexpr int kFloatingDivisionBuild = 15180;

    explicit UpdateAllToFloating(TLSuperDoc& superDoc);

    void doOperation() override;
    void undoOperation() override;

    // The builds the last do replaced, by transformer id.
    const QHash<unsigned long long, int>& previousBuilds() const { return previous_; }

private:
    QHash<unsigned long long, int> previous_;
};
