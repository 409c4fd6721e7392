/*
 * Shows a report of feature types and counts as a read-only table, and stores on OK whether the
 * dialog should appear again. The report is copied into an item model, which the table reads
 * through a sorting proxy. The OK click runs setDoNotShowAgain(), which writes the setting before
 * accepting. The dialog's size is kept apart from that, through the load and save overrides.
 */
#include "widgets/qzyvunexpectedinputdlg.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvcheckbox.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvnaturalsortproxymodel.h"
#include "widgets/qzyvtableview.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

const QString QZYVUnexpectedInputDlg::kSettingShowUnexpectedInputDlg = QStringLiteral("Show Unexpected Input Dialog");
const QString QZYVUnexpectedInputDlg::kUnexpectedInputDialogContext = QStringLiteral("UnexpectedInputDialog");

QZYVUnexpectedInputDlg::QZYVUnexpectedInputDlg(const QHash<QString, QString>& report, QWidget* parent)
    : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("UnexpectedInputDlg"));
    setWindowTitle(tr("Unexpected Input"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QZYVLabel(
        QStringLiteral("Message"),
        tr("During translation, some features were read that did not match a reader feature type in the "
           "workspace.<br>This can happen if the reader dataset is changed, or a reader feature type removed or "
           "renamed.<br><br>The following unexpected feature types were read:"),
        this);
    message->setWordWrap(true);
    layout->addWidget(message);

    // The view does not take ownership of a model set on it, so the model and its proxy are made
    // children of the dialog and live as long as the table needs them.
    auto* model = new QStandardItemModel(this);
    model->setHorizontalHeaderLabels({tr("Feature Type"), tr("Feature Count")});
    // A QHash iterates in no defined order, so the order of the rows in this model means nothing;
    // ordering is left to the proxy. The item model takes ownership of the appended items.
    for (auto it = report.cbegin(); it != report.cend(); ++it)
        model->appendRow({new QStandardItem(it.key()), new QStandardItem(it.value())});
    auto* proxy = new QZYVNaturalSortProxyModel(this);
    proxy->setSourceModel(model);
    table_ = new QZYVTableView(this);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setSortOnHeaderClick(true);
    table_->setModel(proxy);
    layout->addWidget(table_);

    doNotShow_ = new QZYVCheckBox(QStringLiteral("DoNotShowThisAgain"), tr("Do not show this dialog again"), this);
    layout->addWidget(doNotShow_);
    layout->addSpacing(5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // The button's own click is connected, not the box's accepted() signal, so setDoNotShowAgain()
    // has to close the dialog itself.
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &QZYVUnexpectedInputDlg::setDoNotShowAgain);
}

QZYVUnexpectedInputDlg::~QZYVUnexpectedInputDlg() = default;

QList<QPair<QString, QString>> QZYVUnexpectedInputDlg::rows() const
{
    QList<QPair<QString, QString>> result;
    // This is the proxy, not the item model, so the rows come out in the order the table has them.
    const QAbstractItemModel* model = table_->model();
    for (int row = 0; row < model->rowCount(); ++row)
        result.append({model->index(row, 0).data().toString(), model->index(row, 1).data().toString()});
    return result;
}

void QZYVUnexpectedInputDlg::setDoNotShowAgain()
{
    // The setting says "show", the box says "do not show", hence the negation: a ticked box stores
    // false, an unticked one true.
    ui::core::SettingsManager::instance()->setValue(ui::core::kStatValFlag, kSettingShowUnexpectedInputDlg,
                                                    !doNotShow_->isChecked());
    accept();
}

void QZYVUnexpectedInputDlg::loadSettings()
{
    // Loading and saving must use the same context key, or the stored size would not be found
    // again.
    loadSizeSettings(kUnexpectedInputDialogContext);
}

void QZYVUnexpectedInputDlg::saveSettings()
{
    saveSizeSettings(kUnexpectedInputDialogContext);
}

#include "moc_qzyvunexpectedinputdlg.cpp"
