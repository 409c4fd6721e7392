// Checks of one version's ports: unique names, at most one input port without any name, the ports'
// visibility conditions, and what each output port preserves, adds and removes.
#pragma once

#include "validation/sharedchecks.h"

#include "xformdef/outputport.h"
#include "xformdef/transformerversion.h"

namespace xform::validation::detail {

// Both functions append their own key, inputPorts or outputPorts, so the details passed in should
// stand at the version and not yet contain it.
ValidationResult validateInputPorts(const ui::xform::def::TransformerVersion& version, const MessageDetails& details);
ValidationResult validateOutputPorts(const ui::xform::def::TransformerVersion& version, const MessageDetails& details);

// Expects details that already stand at outputPorts, as do the three checks after it. Without
// entries the result is Ok.
ValidationResult validateOutputPortsPreservesAttributes(
    const std::optional<std::vector<ui::xform::def::OutputPort::PreservesAttributes>>& entries,
    const ui::xform::def::TransformerVersion& version, const MessageDetails& details);
// Referenced input ports are looked up in the version passed in, so it must be the one that owns
// the port.
ValidationResult validateOutputPortsPreservesGeometry(
    std::optional<std::vector<ui::xform::def::OutputPort::PreservesGeometry>> entries,
    const ui::xform::def::TransformerVersion& version, const MessageDetails& details);
// Takes a plain list, so no attributes and an empty list are the same case.
ValidationResult validateOutputPortsAttributesAdded(const std::vector<ui::xform::def::OutputPort::Attribute>& attributes,
                                                    const ui::xform::def::TransformerVersion& version,
                                                    const MessageDetails& details);
// The key only names the list in the messages; it does not change the rules.
ValidationResult validateOutputPortsGeometry(const std::vector<ui::xform::def::OutputPort::Geometry>& geometries,
                                             const ui::xform::def::TransformerVersion& version,
                                             const MessageDetails& details, const QString& key);

} // namespace xform::validation::detail
