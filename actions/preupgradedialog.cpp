#include "actions/preupgradedialog.h"

#include "uicore/settingsmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The skip box's choice lasts while the program runs; the backup choice is the last one made.
bool preupgradeSkipForSession = false;
bool preupgradeRememberedBackup = true;
} // namespace

namespace detail {

PreUpgradeDialog::Result PreUpgradeDialog::display(const QString& text)
{
    if (!ui::core::SettingsManager::getSettingBool(QLatin1String(kSettingPromptTransformerUpgrade), true))
        return {true, false};
    if (preupgradeSkipForSession)
        return {true, preupgradeRememberedBackup};
    PreUpgradeDialog dialog(text);
    if (dialog.exec() != QDialog::Accepted) {
        preupgradeRememberedBackup = false;
        return {false, false};
    }
    preupgradeRememberedBackup = dialog.backup_->isChecked();
    if (dialog.skip_->isChecked())
        preupgradeSkipForSession = true;
    return {true, preupgradeRememberedBackup};
}

void PreUpgradeDialog::forgetSessionChoices()
{
    preupgradeSkipForSession = false;
    preupgradeRememberedBackup = true;
}

PreUpgradeDialog::PreUpgradeDialog(const QString& text)
    : QZYVDialog({{QLatin1String(kHelpTransformerUpgrading), QString()}}, nullptr)
{
    setObjectName(QStringLiteral("PreUpgradeDialog"));
    setWindowTitle(tr("Upgrading Transformer"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48, QIcon::Normal, QIcon::Off));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("MESSAGE_LABEL"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::RichText);
    row->addWidget(message, 1);
    layout->addLayout(row);
    backup_ = new QCheckBox(tr("Create a backup of my Workspace"), this);
    backup_->setObjectName(QStringLiteral("SAVE_BACKUP_CHECKBOX"));
    backup_->setChecked(preupgradeRememberedBackup);
    layout->addWidget(backup_);
    skip_ = new QCheckBox(tr("Don't show this prompt for this session"), this);
    skip_->setObjectName(QStringLiteral("SKIP_FOR_SESSION_CHECKBOX"));
    layout->addWidget(skip_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton());
    buttons->addStretch(1);
    auto* box = new QDialogButtonBox(this);
    QPushButton* upgrade = box->addButton(tr("Upgrade"), QDialogButtonBox::AcceptRole);
    upgrade->setDefault(true);
    box->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->addWidget(box);
    layout->addLayout(buttons);
}

} // namespace detail

#include "moc_preupgradedialog.cpp"
