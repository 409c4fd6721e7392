/*
 * Tells MCP formats by name: " mcp_x " matches after trimming, "MCPX" does not.
 */
#include "prompter/mcp.h"

namespace ui::prompter::mcp {

bool isMcpFormat(const QString& format)
{
    const QString name = format.trimmed();
    return name.compare(QLatin1String("MCP"), Qt::CaseInsensitive) == 0
        || name.startsWith(QLatin1String("MCP_"), Qt::CaseInsensitive);
}

} // namespace ui::prompter::mcp
