#include "dialogs/tlversionprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TLVersionPrompt::TLVersionPrompt(const QString& name, const QList<int>& versions, bool useDefault,
                                 int defaultVersion, QWidget* parent)
    : QZYVDialog({}, parent),
      defaultVersion_(defaultVersion)
{
    setObjectName(QStringLiteral("TLVersionPrompt"));
    setWindowTitle(tr("Transformer Version"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select the version of '%1' to use:").arg(name), this));
    versions_ = new QComboBox(this);
    versions_->setObjectName(QStringLiteral("Versions"));
    for (int version : versions)
        versions_->addItem(QString::number(version), version);
    const int preset = versions_->findData(defaultVersion);
    if (preset >= 0)
        versions_->setCurrentIndex(preset);
    layout->addWidget(versions_);
    useDefault_ = new QCheckBox(tr("Use version %1").arg(defaultVersion), this);
    useDefault_->setObjectName(QStringLiteral("UseDefault"));
    useDefault_->setChecked(useDefault);
    versions_->setEnabled(!useDefault);
    connect(useDefault_, &QCheckBox::toggled, versions_, [this](bool on) { versions_->setEnabled(!on); });
    layout->addWidget(useDefault_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TLVersionPrompt::~TLVersionPrompt() = default;

int TLVersionPrompt::getVersion() const
{
    if (useDefault_->isChecked() || versions_->currentIndex() < 0)
        return defaultVersion_;
    return versions_->currentData().toInt();
}

#include "moc_tlversionprompt.cpp"
