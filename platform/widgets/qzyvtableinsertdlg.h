// Asks for the size of a table to insert into rich text: rows and columns, each 1 to 100.
#pragma once

#include "widgets/qzyvdialog.h"

class QSpinBox;

class QZYVTableInsertDlg : public QZYVDialog
{
    Q_OBJECT

public:
    explicit QZYVTableInsertDlg(QWidget* parent = nullptr);

    int rows() const;
    int cols() const;
    void setRows(int rows);
    void setCols(int cols);

private:
    QSpinBox* rows_;
    QSpinBox* cols_;
};
