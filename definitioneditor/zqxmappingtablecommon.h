// What the upgrade mapping tables share: which side of an upgrade a table maps (the previous version
// onto the shown one, or the shown version onto the transformer that replaces it), the check of a
// column's value against its choices, and the assembly of one table from the table widget, a source
// model with a blank entry row and a choice delegate per choice column.
#pragma once

#include <params/stringvalidatefunc.h>

#include <QStringList>

class QStandardItemModel;
class QZYVBlankRowModel;
class QZYVChoiceDelegate;
class QZYVTableWidget;
class QWidget;

namespace ZqxMappingTableCommon {

enum class TableType : int {
    Regular = 0, // the previous version mapped onto the shown one: both sides are known
    ReplacedBy = 1, // the shown version mapped onto its replacement, whose side is free text
};

// A column's value must be one of its delegate's choices, unless the delegate takes free text.
class ChoiceValidateFunc : public ui::param::model::StringValidateFunc
{
public:
    explicit ChoiceValidateFunc(const QZYVChoiceDelegate& delegate) : delegate_(delegate) { }
    bool operator()(const QString& value, QString& message) const override;

private:
    const QZYVChoiceDelegate& delegate_;
};

// One table as its owner holds it; the widgets, models and delegates hang on Qt parents.
struct Table
{
    QZYVTableWidget* widget = nullptr;
    QStandardItemModel* source = nullptr;
    QZYVBlankRowModel* rows = nullptr;
};

// Builds a table of `columns` columns named `name` whose rows copy and paste under `clipboardId`.
Table assembleTable(const QString& name, const QString& clipboardId, int columns, QWidget* parent);
// A choice delegate for a column of the table, validity updates on.
QZYVChoiceDelegate* addChoiceDelegate(const Table& table, int column);
// The list with the empty choice first (added when missing).
QStringList withEmptyChoice(QStringList choices);
// A cell's display text; empty for a missing item.
QString cellText(const QStandardItemModel& model, int row, int column);
bool hasItem(const QStandardItemModel& model, int row, int column);

} // namespace ZqxMappingTableCommon
