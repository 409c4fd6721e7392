#include "options/zyvoptionsdialog.h"

#include "options/zyvoptions.h"
#include "uicore/settingsmanager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

ZYVOptionsDialog::ZYVOptionsDialog(QWidget* parent, int page, int pages) : QZYVDialog({}, parent), tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ZYVOptionsDialog"));
    setWindowTitle(tr("ZYV Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    notifications_ = new QCheckBox(tr("Show a desktop notification when a translation ends in the background"), general);
    notifications_->setChecked(ui::core::SettingsManager::instance()->getShowDesktopNotifications());
    generalLayout->addWidget(notifications_);
    generalLayout->addStretch();
    tabOfPage_.insert(ZYVOptions::General, tabs_->addTab(general, tr("General")));

    // The page asked for is offered even when the program's set leaves it out.
    if ((pages | page) & ZYVOptions::Security) {
        auto* security = new QWidget;
        auto* securityLayout = new QVBoxLayout(security);
        auto* links = new QLabel(tr("Links in workspaces, catalogues and messages open only when they are web (http, "
                                    "https) or mail addresses."),
                                 security);
        links->setWordWrap(true);
        securityLayout->addWidget(links);
        securityLayout->addStretch();
        tabOfPage_.insert(ZYVOptions::Security, tabs_->addTab(security, tr("Security")));
    }
    tabs_->setCurrentIndex(tabOfPage_.value(page, 0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZYVOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZYVOptionsDialog::reject);
    layout->addWidget(buttons);
}

ZYVOptionsDialog::~ZYVOptionsDialog() = default;

int ZYVOptionsDialog::currentPage() const
{
    return tabOfPage_.key(tabs_->currentIndex(), ZYVOptions::General);
}

void ZYVOptionsDialog::accept()
{
    ui::core::SettingsManager::instance()->setShowDesktopNotifications(notifications_->isChecked());
    QZYVDialog::accept();
}

#include "moc_zyvoptionsdialog.cpp"
