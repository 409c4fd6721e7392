/*
 * Converts attribute types between the enum and text such as "varchar(200)", and supplies defaults
 * for absent port fields. Writing and parsing share one name table, so a type name written in
 * lower case is found again when read. The file also builds the two attributes that describe a
 * rejection.
 */
#include "outputport.h"

#include <QRegularExpression>

namespace ui::xform::def {

namespace {

// Indexed by the numeric value of AttrType, so both must keep the same order: Varchar is 4 and
// names the fifth entry. A new enum value needs its name at the matching place.
const char* const kAttrTypeNames[] = {"Buffer",    "Xml",          "Json",     "Char",  "Varchar", "Binary",
                                      "Varbinary", "Binarybuffer", "Datetime", "Time",  "Date",    "Real64",
                                      "Real32",    "Int32",        "Uint32",   "Int64", "Uint64",  "Logical",
                                      "Int16",     "Uint16",       "Int8",     "Uint8", "Number"};
constexpr int kAttrTypeCount = int(sizeof(kAttrTypeNames) / sizeof(kAttrTypeNames[0]));

} // namespace

ui::param::def::ParameterOrConstant<QStringList> OutputPort::PreservesAttributes::attributeNames() const
{
    return attributeNames_.value_or(ui::param::def::makeConstant<QStringList>(QStringList()));
}

ui::param::def::ParameterOrConstant<QString> OutputPort::Geometry::name() const
{
    return name_.value_or(ui::param::def::makeConstant<QString>(QString()));
}

QString attrTypeName(OutputPort::AttrType type)
{
    // The range check matters because an enum can hold a number cast from elsewhere; such a value
    // gives empty text instead of a read past the table.
    const int index = int(type);
    return index >= 0 && index < kAttrTypeCount ? QString::fromLatin1(kAttrTypeNames[index]) : QString();
}

QString outputPortAttributeTypeAsString(const OutputPort::Attribute& attribute)
{
    QString text = attrTypeName(attribute.type).toLower();
    // Width 10 and decimals 2 give "(10,2)". Decimals alone keep the comma, as in "(,2)", so that
    // they are not read back as a width.
    if (attribute.width && attribute.decimals)
        text += QStringLiteral("(%1,%2)").arg(*attribute.width).arg(*attribute.decimals);
    else if (attribute.width)
        text += QStringLiteral("(%1)").arg(*attribute.width);
    else if (attribute.decimals)
        text += QStringLiteral("(,%1)").arg(*attribute.decimals);
    return text;
}

bool stringToOutputPortAttributeType(const QString& text, OutputPort::Attribute& attribute,
                                     const OutputPort::Attribute& fallback)
{
    // The digits before the comma may be missing, which lets "(,2)" parse. The whole text must
    // match, so trailing characters other than spaces make it fail.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([A-Za-z0-9]+)\\s*(?:\\(\\s*(\\d*)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    int type = -1;
    if (match.hasMatch()) {
        for (int i = 0; i < kAttrTypeCount; ++i) {
            // Whole names are compared, so "int8" does not match "Uint8".
            if (match.captured(1).compare(QLatin1String(kAttrTypeNames[i]), Qt::CaseInsensitive) == 0)
                type = i;
        }
    }
    if (type < 0) {
        // Unknown type names end up here as well as malformed texts. The attribute's name and
        // condition are left alone in either case.
        const OutputPort::Attribute keep = fallback;
        attribute.type = keep.type;
        attribute.width = keep.width;
        attribute.decimals = keep.decimals;
        return false;
    }
    attribute.type = OutputPort::AttrType(type);
    // An empty capture means the number was not given and resets the field, so "char" clears a
    // width the attribute had before.
    attribute.width = match.captured(2).isEmpty() ? std::nullopt : std::optional<int>(match.captured(2).toInt());
    attribute.decimals = match.captured(3).isEmpty() ? std::nullopt : std::optional<int>(match.captured(3).toInt());
    return true;
}

std::vector<OutputPort::Attribute> createRejectedAttributesAdded()
{
    OutputPort::Attribute code;
    // The name is a literal constant, not a reference to a parameter.
    code.name = ui::param::def::makeConstant<QString>(QStringLiteral("zyv_rejection_code"));
    code.type = OutputPort::AttrType::Varchar;
    code.width = 200;
    OutputPort::Attribute message;
    message.name = ui::param::def::makeConstant<QString>(QStringLiteral("zyv_rejection_message"));
    message.type = OutputPort::AttrType::Varchar;
    message.width = 1000;
    return {code, message};
}

} // namespace ui::xform::def
