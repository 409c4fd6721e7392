// The dialog in which a cell that holds a table parameter is edited as a table: one column per column
// parameter of the definition, each a pick list of that column's choices (free text allowed), and a
// blank entry row for new rows. Its rows are read and written in the cell's text form (rows separated by
// blanks, the cells of a row by commas, each cell parsable-text encoded).
#pragma once

#include "params/defparameter.h"
#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

class QStandardItemModel;
class QZYVTableWidget;

class QZYVParameterTableDialog : public QZYVDialog
{
    Q_OBJECT

public:
    QZYVParameterTableDialog(const ui::param::def::Parameter& definition, const QString& text, QWidget* parent);
    ~QZYVParameterTableDialog() override;

    // The rows in the cell's text form; rows whose cells are all empty are left out.
    QString text() const;
    QZYVTableWidget* table() const { return table_; }

    static QList<QStringList> rowsOfText(const QString& text);
    static QString textOfRows(const QList<QStringList>& rows);

    // Test mode: "rows" (a list of lists of cell texts) replaces the rows.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void setRows(const QList<QStringList>& rows);
    QList<QStringList> rows() const;

    QZYVTableWidget* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
};
