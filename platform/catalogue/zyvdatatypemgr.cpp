#include "zyvdatatypemgr.h"

#include "datatypepattern.h"
#include "formatutil.h"

using ui::param::model::FormatUtil;

ZYVDataTypeMgr::ZYVDataTypeMgr(const QString& format, bool isSource) : format_(format), source_(isSource)
{
    if (const auto def = FormatUtil::instance().definition(format)) {
        valid_ = true;
        format_ = def->name;
        generic_ = def->genericDataTypes;
        default_ = def->defaultDataType;
        mappings_ = def->dataTypes;
    }
}

std::unique_ptr<ZYVDataTypeMgr> ZYVDataTypeMgr::create(const QString& format, bool isSource)
{
    auto mgr = std::make_unique<ZYVDataTypeMgr>(format, isSource);
    if (!mgr->isValid())
        return nullptr;
    return mgr;
}

std::unique_ptr<ZYVDataTypeMgr> getZYVDataTypeMapper(const QString& format, bool isSource)
{
    return ZYVDataTypeMgr::create(format, isSource);
}

void ZYVDataTypeMgr::addDataTypeMapping(const QString& formatType, const QString& zyvType, int encoding)
{
    const QString f = AttributeType::convertEncodingType(formatType.trimmed(), encoding, AttributeType::Plain);
    const QString z = AttributeType::convertEncodingType(zyvType.trimmed(), encoding, AttributeType::Plain);
    if (!DataTypePattern::isValid(f) || !DataTypePattern::isValid(z))
        return;
    mappings_.prepend({f, z});
}

QString ZYVDataTypeMgr::translate(const QString& type, QString FormatDefinition::TypeMapping::*from,
                                  QString FormatDefinition::TypeMapping::*to) const
{
    const QString text = type.trimmed();
    for (const auto& mapping : mappings_) {
        QHash<QString, QString> bindings;
        if (DataTypePattern::match(mapping.*from, text, bindings)) {
            const QString translated = DataTypePattern::substitute(mapping.*to, bindings);
            if (!translated.isEmpty())
                return translated;
        }
    }
    if (generic_ && FormatUtil::instance().isGenericType(text))
        return text;
    return QString();
}

QString ZYVDataTypeMgr::toZyvType(const QString& formatType) const
{
    return translate(formatType, &FormatDefinition::TypeMapping::format, &FormatDefinition::TypeMapping::zyv);
}

QString ZYVDataTypeMgr::toFormatType(const QString& zyvType) const
{
    return translate(zyvType, &FormatDefinition::TypeMapping::zyv, &FormatDefinition::TypeMapping::format);
}

AttributeType* ZYVDataTypeMgr::createAttributeTypeFromString(const QString& text, int encoding) const
{
    const QString plain = AttributeType::convertEncodingType(text.trimmed(), encoding, AttributeType::Plain);
    if (plain.isEmpty())
        return nullptr;
    const QString zyv = toZyvType(plain);
    if (!zyv.isEmpty())
        return new AttributeType(format_, plain, zyv);
    if (plain.startsWith(QLatin1String("zyv_")) && FormatUtil::instance().isGenericType(plain))
        return new AttributeType(format_, QString(), plain);
    return new AttributeType(format_, plain, QString());
}

void ZYVDataTypeMgr::makeFormatSpecific(AttributeType& type) const
{
    if (type.zyvType().isEmpty())
        return;
    if (type.format() == format_ && type.isFormatSpecific())
        return;
    QString formatType;
    for (const QString& candidate : FormatUtil::instance().conversionCandidates(type.zyvType())) {
        formatType = toFormatType(candidate);
        if (!formatType.isEmpty())
            break;
    }
    type = AttributeType(format_, formatType, type.zyvType());
}

QString ZYVDataTypeMgr::convert(const QString& type, const ZYVDataTypeMgr* target) const
{
    if (!target)
        return QString();
    QString zyv = toZyvType(type);
    if (zyv.isEmpty() && type.trimmed().startsWith(QLatin1String("zyv_"))
        && FormatUtil::instance().isGenericType(type.trimmed()))
        zyv = type.trimmed();
    if (zyv.isEmpty())
        return QString();
    for (const QString& candidate : FormatUtil::instance().conversionCandidates(zyv)) {
        const QString formatType = target->toFormatType(candidate);
        if (!formatType.isEmpty())
            return formatType;
    }
    return QString();
}

AttributeType* ZYVDataTypeMgr::defaultAttributeType() const
{
    if (default_.isEmpty())
        return nullptr;
    return createAttributeTypeFromString(default_, AttributeType::Plain);
}

QStringList ZYVDataTypeMgr::formatTypeNames() const
{
    QStringList out;
    for (const auto& mapping : mappings_) {
        if (!out.contains(mapping.format))
            out.append(mapping.format);
    }
    if (generic_) {
        for (const QString& g : FormatUtil::instance().genericTypeNames()) {
            if (!out.contains(g))
                out.append(g);
        }
    }
    return out;
}
