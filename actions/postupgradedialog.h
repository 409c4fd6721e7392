// The result of an upgrade of several transformers: the ones upgraded in a table, the ones that could
// not be (definition missing, or needing individual adjustments) named in messages, and whether to
// export the upgrade report (remembered for the next time).
#pragma once

#include "widgets/qzyvdialog.h"

#include <vector>

class QCheckBox;
class QStandardItemModel;

namespace detail {

class PostUpgradeDialog : public QZYVDialog
{
    Q_OBJECT

public:
    static constexpr char kTransformerUpgradeExportReportContext[] = "Transformer_Upgrade_Export_Report";

    enum UpgradeResultStatus {
        Success = 0,
        RemoteDownloadFailed = 1,
        InternalError = 2,
        UserCancelled = 3,
        SkippedFromBatchUpgrade = 4
    };

    struct UpgradeStatus
    {
        QString name; // the configuration's identifier
        QString type; // the transformer it upgrades to
        QString documentTitle;
        UpgradeResultStatus status = Success;
    };

    // Shows the dialog; whether the user asked for the report.
    static bool display(const std::vector<UpgradeStatus>& statuses);

    explicit PostUpgradeDialog(const std::vector<UpgradeStatus>& statuses);

    QStandardItemModel* successModel() const { return model_; }

private:
    QCheckBox* export_ = nullptr;
    QStandardItemModel* model_ = nullptr;
};

} // namespace detail
