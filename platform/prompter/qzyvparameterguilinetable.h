// The field of a table parameter: its rows in a table with a blank entry row, one column per column
// parameter of the definition (a pick list where that column has choices). The value is the cells, row
// by row, each parsable-text encoded and joined with blanks, so that it splits at " " into whole rows.
#pragma once

#include "prompter/qzyvparameter.h"

#include <QStringList>

class QStandardItemModel;
class QZYVBlankRowModel;
class QZYVStyledItemDelegate;
class QZYVTableWidget;

class QZYVParameterGuiLineTable : public QZYVParameter
{
    Q_OBJECT

public:
    QZYVParameterGuiLineTable(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                              QWidget* parent);
    ~QZYVParameterGuiLineTable() override;

    QString widgetKind() const override { return QStringLiteral("table"); }
    QString widgetValue() const override;

    QZYVTableWidget* tableWidget() const { return table_; }
    QStandardItemModel* tableModel() const { return model_; }
    int columnCount() const;
    // The delegate of a column (null for a column without one).
    QZYVStyledItemDelegate* delegateForColumn(int column) const;
    // Writes one cell through its column's delegate (a row past the end is added) and stores the value.
    void setCell(int row, int column, const QString& text);
    // Removes every row and stores the empty value.
    void clearValue();
    // Replaces every row and stores the value once.
    void setRows(const QList<QStringList>& rows);
    // The value of rows, as the field stores it.
    static QString valueOfRows(const QList<QStringList>& rows);

    // Read-only greys the table out; whether the parameter is enabled is the field's own state (the
    // field as a whole follows it), so a table built while its group was off works once the group is on.
    void setReadOnly(bool readOnly) override;

    // The cells of a value, row by row.
    static QList<QStringList> rowsOfValue(const QString& value, int columns);

signals:
    void valueChanged(const QString& value);

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    void storeValue();

    QZYVTableWidget* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QZYVBlankRowModel* rows_ = nullptr;
    QList<QZYVStyledItemDelegate*> delegates_;
    bool showing_ = false;
};
