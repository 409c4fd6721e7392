#include "widgets/qzyvtableinsertdlg.h"

#include "widgets/qzyvobjectname.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

QZYVTableInsertDlg::QZYVTableInsertDlg(QWidget* parent) : QZYVDialog({}, parent)
{
    QZYVSetObjectName(this, QStringLiteral("TableInsertDialog"));
    setWindowTitle(tr("Insert Table"));
    rows_ = new QSpinBox(this);
    cols_ = new QSpinBox(this);
    QZYVSetObjectName(rows_, QStringLiteral("rows"));
    QZYVSetObjectName(cols_, QStringLiteral("cols"));
    for (QSpinBox* box : {rows_, cols_}) {
        box->setRange(1, 100);
        box->setValue(2);
    }
    auto* form = new QFormLayout;
    form->addRow(tr("Rows:"), rows_);
    form->addRow(tr("Columns:"), cols_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setResizable(false);
}

int QZYVTableInsertDlg::rows() const
{
    return rows_->value();
}

int QZYVTableInsertDlg::cols() const
{
    return cols_->value();
}

void QZYVTableInsertDlg::setRows(int rows)
{
    rows_->setValue(rows);
}

void QZYVTableInsertDlg::setCols(int cols)
{
    cols_->setValue(cols);
}

#include "moc_qzyvtableinsertdlg.cpp"
