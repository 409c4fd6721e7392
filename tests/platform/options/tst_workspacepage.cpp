/*
 * Tests the workspace page through ZYVOptionsDialog, without showing it: applyScriptedValues()
 * fills controls by name, apply() writes them, and the static getters of SettingsManager read the
 * result. The second constructor argument picks the page in front and the third decides whether
 * the workspace page exists. All the tests work on the one shared SettingsManager, so values
 * written by one remain for the next unless it sets its own.
 */
#include "zyvtest.h"

#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "options/zyvworkspaceoptionspage.h"
#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using ui::core::SettingsManager;

// The workspace page: offered when asked for, its controls written on apply, a connection style removed
// from the list (never the default one), and the scripted values of test mode.
class TestWorkspacePage : public QObject
{
    Q_OBJECT

private slots:
    void offeredOnlyWhenAskedFor();
    void scriptedValuesAreWrittenOnApply();
    void removingAStyleKeepsTheOthersAndTheDefault();
};

void TestWorkspacePage::offeredOnlyWhenAskedFor()
{
    ZYVOptionsDialog general(nullptr, ZYVOptions::General, ZYVOptions::General);
    QVERIFY(!general.workspacePage());
    ZYVOptionsDialog editor(nullptr, ZYVOptions::General, ZYVOptions::Workspace);
    QVERIFY(editor.workspacePage());
    // Offering the workspace page doesn't bring it to the front; the start page is still the one
    // asked for.
    QCOMPARE(editor.currentPage(), int(ZYVOptions::General));
    // findText() gives -1 for a missing entry, so row 0 counts as found.
    QVERIFY(editor.workspacePage()->theme()->findText(SettingsManager::kDarkModeThemeName) >= 0);
    QCOMPARE(editor.workspacePage()->bookmarkPalette()->count(), int(SettingsManager::bookmarkPaletteNames().size()));
}

void TestWorkspacePage::scriptedValuesAreWrittenOnApply()
{
    ZYVOptionsDialog dialog(nullptr, ZYVOptions::Workspace, ZYVOptions::Workspace);
    QCOMPARE(dialog.currentPage(), int(ZYVOptions::Workspace));
    QSignalSpy applied(&dialog, &ZYVOptionsDialog::settingsApplied);
    // Keys are control names, and check boxes take "Yes" or "No". The last key matches no control,
    // and the values around it must still be applied.
    dialog.applyScriptedValues({{"ThemeOption", "DarkMode"},
                                {"BookmarkPaletteOption", "Earth"},
                                {"FilledBookmarksOption", "No"},
                                {"AnnotationMatchLinkOption", "Yes"},
                                {"StrokingToleranceOption", "0.5"},
                                {"QuarnisCompatibilityOption", "quarnis36"},
                                {"NoSuchControl", "x"}});
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(SettingsManager::getActiveTheme(), QStringLiteral("DarkMode"));
    QCOMPARE(SettingsManager::getBookmarkPaletteName(), QStringLiteral("Earth"));
    QVERIFY(!SettingsManager::getFilledBookmarks());
    QVERIFY(SettingsManager::getAnnotationMatchLinkColor());
    QCOMPARE(SettingsManager::getStrokingTolerance(), 0.5);
    QCOMPARE(SettingsManager::getQuarnQuarnisCompatibilityAndVersion(), QStringLiteral("quarnis36"));
    // Recording uses the same names and texts as scripting, so a switched-off box reads back as
    // "No".
    const QVariantMap recorded = dialog.recordedValues();
    QCOMPARE(recorded.value("BookmarkPaletteOption").toString(), QStringLiteral("Earth"));
    QCOMPARE(recorded.value("FilledBookmarksOption").toString(), QStringLiteral("No"));
    // A palette name the program does not know reads as the default palette.
    SettingsManager::instance()->setValue(ui::core::kStatValText, SettingsManager::kBookmarkPaletteKey,
                                          QStringLiteral("Neon"));
    QCOMPARE(SettingsManager::getBookmarkPaletteName(), QStringLiteral("Default"));
}

void TestWorkspacePage::removingAStyleKeepsTheOthersAndTheDefault()
{
    QList<ui::core::LinkStyle> styles = SettingsManager::builtInLinkStyles();
    const QString defaultName = SettingsManager::getDefaultLinkStyle().name();
    // The built-in styles are written out first, so the stored list is known and there is a text
    // to compare with.
    SettingsManager::instance()->setValue(ui::core::kStatValText, SettingsManager::kLinkStylesKey,
                                          SettingsManager::toJsonLinkStyles(styles));
    const QString before = SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString());
    ZYVOptionsDialog dialog(nullptr, ZYVOptions::Workspace, ZYVOptions::Workspace);
    // Nothing removed: the list is not written again.
    dialog.apply();
    // Comparing the stored text, not the parsed styles, also catches a rewrite that merely changes
    // the formatting.
    QCOMPARE(SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString()), before);
    // Two calls are needed because a map holds one value for each key. The first names the default
    // style and must have no effect; the second removes the last style. This relies on the last
    // built-in style not being the default.
    dialog.applyScriptedValues({{"RemoveConnectionStyleOption", defaultName}});
    dialog.applyScriptedValues({{"RemoveConnectionStyleOption", styles.last().name()}});
    dialog.apply();
    QStringList names;
    for (const ui::core::LinkStyle& style : SettingsManager::getLinkStyles())
        names << style.name();
    QStringList expected;
    // Expects every style but the last, in the original order. Writing the bound as i + 1 < size
    // also keeps it right for an empty list, where size - 1 would be negative.
    for (int i = 0; i + 1 < styles.size(); ++i)
        expected << styles.at(i).name();
    QCOMPARE(names, expected);
    QVERIFY(names.contains(defaultName));
}

ZYV_TEST_MAIN(TestWorkspacePage)
#include "tst_workspacepage.moc"
