#include "qzyvunexpectedinputdlg.h"

#include "qzyvinteraction.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QZYVUnexpectedInputDlg::QZYVUnexpectedInputDlg(const QHash<QString, QString>& report, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UnexpectedInputDlg"));
    setWindowTitle(tr("Unexpected Input"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Features were read that did not match a reader feature type in the workspace:"), this));
    QStringList names = report.keys();
    std::sort(names.begin(), names.end());
    table_ = new QTableWidget(int(names.size()), 2, this);
    table_->setHorizontalHeaderLabels({tr("Feature Type"), tr("Features")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < names.size(); ++row) {
        table_->setItem(row, 0, new QTableWidgetItem(names.at(row)));
        table_->setItem(row, 1, new QTableWidgetItem(report.value(names.at(row))));
    }
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QZYVUnexpectedInputDlg::~QZYVUnexpectedInputDlg() = default;

int QZYVUnexpectedInputDlg::exec()
{
    return QZYVInteraction::exec(this);
}

QList<QPair<QString, QString>> QZYVUnexpectedInputDlg::rows() const
{
    QList<QPair<QString, QString>> result;
    for (int row = 0; row < table_->rowCount(); ++row)
        result.append({table_->item(row, 0)->text(), table_->item(row, 1)->text()});
    return result;
}

#include "moc_qzyvunexpectedinputdlg.cpp"
