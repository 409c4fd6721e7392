// What the assistant chat library trades with the editor about the workspace: the summary of a context,
// the kinds of context the chat shows, and the names of the workspace resources the assistant may ask for.
#pragma once

#include "toolkit/ustring.h"

#include <QString>

#include <vector>

namespace ui::ai::comm {

struct ZYVContextNode
{
    vxk::UString name;
    vxk::UString kind;
    vxk::UString details;
};

struct ZYVContextSummary
{
    vxk::UString summary;
    std::vector<ZYVContextNode> nodes;
};

// What the context the assistant would see is made of.
enum class ContextType : int {
    NoContext = 0,
    Selection = 1,
    AIContextObjects = 2,
};

inline const QString kWorkspaceRoot = QStringLiteral("workspace://root");
inline const QString kWorkspaceActiveTab = QStringLiteral("workspace://active_tab");
inline const QString kWorkspaceActiveTabSelected = QStringLiteral("workspace://active_tab/selected");
inline const QString kWorkspaceRootSubdocs = QStringLiteral("workspace://root/subdocs");

} // namespace ui::ai::comm
