/*
 * Walks the ports of one version and reports clashing names, dangling references and attribute
 * types whose width does not fit. validateInputPorts and validateOutputPorts each extend the key
 * path with their own key and loop over the ports; the output side then hands each port's lists to
 * a separate check, which adds its own key in turn. References to parameters and input ports are
 * resolved against the same version through foundParameterName and checkIfPortsExist. Results are
 * accumulated in a local value, so one bad port does not hide the findings of the next.
 */
#include "validation/portchecks.h"

#include "validation/dynamicpropertychecks.h"

#include <QSet>

namespace xform::validation::detail {

using ui::xform::def::OutputPort;
using ui::xform::def::TransformerVersion;

namespace {

// Adds nothing for an unset condition. The result is passed by reference and updated in place, so
// a caller can run this check and the port name check in a row without merging return values.
void checkCondition(const OutputPort::Condition& condition, const TransformerVersion& version,
                    const MessageDetails& details, ValidationResult& result)
{
    if (condition)
        updateOverallValidationResult(
            result, validateDynamicProperties(*condition, version, appendJsonKeyPath(details, QStringLiteral("condition")),
                                              false));
}

// A missing list and an empty one are treated alike, as naming no ports. No output ports are
// handed over, so a name that exists only as an output port is an error. Starting from an empty
// path, an unknown port X under preserveAttributes reads "outputPorts: preserveAttributes:
// inputPorts: name 'X' not found in inputPorts".
void checkInputPortNames(const std::optional<QStringList>& names, const TransformerVersion& version,
                         const MessageDetails& details, ValidationResult& result)
{
    if (names && !names->isEmpty())
        updateOverallValidationResult(result, checkIfPortsExist(*names, {}, &version.inputPorts, nullptr,
                                                                appendJsonKeyPath(details, QStringLiteral("inputPorts"))));
}

// A port's visibility condition, under "visible".
void checkVisibility(const ui::xform::def::BasePort& port, const TransformerVersion& version,
                     const MessageDetails& details, ValidationResult& result)
{
    if (port.visibility)
        updateOverallValidationResult(
            result,
            validateDynamicProperties(*port.visibility, version, appendJsonKeyPath(details, QStringLiteral("visible")), false));
}

} // namespace

// Names and template names are kept in two separate sets, so a name on one port does not clash
// with the same text used as a template name on another.
ValidationResult validateInputPorts(const TransformerVersion& version, const MessageDetails& details)
{
    const MessageDetails portDetails = appendJsonKeyPath(details, QStringLiteral("inputPorts"));
    ValidationResult result = ValidationResult::Ok;
    QSet<QString> names;
    QSet<QString> templateNames;
    // Cleared by the first port that has neither name nor template name; each further one is then
    // an error. Three such ports give two errors.
    bool oneUnnamedAllowed = true;
    for (const ui::xform::def::InputPort& port : version.inputPorts) {
        // The same call with the same argument is used by checkIfPortsExist, so the text tested
        // for uniqueness here is the text by which references find the port. Keep the two calls
        // alike.
        const QString templateName = port.getTemplateName(true);
        if (!port.name.isEmpty()) {
            // The first port with a name claims it and the later ones are reported: A, A, A gives
            // two errors.
            if (names.contains(port.name))
                updateOverallValidationResult(
                    result, writeError(QStringLiteral("name '%1' is not unique").arg(port.name), portDetails));
            else
                names.insert(port.name);
        }
        if (port.name.isEmpty() && templateName.isEmpty()) {
            if (oneUnnamedAllowed)
                oneUnnamedAllowed = false;
            else
                updateOverallValidationResult(
                    result,
                    writeError(QStringLiteral("More than one input port has both name and templateName empty"),
                               portDetails));
        }
        // An empty template name is left out of the set, so several ports that have a name but no
        // template name do not clash.
        if (!templateName.isEmpty()) {
            if (templateNames.contains(templateName))
                updateOverallValidationResult(
                    result,
                    writeError(QStringLiteral("templateName '%1' is not unique").arg(templateName), portDetails));
            else
                templateNames.insert(templateName);
        }
        checkVisibility(port, version, portDetails, result);
    }
    return result;
}

ValidationResult validateOutputPorts(const TransformerVersion& version, const MessageDetails& details)
{
    const MessageDetails portDetails = appendJsonKeyPath(details, QStringLiteral("outputPorts"));
    ValidationResult result = ValidationResult::Ok;
    QSet<std::pair<QString, QString>> seen;
    for (const OutputPort& port : version.outputPorts) {
        // Uniqueness is judged on the pair, unlike for input ports: two ports both named "Out" are
        // accepted when their template names differ. Ports with both texts empty share one key, so
        // the second of them is reported.
        const std::pair<QString, QString> key{port.name, port.templateName()};
        if (seen.contains(key))
            updateOverallValidationResult(
                result, writeError(QStringLiteral("name '%1' is not unique").arg(port.name), portDetails));
        else
            seen.insert(key);
        checkVisibility(port, version, portDetails, result);
        // This and the checks below all receive the unchanged portDetails and extend their own
        // copy, so the key of one list never ends up in the path of the next.
        updateOverallValidationResult(result,
                                      validateOutputPortsPreservesAttributes(port.preserveAttributes, version, portDetails));
        updateOverallValidationResult(result,
                                      validateOutputPortsPreservesGeometry(port.preservesGeometry, version, portDetails));
        updateOverallValidationResult(result, validateOutputPortsAttributesAdded(port.attributesAdded, version, portDetails));
        updateOverallValidationResult(
            result, validateOutputPortsGeometry(port.geometryAdded, version, portDetails, QStringLiteral("geometryAdded")));
        updateOverallValidationResult(
            result,
            validateOutputPortsGeometry(port.geometryRemoved, version, portDetails, QStringLiteral("geometryRemoved")));
    }
    return result;
}

ValidationResult validateOutputPortsPreservesAttributes(
    const std::optional<std::vector<OutputPort::PreservesAttributes>>& entries, const TransformerVersion& version,
    const MessageDetails& details)
{
    // A list that was not given is distinct from an empty one, but both end in Ok: the first
    // returns here, the second runs the loop zero times.
    if (!entries)
        return ValidationResult::Ok;
    const MessageDetails listDetails = appendJsonKeyPath(details, QStringLiteral("preserveAttributes"));
    ValidationResult result = ValidationResult::Ok;
    for (const OutputPort::PreservesAttributes& entry : *entries) {
        checkInputPortNames(entry.inputPortsOptional(), version, listDetails, result);
        checkCondition(entry.condition, version, listDetails, result);
        // The reference test has to come before std::get<0>, so that only names it accepts are
        // unpacked and looked up. The first false passed on lets the lookup accept all of the
        // form's parameter names, not just those that hold a value.
        if (entry.attributeNames_ && ui::param::def::isParameterReference(*entry.attributeNames_))
            updateOverallValidationResult(
                result, foundParameterName(std::get<0>(*entry.attributeNames_), version,
                                           appendJsonKeyPath(listDetails, QStringLiteral("attributeNames")), {}, false,
                                           false));
    }
    return result;
}

// Takes the list by value, unlike the neighbouring checks, so the loop reads its own copy. The
// entries are checked for their input ports and condition only.
ValidationResult validateOutputPortsPreservesGeometry(std::optional<std::vector<OutputPort::PreservesGeometry>> entries,
                                                      const TransformerVersion& version, const MessageDetails& details)
{
    if (!entries)
        return ValidationResult::Ok;
    const MessageDetails listDetails = appendJsonKeyPath(details, QStringLiteral("preservesGeometry"));
    ValidationResult result = ValidationResult::Ok;
    for (const OutputPort::PreservesGeometry& entry : *entries) {
        checkInputPortNames(entry.inputPortsOptional(), version, listDetails, result);
        checkCondition(entry.condition, version, listDetails, result);
    }
    return result;
}

// Sorts the attribute types into three groups: those that need a width, the number type with its
// looser rule, and the rest, which may have neither width nor decimals. One attribute can give
// several findings, since its name, size and condition are checked independently.
ValidationResult validateOutputPortsAttributesAdded(const std::vector<OutputPort::Attribute>& attributes,
                                                    const TransformerVersion& version, const MessageDetails& details)
{
    using Type = OutputPort::AttrType;
    const MessageDetails listDetails = appendJsonKeyPath(details, QStringLiteral("attributesAdded"));
    ValidationResult result = ValidationResult::Ok;
    for (const OutputPort::Attribute& attribute : attributes) {
        // The true passed on narrows the lookup to parameters that hold a value, so a reference to
        // one without a value is not found through the form. The other reference checks here pass
        // false.
        if (ui::param::def::isParameterReference(attribute.name))
            updateOverallValidationResult(
                result, foundParameterName(std::get<0>(attribute.name), version, listDetails, {}, true, false));
        checkForDeprecatedKey(attribute.decimals, QStringLiteral("decimal"), listDetails, result);
        const QString typeName = attrTypeToString(attribute.type);
        const bool sized = attribute.type == Type::Char || attribute.type == Type::Varchar
            || attribute.type == Type::Binary || attribute.type == Type::Varbinary;
        if (sized) {
            if (!attribute.width)
                updateOverallValidationResult(
                    result,
                    writeError(QStringLiteral("type '%1' requires a width but none was provided").arg(typeName),
                               listDetails));
        } else if (attribute.type == Type::Number) {
            // Either of the two figures is enough for a number. With decimals 2 and no width there
            // is only the deprecation warning below; with neither there is this error and then the
            // warning as well.
            if (!attribute.width && !attribute.decimals)
                updateOverallValidationResult(
                    result,
                    writeError(QStringLiteral("type '%1' requires a width but none was provided").arg(typeName),
                               listDetails));
            updateOverallValidationResult(result,
                                          writeWarning(QStringLiteral("Deprecated 'number' type specified."), listDetails));
        } else if (attribute.width || attribute.decimals) {
            // For the remaining types a size is the mistake, not its absence. A width alone,
            // decimals alone or both together give one error.
            updateOverallValidationResult(
                result,
                writeError(QStringLiteral("type '%1' must not have a width or decimal, but one was provided").arg(typeName),
                           listDetails));
        }
        checkCondition(attribute.condition, version, listDetails, result);
    }
    return result;
}

// Serves both geometry lists of a port, which follow the same rules. A name that is not a
// parameter reference is not checked, and an entry without a name still has its condition checked.
ValidationResult validateOutputPortsGeometry(const std::vector<OutputPort::Geometry>& geometries,
                                             const TransformerVersion& version, const MessageDetails& details,
                                             const QString& key)
{
    const MessageDetails listDetails = appendJsonKeyPath(details, key);
    ValidationResult result = ValidationResult::Ok;
    for (const OutputPort::Geometry& geometry : geometries) {
        if (geometry.name_ && ui::param::def::isParameterReference(*geometry.name_))
            updateOverallValidationResult(
                result, foundParameterName(std::get<0>(*geometry.name_), version, listDetails, {}, false, false));
        checkCondition(geometry.condition, version, listDetails, result);
    }
    return result;
}

} // namespace xform::validation::detail
