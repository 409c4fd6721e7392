// Shared by the .zqxj reader and writer: keeping the keys of a file that the library does not know,
// and converting conditional properties of enumerations to and from their stored integer form.
#pragma once

#include <params/dynamicproperty.h>

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace ui::xform::def::detail {

// What source holds that written lacks: keys absent from written and, inside objects and arrays
// present in both, their own missing parts. Arrays whose objects carry a "name" are matched by
// name, others by position. Undefined when nothing is missing.
QJsonValue unknownPart(const QJsonValue& source, const QJsonValue& written);
// unknownPart for a written list made one element at a time, so that the whole list is never written at
// once: `count` elements, `written(i)` writes element i (an object with a "name"), `named(name)` is the
// index of the written element of that name, -1 for none; uniqueNames: no name is written twice.
QJsonValue unknownPartOfList(const QJsonValue& source, qsizetype count,
                             const std::function<QJsonValue(qsizetype)>& written,
                             const std::function<qsizetype(const QString&)>& named, bool uniqueNames);
// written with the parts recorded by unknownPart put back where written lacks them.
QJsonValue withUnknownPart(const QJsonValue& written, const QJsonValue& unknown);
// The same for a record's own object: the unknown keys as an object (empty when none), and the
// object with them put back.
QJsonObject unknownKeysOf(const QJsonObject& source, const QJsonObject& written);
QJsonObject withUnknownKeys(const QJsonObject& written, const QJsonObject& unknownKeys);

// The line (from 1) on which each value of a JSON text starts, by its path as the reader names it
// ("info", "versions[0].inputPorts[1]"; a member's line is its key's). Only meant for texts that
// parse; a broken text gives what was found before the break.
QHash<QString, int> jsonValueLines(const QByteArray& text);
// Puts "line N: " before each message from index first on: the line of the path the message
// starts with ("versions[0]: ..."), else of the top-level key it names in quotes, else line 1.
void addJsonLines(QList<QString>& messages, qsizetype first, const QHash<QString, int>& lines);

template <typename To, typename From, typename Convert>
ui::param::def::DynamicProperty<To> convertProperty(const ui::param::def::DynamicProperty<From>& property,
                                                    Convert convert)
{
    ui::param::def::DynamicProperty<To> result(convert(property.first()));
    for (const auto& clause : property.clauses())
        result.addClause(clause.condition, convert(clause.value));
    if (property.defaultValue())
        result.setDefaultValue(convert(*property.defaultValue()));
    if (property.elseValue())
        result.setElseValue(convert(*property.elseValue()));
    return result;
}

} // namespace ui::xform::def::detail
