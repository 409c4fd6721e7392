// How an instance of one version of a transformer definition is upgraded: replaced by another
// transformer, or carried to the next newer version through port and parameter mappings.
#pragma once

#include <params/dynamicproperty.h>

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace ui::xform::def {

struct UpgradeProperties
{
    struct ReplacedBy
    {
        QString name; // the replacing transformer
        std::optional<int> version;
        bool operator==(const ReplacedBy&) const = default;
    };

    struct PortMapping
    {
        enum class Direction { In = 0, Out = 1 };
        QString portName; // port of this version
        QString newName; // port of the newer side
        std::optional<Direction> direction;
        bool operator==(const PortMapping&) const = default;
    };

    // Old value to new value, with the values for an unused, a non-empty and an empty old value.
    struct ValueMappings
    {
        QMap<QString, QString> map;
        std::optional<QString> unusedValue;
        std::optional<QString> nonEmptyValue;
        std::optional<QString> emptyValue;
        bool isEmpty() const { return map.isEmpty() && !unusedValue && !nonEmptyValue && !emptyValue; }
        bool operator==(const ValueMappings&) const = default;
    };

    // A list value rewritten row by row: the value's comma-separated fields taken `fields` at a time, each
    // row written as `form`, in which %1, %2 ... stand for the row's fields as stored (pairs "old,new"
    // become the triples "old,RENAME,new" with the form "%1,RENAME,%2"). A last row that lacks fields takes
    // them empty.
    struct Rows
    {
        int fields = 1;
        QString form;
        bool operator==(const Rows&) const = default;
    };

    struct ParameterMapping
    {
        QString newName;
        // A parameter of this version whose value is taken, or a constant text.
        ui::param::def::ParameterOrConstant<QString> newValue = ui::param::def::makeConstant<QString>(QString());
        std::optional<ValueMappings> valueMappings;
        // Applied after the value mappings (transformer catalogue files only).
        std::optional<Rows> rows;
        bool operator==(const ParameterMapping&) const = default;

        // The value rewritten by `rows` (unchanged without them, and when empty).
        static QString rewriteRows(const QString& value, const Rows& rows);
    };

    std::optional<ReplacedBy> replacedBy;
    QList<PortMapping> portMappings;
    QList<ParameterMapping> parameterMappings;

    bool operator==(const UpgradeProperties&) const = default;
};

} // namespace ui::xform::def
