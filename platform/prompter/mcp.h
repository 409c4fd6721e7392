// Formats that serve features to model-context-protocol clients. The catalogue names them "MCP" or
// "MCP_<variant>"; a workspace that writes one of them offers the protocol's settings in its forms.
#pragma once

#include <QString>

namespace ui::prompter::mcp {

// Whether the format (short name, any letter case) is an MCP format.
bool isMcpFormat(const QString& format);

} // namespace ui::prompter::mcp
