/*
 * Splits a table value into rows and cells at the table's delimiters, joins such rows back, and
 * picks out the cells of file-reading columns. getTableColumnValues runs getValueParts first and
 * then asks isReadFileColumn about each cell's column.
 */
#include "params/tablevalueparts.h"

#include "params/defparameter.h"

namespace ui::param::def {

bool isReadFileColumn(const Parameter& column)
{
    const auto* file = column.settingsAs<FileSettings>();
    return file && (file->accessMode() == 2 || file->supportsRead()) && !isNamedConnection(column);
}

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
    // A cell's column is its index modulo the column count, so with 3 columns the cell at index 4
    // of a long row counts as column 1. The return on an empty column list above keeps the divisor
    // from being zero.
    for (const QStringList& row : getValueParts(value, *table))
        for (qsizetype i = 0; i < row.size(); ++i)
            if (resourceType == 0 && isReadFileColumn(*table->columns[size_t(i) % columns]) && !row[i].isEmpty())
                values.append(row[i]);
    return values;
}

} // namespace ui::param::def
