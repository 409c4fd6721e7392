#include "canvas/tlgridguidesdlg.h"

#include "canvas/tlguitheme.h"
#include "uicore/settingsmanager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The settings kinds the theme reads them with: switches and whole numbers.
constexpr ui::core::ZYVStatValType kGridSwitchKind = ui::core::kStatValFlag;
constexpr ui::core::ZYVStatValType kGridNumberKind = ui::core::kStatValNumber;

} // namespace

TLGridGuidesDlg::TLGridGuidesDlg(QWidget* parent)
    : QZYVDialog({}, parent),
      showGrid_(new QCheckBox(tr("&Show grid"), this)),
      snapToGrid_(new QCheckBox(tr("S&nap to grid"), this)),
      gridWidth_(new QSpinBox(this)),
      gridHeight_(new QSpinBox(this)),
      showGuides_(new QCheckBox(tr("Show &guides"), this)),
      snapToGuides_(new QCheckBox(tr("Snap to g&uides"), this))
{
    setObjectName(QStringLiteral("GridGuidesDialog"));
    setWindowTitle(tr("Grid and Guides"));
    using ui::core::SettingsManager;
    showGrid_->setChecked(SettingsManager::getSettingBool(TLGUITheme::kSettingGridShow, false, kGridSwitchKind));
    snapToGrid_->setChecked(SettingsManager::getSettingBool(TLGUITheme::kSettingGridEnable, true, kGridSwitchKind));
    showGuides_->setChecked(SettingsManager::getSettingBool(TLGUITheme::kSettingGuideShow, true, kGridSwitchKind));
    snapToGuides_->setChecked(SettingsManager::getSettingBool(TLGUITheme::kSettingGuideEnable, true, kGridSwitchKind));
    for (QSpinBox* spin : {gridWidth_, gridHeight_}) {
        spin->setRange(10, 1000);
        spin->setSingleStep(10);
    }
    gridWidth_->setValue(SettingsManager::getSettingInt(TLGUITheme::kSettingGridSizeH, 150, kGridNumberKind));
    gridHeight_->setValue(SettingsManager::getSettingInt(TLGUITheme::kSettingGridSizeV, 150, kGridNumberKind));
    // Snapping to the grid needs the grid shown.
    snapToGrid_->setEnabled(showGrid_->isChecked());
    connect(showGrid_, &QCheckBox::toggled, snapToGrid_, &QCheckBox::setEnabled);
    snapToGuides_->setEnabled(showGuides_->isChecked());
    connect(showGuides_, &QCheckBox::toggled, snapToGuides_, &QCheckBox::setEnabled);

    auto* grid = new QGroupBox(tr("Grid"), this);
    auto* gridForm = new QFormLayout(grid);
    gridForm->addRow(showGrid_);
    gridForm->addRow(snapToGrid_);
    gridForm->addRow(tr("&Width:"), gridWidth_);
    gridForm->addRow(tr("&Height:"), gridHeight_);
    auto* guides = new QGroupBox(tr("Guides"), this);
    auto* guidesForm = new QFormLayout(guides);
    guidesForm->addRow(showGuides_);
    guidesForm->addRow(snapToGuides_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TLGridGuidesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TLGridGuidesDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(guides);
    layout->addWidget(buttons);
}

void TLGridGuidesDlg::accept()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->setValue(kGridSwitchKind, TLGUITheme::kSettingGridShow, showGrid_->isChecked());
    settings->setValue(kGridSwitchKind, TLGUITheme::kSettingGridEnable, snapToGrid_->isChecked());
    settings->setValue(kGridNumberKind, TLGUITheme::kSettingGridSizeH, gridWidth_->value());
    settings->setValue(kGridNumberKind, TLGUITheme::kSettingGridSizeV, gridHeight_->value());
    settings->setValue(kGridSwitchKind, TLGUITheme::kSettingGuideShow, showGuides_->isChecked());
    settings->setValue(kGridSwitchKind, TLGUITheme::kSettingGuideEnable, snapToGuides_->isChecked());
    QZYVDialog::accept();
}

#include "moc_tlgridguidesdlg.cpp"
