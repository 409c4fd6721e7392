// An output port of a transformer definition: which attributes and geometries of the inputs it
// keeps, and which it adds or removes, each possibly under a condition.
#pragma once

#include "baseport.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace ui::xform::def {

class OutputPort : public BasePort
{
public:
    using Condition = std::optional<ui::param::def::DynamicProperty<bool>>;

    enum class AttrType {
        Buffer = 0,
        Xml = 1,
        Json = 2,
        Char = 3,
        Varchar = 4,
        Binary = 5,
        Varbinary = 6,
        Binarybuffer = 7,
        Datetime = 8,
        Time = 9,
        Date = 10,
        Real64 = 11,
        Real32 = 12,
        Int32 = 13,
        Uint32 = 14,
        Int64 = 15,
        Uint64 = 16,
        Logical = 17,
        Int16 = 18,
        Uint16 = 19,
        Int8 = 20,
        Uint8 = 21,
        Number = 22
    };

    // Attributes of the inputs the port keeps.
    struct PreservesAttributes
    {
        ZYV_PARAM_OPTIONAL(QStringList, inputPorts, QStringList()) // absent: every input port
        ZYV_PARAM_OPTIONAL(QString, prefix, QString())
        Condition condition;
        std::optional<ui::param::def::ParameterOrConstant<QStringList>> attributeNames_;
        // The names, or a literal empty list when absent.
        ui::param::def::ParameterOrConstant<QStringList> attributeNames() const;
        bool operator==(const PreservesAttributes&) const = default;
    };

    // Geometries of the inputs the port keeps.
    struct PreservesGeometry
    {
        ZYV_PARAM_OPTIONAL(QStringList, inputPorts, QStringList())
        Condition condition;
        bool operator==(const PreservesGeometry&) const = default;
    };

    // An attribute the port adds.
    struct Attribute
    {
        ui::param::def::ParameterOrConstant<QString> name = ui::param::def::makeConstant<QString>(QString());
        AttrType type = AttrType::Buffer;
        std::optional<int> width;
        std::optional<int> decimals; // key "decimal"
        Condition condition;
        bool operator==(const Attribute&) const = default;
    };

    // A geometry the port adds or removes.
    struct Geometry
    {
        std::optional<ui::param::def::ParameterOrConstant<QString>> name_;
        QList<int> geometryTypes;
        Condition condition;
        // The name, or the literal empty text when absent.
        ui::param::def::ParameterOrConstant<QString> name() const;
        bool operator==(const Geometry&) const = default;
    };

    OutputPort() = default;
    explicit OutputPort(const QString& portName) { name = portName; }

    std::optional<std::vector<PreservesAttributes>> preserveAttributes;
    std::vector<Attribute> attributesAdded;
    std::optional<std::vector<PreservesGeometry>> preservesGeometry;
    std::vector<Geometry> geometryAdded;
    std::vector<Geometry> geometryRemoved;

    bool isInput() const override { return false; }

    bool operator==(const OutputPort&) const = default;
};

// The name of an attribute type ("Buffer", "Varchar", …); empty for a value out of range.
QString attrTypeName(OutputPort::AttrType type);
// An attribute's type as one text: the lower-case type name, with "(width)" or "(width,decimals)".
QString outputPortAttributeTypeAsString(const OutputPort::Attribute& attribute);
// Reads a text written by outputPortAttributeTypeAsString into attribute's type, width and
// decimals; a text that does not parse gives fallback's. True when it parsed.
bool stringToOutputPortAttributeType(const QString& text, OutputPort::Attribute& attribute,
                                     const OutputPort::Attribute& fallback);
// The attributes a rejected-features port adds.
std::vector<OutputPort::Attribute> createRejectedAttributesAdded();

} // namespace ui::xform::def
