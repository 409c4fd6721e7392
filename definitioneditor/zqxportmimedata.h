// The port clipboard: copied or cut ports of one kind travel as "application/x-zyv-ports", a compact JSON
// object with one member, "inputPorts" or "outputPorts", holding the ports as definition files write
// them; the same JSON is set as plain text. Only the MIME format is read back, and content over the
// limits below (or JSON that does not parse) reads as no ports.
#pragma once

#include <xformdef/inputport.h>
#include <xformdef/outputport.h>

#include <variant>
#include <vector>

class QMimeData;

namespace zqxeditor {

inline constexpr char kPortMimeData[] = "application/x-zyv-ports";
// Clipboard content larger than this, or holding more ports, is not read.
inline constexpr qsizetype kMaxPortMimeBytes = qsizetype(16) << 20;
inline constexpr qsizetype kMaxPortMimePorts = 10000;

// Input ports (alternative 0) or output ports (alternative 1), in list order; by default no input ports.
using PortMimeData = std::variant<std::vector<ui::xform::def::InputPort>, std::vector<ui::xform::def::OutputPort>>;

void toMimeData(const PortMimeData& ports, QMimeData& data);
// The input ports when the content has any, else its output ports (possibly none).
PortMimeData fromMimeData(const QMimeData& data);
bool mimeDataContainsPorts(const QMimeData& data);

} // namespace zqxeditor
