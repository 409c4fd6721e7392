/*
 * Builds a tool window in which each control is tied to one stored grid or guide setting. Every
 * setting object is created through addValue, which also records it in a list, and restoring the
 * defaults walks that list. Showing the grid and showing the guides exclude each other through a
 * pair of slots, though both may be off. Within each group, the gravity row is usable only while
 * snapping is on.
 */
#include "canvas/tlgridguidesdlg.h"

#include "canvas/tlgridsettingsvalue.h"
#include "canvas/tlguitheme.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvcolorbutton.h"
#include "widgets/qzyvlabeledwidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range has to be in place before a setting supplies a value: a new QSpinBox allows 0 to 99
// and would cut 500 down to 99. The settings key doubles as the object name.
QSpinBox* gridSpinBox(int minimum, int maximum, int step, const QString& name)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

} // namespace

TLGridGuidesDlg::TLGridGuidesDlg(QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_grid_guides"), QString()}}, parent)
{
    // Adds the tool window type to the flags the base class has already set, instead of replacing
    // them.
    setWindowFlags(windowFlags() | Qt::Tool);
    setObjectName(QStringLiteral("GridGuidesDialog"));
    setWindowTitle(tr("Grid and Guides"));
    setupUi();
}

// Create settings only through here: one made elsewhere would be missing from settingsValues_ and
// resetToDefaults would pass it over.
TLGridSettingsValue* TLGridGuidesDlg::addValue(const QString& key, const QVariant& defaultValue)
{
    auto* value = new TLGridSettingsValue(key, defaultValue, this);
    settingsValues_.append(value);
    return value;
}

void TLGridGuidesDlg::setupUi()
{
    const TLGUITheme* theme = TLGUITheme::instance();
    // These three lambdas fetch a key's default from the theme in the type its control needs,
    // wrapped as a QVariant for addValue.
    const auto flag = [theme](const QString& key) { return QVariant(theme->defaultGridGuideSettingBool(key)); };
    const auto number = [theme](const QString& key) { return QVariant(theme->defaultGridGuideSettingReal(key)); };
    const auto colour = [theme](const QString& key) { return QVariant(theme->defaultGridGuideSettingColor(key)); };
    const auto labelled = [this](const QString& text, QWidget* control) {
        return new QZYVLabeledWidget(ui::core::noPrompt(text), control, this);
    };

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showGridBox_ = new QGroupBox(tr("Show Grid"), this);
    showGridBox_->setObjectName(QStringLiteral("ShowGrid"));
    showGuidesBox_ = new QGroupBox(tr("Show Guides"), this);
    showGuidesBox_->setObjectName(QStringLiteral("ShowGuides"));
    auto* gridLayout = new QVBoxLayout(showGridBox_);
    auto* guidesLayout = new QVBoxLayout(showGuidesBox_);
    for (QGroupBox* box : {showGridBox_, showGuidesBox_})
        box->setCheckable(true);
    gridLayout->setSpacing(0);
    guidesLayout->setSpacing(0);
    // The exclusion slots are connected before the settings, so a check state that comes from a
    // setting passes through them as well.
    connect(showGridBox_, &QGroupBox::toggled, this, &TLGridGuidesDlg::enableGrid);
    connect(showGuidesBox_, &QGroupBox::toggled, this, &TLGridGuidesDlg::enableGuides);
    ConnectSettings(showGridBox_, addValue(TLGUITheme::kSettingGridShow, flag(TLGUITheme::kSettingGridShow)));
    ConnectSettings(showGuidesBox_, addValue(TLGUITheme::kSettingGuideShow, flag(TLGUITheme::kSettingGuideShow)));
    layout->addWidget(showGridBox_);
    layout->addWidget(showGuidesBox_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(), 1);
    auto* restore = new QPushButton(tr("Restore Defaults"), this);
    restore->setObjectName(QStringLiteral("RestoreDefaults"));
    connect(restore, &QPushButton::clicked, this, &TLGridGuidesDlg::resetToDefaults);
    buttons->addWidget(restore, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    // A Close button has the reject role, so clicking it emits rejected() and not accepted(). The
    // dialog has no OK or Cancel.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::close);
    buttons->addWidget(close, 2);
    layout->addLayout(buttons);

    // The grid.
    auto* snapToGrid = new QCheckBox(tr("Snap to Grid"), showGridBox_);
    snapToGrid->setObjectName(QStringLiteral("SnapToGrid"));
    ConnectSettings(snapToGrid, addValue(TLGUITheme::kSettingGridEnable, flag(TLGUITheme::kSettingGridEnable)));
    gridLayout->addWidget(snapToGrid);
    auto* gridColour = new QZYVColorButton(this);
    gridColour->setObjectName(QStringLiteral("GridColor"));
    gridLayout->addWidget(labelled(tr("Grid Color"), gridColour));
    ConnectSettings(gridColour, addValue(TLGUITheme::kSettingGridColor, colour(TLGUITheme::kSettingGridColor)));
    // The labels are only marked for translation here and are translated by tr(n.label) in the
    // loop. Keep the gravity entry last, because the loop's final row is the one tied to Snap to
    // Grid.
    const struct
    {
        const QString& key;
        const char* label;
        int step;
    } gridNumbers[] = {{TLGUITheme::kSettingGridSizeH, QT_TR_NOOP("Horizontal Grid Size"), 25},
                       {TLGUITheme::kSettingGridSizeV, QT_TR_NOOP("Vertical Grid Size"), 25},
                       {TLGUITheme::kSettingGridGravity, QT_TR_NOOP("Grid Gravity"), 5}};
    QWidget* gridGravity = nullptr;
    for (const auto& n : gridNumbers) {
        // All three boxes share the range 25 to 1000 and differ in step: from 100, one click up
        // gives 125 for a grid size and 105 for the gravity.
        QSpinBox* box = gridSpinBox(25, 1000, n.step, n.key);
        QWidget* row = labelled(tr(n.label), box);
        gridLayout->addWidget(row);
        ConnectSettings(box, addValue(n.key, number(n.key)));
        // Overwritten on each pass, so after the loop it holds the gravity row, label included.
        gridGravity = row;
    }
    // toggled() fires only on a change, so the starting state has to be set by hand, after the
    // check box has been tied to its setting.
    gridGravity->setEnabled(snapToGrid->isChecked());
    connect(snapToGrid, &QCheckBox::toggled, gridGravity, &QWidget::setEnabled);

    // The guides.
    auto* snapToGuides = new QCheckBox(tr("Snap to Guides"), showGuidesBox_);
    snapToGuides->setObjectName(QStringLiteral("SnapToGuides"));
    ConnectSettings(snapToGuides,
                    addValue(TLGUITheme::kSettingGuideEnable, flag(TLGUITheme::kSettingGuideEnable)));
    guidesLayout->addWidget(snapToGuides);
    auto* guideColour = new QZYVColorButton(this);
    guideColour->setObjectName(QStringLiteral("GuideColor"));
    guidesLayout->addWidget(labelled(tr("Guide Color"), guideColour));
    ConnectSettings(guideColour, addValue(TLGUITheme::kSettingGuideColor, colour(TLGUITheme::kSettingGuideColor)));
    // Sensitivity has its own scale, 500 to 10000 in steps of 250, and does not depend on Snap to
    // Guides.
    QSpinBox* sensitivity = gridSpinBox(500, 10000, 250, TLGUITheme::kSettingGuideSensitivity);
    guidesLayout->addWidget(labelled(tr("Guide Sensitivity"), sensitivity));
    ConnectSettings(sensitivity, addValue(TLGUITheme::kSettingGuideSensitivity,
                                          number(TLGUITheme::kSettingGuideSensitivity)));
    QSpinBox* guideGravityBox = gridSpinBox(25, 1000, 5, TLGUITheme::kSettingGuideGravity);
    QWidget* guideGravity = labelled(tr("Guide Gravity"), guideGravityBox);
    guidesLayout->addWidget(guideGravity);
    ConnectSettings(guideGravityBox,
                    addValue(TLGUITheme::kSettingGuideGravity, number(TLGUITheme::kSettingGuideGravity)));
    // The same pairing as for the grid: the starting state first, then the connection for later
    // changes.
    guideGravity->setEnabled(snapToGuides->isChecked());
    connect(snapToGuides, &QCheckBox::toggled, guideGravity, &QWidget::setEnabled);
}

// Switching the grid on unchecks the guides, which calls enableGuides(false). That does nothing,
// so the two slots cannot call each other endlessly, and switching one off never switches the
// other on.
void TLGridGuidesDlg::enableGrid(bool value)
{
    if (value)
        showGuidesBox_->setChecked(false);
}

void TLGridGuidesDlg::enableGuides(bool value)
{
    if (value)
        showGridBox_->setChecked(false);
}

void TLGridGuidesDlg::resetToDefaults()
{
    // Defaults are written one by one in the order the settings were added. std::as_const keeps
    // the loop from detaching a shared Qt container.
    for (TLGridSettingsValue* value : std::as_const(settingsValues_))
        value->setValue(value->defaultValue());
}

#include "moc_tlgridguidesdlg.cpp"
