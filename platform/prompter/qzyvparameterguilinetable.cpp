/*
 * Turns a parameter value of blank-separated cells into table rows and back. A value from the form
 * goes through showValue and rowsOfValue into model_. An edit in the table comes back through the
 * signals of model_ to storeValue, which rebuilds the text with widgetValue and valueOfRows and
 * commits it when it differs from the parameter's value. The view works on rows_, which lies over
 * model_, while the code here reads and writes model_ itself. The flag showing_ keeps loading a
 * value from being taken for an edit.
 */
#include "prompter/qzyvparameterguilinetable.h"

#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvblankrowmodel.h"
#include "widgets/qzyvchoicedelegate.h"
#include "widgets/qzyvsortabletableview.h"
#include "widgets/qzyvtablewidget.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QHeaderView>
#include <QStandardItemModel>

QZYVParameterGuiLineTable::QZYVParameterGuiLineTable(ui::param::model::Parameter* parameter,
                                                     const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    const auto* settings = parameter->definition().settingsAs<ui::param::def::TableSettings>();
    const int columns = settings ? int(settings->columns.size()) : 1;
    table_ = new QZYVTableWidget(name() + QStringLiteral("Table"), this);
    table_->setMoveButtonsVisible(true, false);
    // At least one column is needed even for a definition that lists none: showValue hands this
    // count to rowsOfValue, whose loop moves on by it and would never end with 0.
    model_ = new QStandardItemModel(0, std::max(1, columns), table_);
    rows_ = new QZYVBlankRowModel(table_);
    rows_->setSourceModel(model_);
    table_->setModel(rows_, nullptr);
    table_->view()->setSingleClickEditEnabled(true);
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        const ui::param::def::Parameter& definition = *settings->columns[size_t(column)];
        headers.append(definition.prompt().isEmpty() ? definition.name() : definition.prompt());
        QZYVStyledItemDelegate* delegate = nullptr;
        if (definition.choiceSettings()) {
            auto* choices = new QZYVChoiceDelegate(table_->view());
            // The empty first choice lets a pick-list cell be blank, which valueOfRows treats as
            // an empty cell.
            QStringList values{QString()};
            for (const auto& choice : definition.choiceSettings()->choiceList())
                values.append(choice.value());
            choices->setChoices(values);
            choices->setEditable(false, nullptr);
            delegate = choices;
        } else {
            delegate = new QZYVStyledItemDelegate(table_->view());
        }
        table_->view()->setItemDelegateForColumn(column, delegate);
        // Appended in column order, one per column, so that the list index is the column number
        // for delegateForColumn.
        delegates_.append(delegate);
    }
    model_->setHorizontalHeaderLabels(headers);
    editorRow()->addWidget(table_);
    // Edits, removals and additions all lead to the same slot. A signal that leaves the text as it
    // was, such as the insertion of a blank row, ends at the comparison in storeValue.
    connect(model_, &QStandardItemModel::dataChanged, this, &QZYVParameterGuiLineTable::storeValue);
    connect(model_, &QStandardItemModel::rowsRemoved, this, &QZYVParameterGuiLineTable::storeValue);
    connect(model_, &QStandardItemModel::rowsInserted, this, &QZYVParameterGuiLineTable::storeValue);
    finishSetup();
}

QZYVParameterGuiLineTable::~QZYVParameterGuiLineTable() = default;

int QZYVParameterGuiLineTable::columnCount() const
{
    return model_->columnCount();
}

QZYVStyledItemDelegate* QZYVParameterGuiLineTable::delegateForColumn(int column) const
{
    return delegates_.value(column);
}

QList<QStringList> QZYVParameterGuiLineTable::rowsOfValue(const QString& value, int columns)
{
    QList<QStringList> rows;
    // The split comes before the decoding, so a blank that decoding brings back stays inside its
    // cell. With 2 columns, three cells a, b and c give the one row (a, b): the next step would
    // need 4 cells and there are 3. The column count must be above 0.
    const QStringList cells = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Whole rows only: cells left over after the last whole row are not shown.
    for (qsizetype at = 0; at + columns <= cells.size(); at += columns) {
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row.append(ui::core::zyvParsableTextDecode(cells.at(at + column)));
        rows.append(row);
    }
    return rows;
}

