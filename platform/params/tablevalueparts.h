// The value of a table parameter taken apart and put together again: its parts by row and column (rows
// at the table's row delimiter, columns at its column delimiter), and the parts of the columns that
// name files a run reads.
#pragma once

#include "params/parametersettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ui::param::def {

class Parameter;

// The rows of a table value, each the list of its parts (cells); none for an empty value.
QList<QStringList> getValueParts(const QString& value, const TableSettings& table);
// The value made of those rows again.
QString getTableValue(const QList<QStringList>& rows, const TableSettings& table);
// Whether a table column's cells name files or folders a run reads: file settings that support
// reading or whose access mode is 2 (read and written), and no named connection.
bool isReadFileColumn(const Parameter& column);
// The non-empty parts of a table value that lie in the columns of a resource kind, in row and column
// order: kind 0 is files and folders the run reads (isReadFileColumn). Empty when the definition is no
// table or has no columns.
QStringList getTableColumnValues(const Parameter& definition, const QString& value, int resourceType);

} // namespace ui::param::def
