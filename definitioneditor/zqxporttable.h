// One table of the output-port editor: a titled, foldable group holding rows of text cells, with
// buttons to add and remove rows. Cells are plain texts; the editor gives them their meaning.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QTableWidget;

class ZqxPortTable : public QGroupBox
{
    Q_OBJECT

public:
    ZqxPortTable(const QString& groupName, const QString& groupTitle, const QString& tableName,
                 const QStringList& columnNames, const QStringList& columnTitles, QWidget* parent = nullptr);

    const QString& tableName() const { return tableName_; }
    const QStringList& columnNames() const { return columnNames_; }
    int columnOf(const QString& columnName) const { return columnNames_.indexOf(columnName); }

    // Rows of cell texts in column order.
    QList<QStringList> rows() const;
    void setRows(const QList<QStringList>& rows);
    void appendRow(const QStringList& cells);
    void clear();
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    int rowCount() const;
    // Ends an open cell editor, so that its text counts.
    void forceEditCommit();
    // A cell that cannot be edited while disabled, with the tip that says why (an empty tip removes it).
    void enableCell(int row, int column, bool enabled, const QString& tip);
    bool isCellEnabled(int row, int column) const;

    // The group is open (its table shown) or closed.
    bool isOpen() const;
    void setOpen(bool open);

    QTableWidget* tableView() const { return table_; }

signals:
    // A cell's text changed (by the user or through setCell).
    void cellUpdated(int row, int column, const QString& text);

private:
    QString tableName_;
    QStringList columnNames_;
    QTableWidget* table_ = nullptr;
    bool filling_ = false;
};
