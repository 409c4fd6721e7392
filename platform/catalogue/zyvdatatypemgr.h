// The data types of one format on one side (reading or writing): turns the format's type texts into
// generic types and back, creates AttributeType objects and carries a type of one format into another
// through the generic conversion table. Built from the format catalogue; a workspace's mapping lines
// can add rows that take precedence.
#pragma once

#include "attributetype.h"
#include "formatdefinition.h"

#include <memory>

class ZYVDataTypeMgr
{
public:
    ZYVDataTypeMgr(const QString& format, bool isSource);

    // A manager for a format of the catalogue; null for an unknown format.
    static std::unique_ptr<ZYVDataTypeMgr> create(const QString& format, bool isSource);

    const QString& format() const { return format_; }
    bool isSource() const { return source_; }
    // Whether the catalogue knows the format.
    bool isValid() const { return valid_; }

    // Adds a row (format type, generic type) ahead of the catalogue's rows. Both texts are in the
    // given encoding (AttributeType::Encoding).
    void addDataTypeMapping(const QString& formatType, const QString& zyvType, int encoding = AttributeType::Plain);

    // The generic type of a type text of this format; empty when the format has no such type.
    QString toZyvType(const QString& formatType) const;
    // This format's spelling of a generic type, without conversion; empty when it has none.
    QString toFormatType(const QString& zyvType) const;

    // A new type object (owned by the caller) for a type text of this format or a generic type text;
    // a text that is neither keeps its text as the format spelling with no generic side. Null for an
    // empty text.
    AttributeType* createAttributeTypeFromString(const QString& text, int encoding = AttributeType::Plain) const;
    // Gives a type this format's spelling of its generic side (converting when the format lacks it).
    void makeFormatSpecific(AttributeType& type) const;

    // A type text of this format carried into target's format: the first of the generic type's
    // conversion candidates that target has. Empty when there is none (or the text is not a type of
    // this format), in which case callers use target's default.
    QString convert(const QString& type, const ZYVDataTypeMgr* target) const;

    QString defaultAttributeTypeName() const { return default_; }
    // The default type as a new object owned by the caller; null when the format has no default.
    AttributeType* defaultAttributeType() const;

    // The format's type patterns in table order, without repeats ("varchar(width)", "int32", ...).
    QStringList formatTypeNames() const;

private:
    // A type text matched against one side of the rows and spelt as the other side; a generic type
    // stands for itself when the format takes generic types.
    QString translate(const QString& type, QString FormatDefinition::TypeMapping::*from,
                      QString FormatDefinition::TypeMapping::*to) const;

    QString format_;
    bool source_ = false;
    bool valid_ = false;
    bool generic_ = false;
    QString default_;
    QList<FormatDefinition::TypeMapping> mappings_;
};

// A new data-type manager for a format and side, owned by the caller; null for an unknown format.
std::unique_ptr<ZYVDataTypeMgr> getZYVDataTypeMapper(const QString& format, bool isSource);
