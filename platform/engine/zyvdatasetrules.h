// The rules that read and write datasets inside the flow and run other workspaces: FeatureReader,
// FeatureWriter, AttributeFileReader and WorkspaceRunner. Their paths follow ZYVPathPolicy; what they
// write is written with the run's other destinations, once the whole network has run; a workspace runs
// in a child engine, never another program.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVDatasetRules
{
public:
    static void addTo(ZYVRuleTable& table);

    // How deep workspace runs may nest (a workspace that runs itself stops there).
    static constexpr int kMaxRunDepth = 4;
};
