#include "params/tablevalueparts.h"

#include "params/defparameter.h"

namespace ui::param::def {

namespace {

bool tableColumnOfKind(const Parameter& column, int resourceType)
{
    if (resourceType != 0)
        return false;
    const auto* file = column.settingsAs<FileSettings>();
    return file && file->supportsRead() && !isNamedConnection(column);
}

} // namespace

QList<QStringList> getValueParts(const QString& value, const TableSettings& table)
{
    QList<QStringList> rows;
    if (value.isEmpty())
        return rows;
    for (const QString& row : value.split(table.rowDelimiter()))
        rows.append(row.split(table.columnDelimiter()));
    return rows;
}

QString getTableValue(const QList<QStringList>& rows, const TableSettings& table)
{
    QStringList joined;
    for (const QStringList& row : rows)
        joined.append(row.join(table.columnDelimiter()));
    return joined.join(table.rowDelimiter());
}

QStringList getTableColumnValues(const Parameter& definition, const QString& value, int resourceType)
{
    QStringList values;
    const auto* table = definition.settingsAs<TableSettings>();
    if (!table || table->columns.empty())
        return values;
    const size_t columns = table->columns.size();
    for (const QStringList& row : getValueParts(value, *table))
        for (qsizetype i = 0; i < row.size(); ++i)
            if (tableColumnOfKind(*table->columns[size_t(i) % columns], resourceType) && !row[i].isEmpty())
                values.append(row[i]);
    return values;
}

} // namespace ui::param::def
