// What the assistant chat asks the program for when the assistant wants to see the workspace. The
// program answers each request in full, on the GUI thread; an empty answer means "nothing to show".
#pragma once

#include "assistantchat/zyvcontextsummary.h"
#include "wsmodel/workspacesavemode.h"

#include <QString>

class IZYVAIResourceRequestCallbacks
{
public:
    virtual ~IZYVAIResourceRequestCallbacks() = default;

    virtual QString workspaceAsGraphViz(bool aiContextOnly) = 0;
    virtual QString workspaceAsJson(WorkspaceSaveMode mode) = 0;
    virtual ui::ai::comm::ZYVContextSummary workspaceAsSummary(bool aiContextOnly) = 0;
    virtual QString workspaceAsJsonByResourceType(const QString& resourceType) = 0;
};
