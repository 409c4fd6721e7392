/*
 * Shows the outcome of a transformer upgrade in a modal dialog and tells the caller whether a
 * report is to be exported. The entry point is display, which builds the dialog, runs it and then
 * reads the check box. The constructor sorts the statuses into a table of successes and two sets
 * of failed types, and adds the warning and table sections only when they have content. The user's
 * choice is kept in the settings and preselected the next time.
 */
#include "actions/postupgradedialog.h"

#include "actions/upgradereport.h"
#include "uicore/settingsmanager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Both the write in display and the read in the constructor take the key from here, so the stored
// choice is found again.
QString postupgradeExportKey()
{
    return QStringLiteral("CheckBoxStates/")
        + QLatin1String(detail::PostUpgradeDialog::kTransformerUpgradeExportReportContext);
}
} // namespace

namespace detail {

bool PostUpgradeDialog::display(const std::vector<UpgradeStatus>& statuses)
{
    PostUpgradeDialog dialog(statuses);
    dialog.exec();
    // The result of exec is not consulted: however the dialog is closed, the state of the check
    // box is the answer and is saved. It has to be read here, while the dialog on the stack still
    // exists.
    const bool wanted = dialog.export_->isChecked();
    ui::core::SettingsManager::instance()->setValue(postupgradeExportKey(), wanted);
    return wanted;
}

PostUpgradeDialog::PostUpgradeDialog(const std::vector<UpgradeStatus>& statuses)
    : QZYVDialog({}, nullptr)
{
    setObjectName(QStringLiteral("PostUpgradeDialog"));
    setWindowTitle(tr("Transformer Upgrade Report"));
    auto* layout = new QVBoxLayout(this);
    const std::vector<UpgradeStatus> rows = sortStatus(statuses);
    model_ = new QStandardItemModel(this);
    bool titles = false;
    // The title column is worth showing only when the documents differ: titles A, A, A give two
    // columns and A, B gives three. For an empty list the body does not run, so front() is not
    // called on it.
    for (const UpgradeStatus& status : rows)
        titles = titles || status.documentTitle != rows.front().documentTitle;
    QStringList headers{tr("Transformer Name"), tr("Transformer Type")};
    if (titles)
        headers.append(tr("Document Title"));
    model_->setHorizontalHeaderLabels(headers);
    // These sets hold types, not names, so five failed transformers of one type are reported once.
    QSet<QString> missing;
    QSet<QString> skipped;
    for (const UpgradeStatus& status : rows) {
        switch (status.status) {
        case Success: {
            QList<QStandardItem*> row{new QStandardItem(status.name), new QStandardItem(status.type)};
            // Follows the same condition as the headers, so that cells and headers stay in step.
            if (titles)
                row.append(new QStandardItem(status.documentTitle));
            for (QStandardItem* item : row)
                item->setEditable(false);
            // The model takes ownership of the items.
            model_->appendRow(row);
            break;
        }
        case RemoteDownloadFailed:
            missing.insert(status.type);
            break;
        case SkippedFromBatchUpgrade:
            skipped.insert(status.type);
            break;
        // A transformer with any other status is not mentioned in the dialog.
        default:
            break;
        }
    }
    // One heading with a warning icon serves both kinds of failure; the messages below it tell
    // them apart.
    if (!missing.isEmpty() || !skipped.isEmpty()) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(60, 60));
        row->addWidget(icon);
        auto* label = new QLabel(tr("Could not upgrade the following transformers"), this);
        label->setObjectName(QStringLiteral("ERROR_LABEL"));
        row->addWidget(label);
        row->addStretch(1);
        layout->addLayout(row);
    }
    if (!missing.isEmpty()) {
        auto* label = new QLabel(getRemoteDownloadFailedErrorMessage(missing), this);
        label->setObjectName(QStringLiteral("DOWNLOAD_FAIL_ERROR_LABEL"));
        // A long list of types wraps onto more lines instead of widening the dialog.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!skipped.isEmpty()) {
        auto* label = new QLabel(getSkippedFromBatchUpgradeErrorMessage(skipped), this);
        label->setObjectName(QStringLiteral("WARNING_SKIP_ERROR_LABEL"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The line divides failures from successes, so it is needed only when both are present.
    if ((!missing.isEmpty() || !skipped.isEmpty()) && model_->rowCount() > 0) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("SEPARATOR_LINE"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    }
    if (model_->rowCount() > 0) {
        auto* label = new QLabel(QStringLiteral("<b>") + tr("Upgraded Transformers") + QStringLiteral("</b>"), this);
        label->setObjectName(QStringLiteral("SUCCESS_LABEL"));
        layout->addWidget(label);
        auto* table = new QTableView(this);
        table->setObjectName(QStringLiteral("SUCCESS_TABLE"));
        // The view does not own its model; the dialog does, as the model's parent.
        table->setModel(model_);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(table);
    }
    export_ = new QCheckBox(tr("Export transformer upgrade report"), this);
    export_->setObjectName(QStringLiteral("EXPORT_REPORT_CHECKBOX"));
    // Unchecked until a choice has been stored.
    export_->setChecked(ui::core::SettingsManager::instance()->value(postupgradeExportKey(), false).toBool());
    auto* row = new QHBoxLayout;
    row->addWidget(export_);
    row->addStretch(1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Accepting ends the exec call in display, which then reads the check box.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    row->addWidget(box);
    layout->addLayout(row);
}

} // namespace detail

#include "moc_postupgradedialog.cpp"
