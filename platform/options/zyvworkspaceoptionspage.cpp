/*
 * Shows the workspace editor's settings as a form and writes them back when the owner calls
 * apply(). The constructor loads the stored values; until apply() runs, edits stay in the
 * controls. Connection styles take a longer way: the list holds only their names,
 * removeSelectedStyle() drops a name and sets stylesChanged_, and apply() then filters the stored
 * styles by the names left. The object names given here are the keys by which the dialog's
 * scripted values find the controls.
 */
#include "options/zyvworkspaceoptionspage.h"

#include "resources/qzyvthemesettings.h"
#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ui::core::SettingsManager;

// The themes the user may choose: the default one, its dark appearance, and every other theme file of
// the bundled and the user's theme folders.
QStringList themeNames()
{
    // These two come first whether or not a file for them is found; without a theme settings
    // instance they are the whole list.
    QStringList names{QZYVThemeSettings::kDefaultThemeName, SettingsManager::kDarkModeThemeName};
    if (const QZYVThemeSettings* themes = QZYVThemeSettings::instance()) {
        // Only the folders of these two files matter. The bundled folder is read first, and a
        // theme with the same name in the user's folder is not listed a second time.
        for (const QString& file : {themes->bundledThemeFile(), themes->userThemeFile()}) {
            const QDir folder = QFileInfo(file).dir();
            // Sorted by name within each folder. The complete base name keeps inner dots:
            // my.theme.ini is listed as my.theme.
            for (const QFileInfo& ini : folder.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
                if (!names.contains(ini.completeBaseName()))
                    names.append(ini.completeBaseName());
        }
    }
    return names;
}

// The object name is not cosmetic: scripted values are matched to the box by it.
QCheckBox* checkBox(const QString& text, const QString& name, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QLineEdit* lineEdit(const QString& text, const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

ZYVWorkspaceOptionsPage::ZYVWorkspaceOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkspaceOptions"));
    const SettingsManager* settings = SettingsManager::instance();
    auto* form = new QFormLayout(this);

    theme_ = new QComboBox(this);
    theme_->setObjectName(QStringLiteral("ThemeOption"));
    theme_->addItems(themeNames());
    // A name missing from the list changes nothing in a combo box that cannot be edited, so the
    // first entry stays selected.
    theme_->setCurrentText(SettingsManager::getActiveTheme());
    form->addRow(tr("Theme:"), theme_);

    palette_ = new QComboBox(this);
    palette_->setObjectName(QStringLiteral("BookmarkPaletteOption"));
    palette_->addItems(SettingsManager::bookmarkPaletteNames());
    palette_->setCurrentText(SettingsManager::getBookmarkPaletteName());
    form->addRow(tr("Bookmark palette:"), palette_);

    filledBookmarks_ = checkBox(tr("Fill bookmarks with their colour"), QStringLiteral("FilledBookmarksOption"),
                                SettingsManager::getFilledBookmarks(), this);
    matchBookmark_ = checkBox(tr("Annotations take the colour of their bookmark"),
                              QStringLiteral("AnnotationMatchBookmarkOption"),
                              SettingsManager::getAnnotationMatchBookmarkColor(), this);
    matchLink_ = checkBox(tr("Annotations take the colour of their connection"),
                          QStringLiteral("AnnotationMatchLinkOption"), SettingsManager::getAnnotationMatchLinkColor(),
                          this);
    showVersion_ = checkBox(tr("Show transformer versions in tooltips"), QStringLiteral("ShowTransformerVersionOption"),
                            settings->getShowTransformerVersion(), this);
    showFileName_ = checkBox(tr("Show transformer file names in tooltips"),
                             QStringLiteral("ShowTransformerFileNameOption"), settings->getShowTransformerFileName(),
                             this);
    embeddedSearch_ = checkBox(tr("Search the workspace from the navigator"), QStringLiteral("EmbeddedSearchOption"),
                               TLSettingsMgr::getEmbeddedWorkspaceSearch(), this);
    quickConnect_ = checkBox(tr("Quick connect: a port clicked joins the next port clicked"),
                             QStringLiteral("QuickConnectOption"), TLSettingsMgr::getQuickConnect(), this);
    // The order of this list is the order of the rows in the form.
    for (QCheckBox* box :
         {filledBookmarks_, matchBookmark_, matchLink_, showVersion_, showFileName_, embeddedSearch_, quickConnect_})
        form->addRow(box);

    // Connection styles: the user's list; a removed style's connections are dealt with on apply.
    styles_ = new QListWidget(this);
    styles_->setObjectName(QStringLiteral("ConnectionStylesOption"));
    // Only the name is kept in the list; the style's other properties stay in the settings until
    // apply() reads them again.
    for (const ui::core::LinkStyle& style : SettingsManager::getLinkStyles())
        styles_->addItem(style.name());
    removeStyle_ = new QPushButton(tr("Remove Style"), this);
    // The dialog treats this name specially: a scripted value for it names the style to remove,
    // and the button is then clicked.
    removeStyle_->setObjectName(QStringLiteral("RemoveConnectionStyleOption"));
    connect(removeStyle_, &QPushButton::clicked, this, &ZYVWorkspaceOptionsPage::removeSelectedStyle);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(styles_, 1);
    styleRow->addWidget(removeStyle_, 0, Qt::AlignTop);
    form->addRow(tr("Connection styles:"), styleRow);

    tolerance_ = new QDoubleSpinBox(this);
    tolerance_->setObjectName(QStringLiteral("StrokingToleranceOption"));
    // Range and decimals are set before the value. With a spin box's default two decimals, a
    // tolerance of 0.001 would be rounded to 0 on loading.
    tolerance_->setRange(0, 1e9);
    tolerance_->setDecimals(6);
    tolerance_->setValue(SettingsManager::getStrokingTolerance());
    form->addRow(tr("Stroking tolerance of new workspaces:"), tolerance_);

    shared_ = lineEdit(TLSettingsMgr::getSharedResourcesPath(), QStringLiteral("SharedResourcesOption"), this);
    form->addRow(tr("Shared resources folder:"), shared_);
    quarnis_ = lineEdit(SettingsManager::getQuarnQuarnisCompatibilityAndVersion(),
                        QStringLiteral("QuarnisCompatibilityOption"), this);
    // An empty field is a value of its own here, and the placeholder tells the user what it means.
    // The Python field below works the same way.
    quarnis_->setPlaceholderText(tr("Automatic"));
    form->addRow(tr("Quarnis compatibility:"), quarnis_);
    python_ = lineEdit(SettingsManager::getPreferredPythonVersionForWorkspace(), QStringLiteral("PreferredPythonOption"),
                       this);
    python_->setPlaceholderText(tr("Newest installed"));
    form->addRow(tr("Python for new workspaces:"), python_);
}

// Takes the style out of the list only; the stored styles are untouched until apply(), so
// cancelling the dialog keeps them.
void ZYVWorkspaceOptionsPage::removeSelectedStyle()
{
    QListWidgetItem* item = styles_->currentItem();
    // The default style stays: connections without a style of their own need it.
    if (!item || item->text() == SettingsManager::getDefaultLinkStyle().name())
        return;
    // The list gives up the item when it is taken, so it must be deleted here.
    delete styles_->takeItem(styles_->row(item));
    // Set only after a real removal; a refused one leaves the stored styles alone on the next
    // apply.
    stylesChanged_ = true;
}

// Apart from the styles, the values are written whether or not the user changed them. There is no
// validation and no failure result.
void ZYVWorkspaceOptionsPage::apply()
{
    SettingsManager* settings = SettingsManager::instance();
    using ui::core::kStatValFlag;
    using ui::core::kStatValNumber;
    using ui::core::kStatValText;
    // The text shown in the combo box is itself the stored value, so theme and palette names must
    // not be translated or decorated in the list.
    settings->setValue(kStatValText, SettingsManager::kThemeKey, theme_->currentText());
    settings->setValue(kStatValText, SettingsManager::kBookmarkPaletteKey, palette_->currentText());
    settings->setValue(kStatValFlag, SettingsManager::kFilledBookmarksKey, filledBookmarks_->isChecked());
    settings->setValue(kStatValFlag, SettingsManager::kAnnotationMatchBookmarkColorKey, matchBookmark_->isChecked());
    settings->setValue(kStatValFlag, SettingsManager::kAnnotationMatchLinkColorKey, matchLink_->isChecked());
    settings->setShowTransformerVersion(showVersion_->isChecked());
    settings->setShowTransformerFileName(showFileName_->isChecked());
    TLSettingsMgr::setEmbeddedWorkspaceSearch(embeddedSearch_->isChecked());
    TLSettingsMgr::setQuickConnect(quickConnect_->isChecked());
    // Skipped when nothing was removed, so the stored list is not rewritten without need.
    if (stylesChanged_) {
        QList<ui::core::LinkStyle> kept;
        // Starts from the stored styles rather than from the list, because only they hold the full
        // style. With A, B and C stored and B removed, A and C are kept in their stored order.
        for (const ui::core::LinkStyle& style : SettingsManager::getLinkStyles())
            if (!styles_->findItems(style.name(), Qt::MatchExactly).isEmpty())
                kept.append(style);
        settings->setValue(kStatValText, SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles(kept));
        // The list and the setting agree again, so pressing Apply twice writes the styles once.
        stylesChanged_ = false;
    }
    settings->setValue(kStatValNumber, SettingsManager::kStrokingToleranceKey, tolerance_->value());
    // Surrounding spaces are dropped in the text fields, so a field holding only spaces is stored
    // as empty text.
    settings->setValue(kStatValText, TLSettingsMgr::kSharedResourcesPathKey, shared_->text().trimmed());
    settings->setValue(kStatValText, SettingsManager::kQuarnisCompatibilityKey, quarnis_->text().trimmed());
    settings->setValue(kStatValText, SettingsManager::kPreferredPythonKey, python_->text().trimmed());
}

#include "moc_zyvworkspaceoptionspage.cpp"
