// The question asked before transformers are upgraded: what the upgrade does, whether to back the
// workspace up first, and whether to ask again in this session. The choices are remembered: the backup
// box for the next time, the skip box for the rest of the run.
#pragma once

#include "widgets/qzyvdialog.h"

class QCheckBox;

namespace detail {

class PreUpgradeDialog : public QZYVDialog
{
    Q_OBJECT

public:
    static constexpr char kSettingPromptTransformerUpgrade[] = "Prompt Transformer Upgrade";
    static constexpr char kHelpTransformerUpgrading[] = "tl_transformer_upgrading";

    struct Result
    {
        bool accepted = false;
        bool saveBackup = false;
    };

    // Asks (unless the setting is off or the user chose not to be asked again in this run).
    static Result display(const QString& text);
    // What a new run starts with: the prompt shown, the backup box ticked.
    static void forgetSessionChoices();

    explicit PreUpgradeDialog(const QString& text);

private:
    QCheckBox* backup_ = nullptr;
    QCheckBox* skip_ = nullptr;
};

} // namespace detail