QString QZYVParameterGuiLineTable::valueOfRows(const QList<QStringList>& rows)
{
    // Rows without any text are dropped, and so are rows without cells, for which all_of is true.
    // The rows (a, empty) and (empty, empty) thus give two cells: the encoded a and <space>. The
    // marker is needed because rowsOfValue skips empty parts when it splits; without it the later
    // cells would move one column to the left.
    QStringList cells;
    for (const QStringList& row : rows) {
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& text) { return text.isEmpty(); }))
            continue;
        // An empty cell still takes its place in the row.
        for (const QString& text : row)
            cells.append(text.isEmpty() ? QStringLiteral("<space>") : ui::core::zyvParsableTextEncode(text));
    }
    return cells.join(QLatin1Char(' '));
}

QString QZYVParameterGuiLineTable::widgetValue() const
{
    QList<QStringList> rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model_->columnCount(); ++column)
            cells.append(model_->index(row, column).data(Qt::DisplayRole).toString());
        rows.append(cells);
    }
    return valueOfRows(rows);
}

void QZYVParameterGuiLineTable::showValue(const QString& value)
{
    // Every change of the form shows every field again: a table that already shows the value keeps its
    // rows (and an editor open in one of them).
    if (value == widgetValue())
        return;
    // Removing, inserting and filling rows each emit a signal of model_. Without the flag,
    // storeValue would commit the half-loaded table over the value being shown.
    showing_ = true;
    model_->removeRows(0, model_->rowCount());
    const QList<QStringList> rows = rowsOfValue(value, model_->columnCount());
    for (const QStringList& row : rows) {
        const int at = model_->rowCount();
        model_->insertRow(at);
        // Trimming makes a cell that decodes to nothing but blanks an empty one, and it also takes
        // the blanks off both ends of other cells.
        for (int column = 0; column < row.size(); ++column)
            model_->setData(model_->index(at, column), row.at(column).trimmed(), Qt::EditRole);
    }
    showing_ = false;
}

void QZYVParameterGuiLineTable::setReadOnly(bool readOnly)
{
    QZYVParameter::setReadOnly(readOnly);
    table_->view()->setEnabled(!readOnly);
}

QWidget* QZYVParameterGuiLineTable::valueWidget() const
{
    return table_->view();
}

void QZYVParameterGuiLineTable::setCell(int row, int column, const QString& text)
{
    // With 1 row present, writing to row 3 adds three rows. They are blank and so don't change the
    // stored text; it is the write below that reaches storeValue, through dataChanged.
    while (model_->rowCount() <= row)
        model_->insertRow(model_->rowCount());
    const QModelIndex index = model_->index(row, column);
    if (QZYVStyledItemDelegate* delegate = delegateForColumn(column))
        delegate->setModelData(text, model_, index);
    else
        model_->setData(index, text, Qt::EditRole);
}

void QZYVParameterGuiLineTable::setRows(const QList<QStringList>& rows)
{
    // While showValue fills the table, storeValue is held off, so the commit and the signal have
    // to happen here, once for the whole set of rows. Rows that give the parameter's present value
    // cause neither.
    const QString value = valueOfRows(rows);
    showValue(value);
    if (value != parameter()->value()) {
        commitValue(value);
        emit valueChanged(value);
    }
}

void QZYVParameterGuiLineTable::clearValue()
{
    model_->removeRows(0, model_->rowCount());
    // Removing rows already triggers a store, but an empty table emits nothing. That matters for a
    // value of one cell under two columns: it shows no row, yet the parameter still has to be
    // emptied.
    storeValue();
}

void QZYVParameterGuiLineTable::storeValue()
{
    if (showing_ || updating())
        return;
    const QString value = widgetValue();
    if (value == parameter()->value())
        return;
    commitValue(value);
    emit valueChanged(value);
}
