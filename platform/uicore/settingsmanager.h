// The user's settings for every program of the suite: one INI store per application under the user's
// configuration folder (~/.config/zyv/<application>.ini), plus the suite-wide store "ZYV" that holds what
// the programs share (developer-mode parameters among them). Keys are strings with '/' separating groups
// ("Recent File List/File", "Settings/Max MRU", "Window States/HistorySplitterState").
//
// The manager also carries the process-wide flags that other libraries consult: the test-mode flag (set
// when the environment variable ZYV_TEST_MODE reads as true at creation, e.g. "1"; settable), and the
// dark-mode flag of the active appearance.
//
// Values read back from a store are whatever the file holds: the typed getters (getSettingBool, ...) give
// the caller's default for a missing key and for a value that does not convert (a hand-edited "banana"
// where a number belongs), never a made-up value.
//
// Thread-safe: every access to the stores is serialised. Writes are flushed to disk at once; changes that
// other processes make to the files are picked up by the next read after a second has passed (or at
// once after sync()).
#pragma once

#include "colour.h"
#include "palettecolor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <atomic>
#include <memory>

class QObject;
class QSettings;

namespace ui::core {

class LinkStyle;
class SettingsNotifier;

// The value-kind tag that callers pass along with a key (0, 1 or 2): it says what kind of value the
// setting holds. The store keeps values the same way whatever the tag.
using ZYVStatValType = int;
inline constexpr ZYVStatValType kStatValText = 0;
inline constexpr ZYVStatValType kStatValNumber = 1;
inline constexpr ZYVStatValType kStatValFlag = 2;

// Quarnis compatibility values: the automatic one (no particular release, any will do; the empty setting)
// and the one a requirement gives to say it sets none (the requirement is then derived from the Python
// requirement).
inline const QString kQuarnisCompatibilityAuto = QString();
inline const QString kQuarnisCompatibilityNotSet = QStringLiteral("NOT_SET");

class SettingsManager
{
public:
    // Application name of the editor's store ("ZYV Trellan") and of the suite-wide store ("ZYV").
    static const QString kTrellanApplicationName;
    static const QString kSuiteStoreName;
    // Group of the suite-wide store that holds the developer-mode parameters.
    static const QString kDeveloperModeGroup;

    // The process-wide manager, created on first use.
    static SettingsManager* instance();

    // Takes the process arguments before anything else exists (called first thing in every main).
    // Recognised, case-insensitively, with one or two leading dashes and the value attached by '=':
    //   -ZYV-DEVELOPER-PARAM=NAME=VALUE   a developer-mode parameter for this process only (repeatable)
    // Every other argument is left to the program.
    static void initFromAppArguments(int argc, const char* const* argv);
    // The arguments last handed to initFromAppArguments, program path first.
    QStringList appArguments() const;

    // --- Where the stores live ---------------------------------------------------------------------
    // The name of the running program's store. Until a program sets it, the Qt application name (the
    // executable's name) when there is an application object, otherwise "ZYV".
    void setApplicationName(const QString& name);
    QString applicationName() const;
    // Folder of the stores; empty restores the default (<user config folder>/zyv).
    void setSettingsDirectory(const QString& folder);
    QString settingsDirectory() const;
    // Explicit file for the running program's store (tests); empty restores the per-application file.
    void setSettingsFile(const QString& path);
    // The file of the running program's store.
    QString settingsFilePath() const;
    // The file of the store of the named application: <settings folder>/<name>.ini, the name made safe
    // for a file name (characters other than letters, digits, space, '_', '-' and '.' become '_').
    QString settingsFilePathForApplication(const QString& applicationName) const;

    // --- Values of the running program's store -----------------------------------------------------
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    QVariant value(ZYVStatValType kind, const QString& key, const QVariant& defaultValue) const;
    // Writes the value; notifies settingChanged(key) unless the store already held the same content.
    void setValue(const QString& key, const QVariant& value);
    void setValue(ZYVStatValType kind, const QString& key, const QVariant& value);
    bool contains(const QString& key) const;
    // Removes the key, or the whole group of that name; notifies when something was removed.
    void remove(const QString& key);
    void unsetValue(const QString& key, ZYVStatValType kind, const QVariant& defaultValue);
    // Reads what other processes wrote to the stores meanwhile (reads also do it on their own, at most
    // once a second); writes need no sync, they reach the file at once.
    void sync();
    // Keys and sub-groups directly inside a group ("" for the top level).
    QStringList childKeys(const QString& group = QString()) const;
    QStringList childGroups(const QString& group = QString()) const;

    // Typed reads of the running program's store: the default for a missing key or a garbage value.
    // Booleans read "true"/"false", "yes"/"no", "on"/"off" and "1"/"0" in any letter case.
    static bool getSettingBool(const QString& key, bool defaultValue, ZYVStatValType kind = kStatValFlag);
    static int getSettingInt(const QString& key, int defaultValue, ZYVStatValType kind = kStatValNumber);
    static double getSettingDouble(const QString& key, double defaultValue, ZYVStatValType kind = kStatValNumber);
    static QString getSettingString(const QString& key, const QString& defaultValue,
                                    ZYVStatValType kind = kStatValText);
    static QStringList getSettingStringList(const QString& key, const QStringList& defaultValue,
                                            ZYVStatValType kind = kStatValText);
    // A value read from a store as one text: a text with commas, written by hand without quotes, reads
    // back from an INI file as a list and is joined again with ", ".
    static QString textOfStoredValue(const QVariant& value);

    // --- Settings objects for callers that walk groups themselves (the caller owns the object) ------
    static QSettings* getApplicationSettings(const QString& applicationName, QObject* parent = nullptr);
    static QSettings* getTrellanSettings(QObject* parent = nullptr);
    static QSettings* getZYVSettings(QObject* parent = nullptr);

    // --- Connection styles ----------------------------------------------------------------------------
    // Key of the user's style list, a JSON array of LinkStyle objects (LinkStyle::toJson).
    static const QString kLinkStylesKey; // "Link Styles"
    // The styles every user starts with: "<Default>", "Thick", "Extra Thick" and "Rejected".
    static QList<LinkStyle> builtInLinkStyles();
    // The user's style list from the running program's store; the built-in list while the key is
    // missing or does not hold a JSON array (entries that are not objects are skipped).
    static QList<LinkStyle> getLinkStyles();
    // The user's "<Default>" style, else the built-in one.
    static LinkStyle getDefaultLinkStyle();
    // Copies the first style of that name into `style`; false (style untouched) when there is none.
    static bool matchingLinkStyle(const QList<LinkStyle>& styles, const QString& name, LinkStyle& style);
    // --- Bookmark palette ------------------------------------------------------------------------------
    // The palette new bookmarks take their colours from, by name ("Canvas/Bookmark Palette"): one of
    // bookmarkPaletteNames(), "Default" when the setting is missing or names no palette.
    static const QString kBookmarkPaletteKey; // "Canvas/Bookmark Palette"
    static QStringList bookmarkPaletteNames();
    static QString getBookmarkPaletteName();
    // The colours of the palette of that name, in order, each with its light and dark theme colour;
    // the "Default" palette for a name that is none.
    static QList<PaletteColor> bookmarkPalette(const QString& name);
    // The colours bookmarks are given by name, in order: the chosen palette's.
    static QList<PaletteColor> getDefaultBookmarkPalette();
    // The colour, for the current theme (darkMode_), of the palette entry of that name; false (colour
    // untouched) when the palette has no such entry or the entry has no valid colour.
    static bool matchingPaletteColor(const QList<PaletteColor>& palette, const QString& name, Colour<int>& colour);

    // The list as compact JSON text, and back (ok false, and no styles, for text that is no JSON array).
    static QString toJsonLinkStyles(const QList<LinkStyle>& styles);
    static QList<LinkStyle> fromJsonLinkStyles(const QString& json, bool* ok = nullptr);

    // Brings the editor's stored style list up to date with the light and dark appearances: a style
    // without a valid colour for one appearance (lists written before styles had two) takes the built-in
    // style's colour for it when the style still has the built-in name and the built-in colour for the
    // other appearance, else its colour for the other appearance. The list is written back only when
    // something changed; a missing or unreadable list stays as it is. Works on the editor's store ("ZYV
    // Trellan") whatever the running program's store is: the editor calls it before it names its store.
    void updateLinkStyleColours();

    // Whether bookmarks are drawn with a light fill of their colour (otherwise only frame and banner).
    static const QString kFilledBookmarksKey; // "Canvas/Filled Bookmarks"
    static bool getFilledBookmarks();

    // The feature count a data cache that a run is still writing must reach to count as data enough for
    // the parameter dialogs (which then read it as it is instead of having the run finalize it first).
    static const QString kDataAwareMaxFeaturesKey; // "Data Aware Max Features"
    static int getDataAwareMaxFeatures();

    // --- Appearance (settingsmanager_appearance.cpp) -------------------------------------------------
    // The theme the user chose ("Appearance/Theme"): the name of a theme of the theme settings, or
    // "DarkMode" for the dark appearance of the default theme; "Default" when none is chosen.
    static const QString kThemeKey; // "Appearance/Theme"
    static const QString kDarkModeThemeName; // "DarkMode"
    static QString getActiveTheme();
    // Takes the chosen theme as the active one: the dark appearance (darkMode_) follows it. Answers
    // its name.
    static QString updateActiveTheme();

    // The largest deviation, in ground units, allowed when curves are stroked into line segments, that
    // new workspaces take ("Geometry/Stroking Tolerance"; 0: the engine's own).
    static const QString kStrokingToleranceKey; // "Geometry/Stroking Tolerance"
    static double getStrokingTolerance();

    // --- Python compatibility (settingsmanager_python.cpp) ------------------------------------------
    // The Quarnis release whose Python the engine works with when a workspace asks for none
    // ("Python/Quarnis Compatibility": a release's name, empty for the automatic choice), and the Python
    // version new workspaces ask for ("Python/Preferred Workspace Python": "python311" and the like,
    // empty for the newest installed).
    static const QString kQuarnisCompatibilityKey; // "Python/Quarnis Compatibility"
    static const QString kPreferredPythonKey; // "Python/Preferred Workspace Python"
    static QString getQuarnQuarnisCompatibilityAndVersion();
    static QString getPreferredPythonVersionForWorkspace();
    // The workspace Python setting that meets a transformer's requirement: a supported version as the
    // setting writes it ("311" and "python311" give "python311"), a Quarnis release's name as it is, the
    // oldest supported Python ("python39") for an older Python 3; anything else unchanged.
    static QString pythonEffectiveVersion(const QString& required);

    // --- Account sign-in ------------------------------------------------------------------------------
    // Whether the user asked not to see the sign-in screen at start-up again ("SignIn/LoginDismissed").
    static bool getZYVAccountLoginDismissed();
    static void setZYVAccountLoginDismissed();

    // --- Annotations ----------------------------------------------------------------------------------
    // Whether new annotations take the colour of the bookmark or of the link they are attached to.
    static const QString kAnnotationMatchBookmarkColorKey; // "Annotations/Match Bookmark Colour"
    static const QString kAnnotationMatchLinkColorKey; // "Annotations/Match Link Colour"
    // Group of the default annotation colour per theme ("Annotations/Default Colour/<theme>").
    static const QString kDefaultAnnotationColorGroup; // "Annotations/Default Colour"
    static bool getAnnotationMatchBookmarkColor();
    static bool getAnnotationMatchLinkColor();
    // The user's default annotation colour for the theme; invalid when the user chose none (the theme's
    // own colour applies).
    static Colour<int> getDefaultAnnotationColor(const QString& theme);
    // Moves the editor's annotation settings from the keys of earlier versions to the current ones:
    // "Annotation Color" (one colour for every theme) to the default colour of the theme "Default",
    // "Annotation Matches Bookmark Color" and "Annotation Matches Link Color" to the two switches. A value
    // already under the current key wins; the old keys are removed either way. Works on the editor's
    // store, as updateLinkStyleColours does.
    void migrateAnnotationSettings();

    // --- Layout actions -----------------------------------------------------------------------------
    // Per saved window layout: the perspective it was saved from and whether the status bar and the
    // toolbar are shown. Kept in memory for the process; read from and written to the store of an
    // application as the JSON text of the key "Layout Actions" (an object of layout name to
    // {"perspective", "statusBar", "toolBar"}).
    static const QString kLayoutActionsKey; // "Layout Actions"
    // Replaces the layouts in memory with those of the application's store (none when the key is
    // missing or unreadable).
    static void loadLayoutActionsFromSettings(const QString& applicationName);
    static void saveLayoutActionsToSettings(const QString& applicationName);
    static void setActionsForLayout(const QString& layout, const QString& perspective, bool showStatusBar,
                                    bool showToolBar);
    static void removeActionsForLayout(const QString& layout);
    // True for a layout without stored actions.
    static bool getShowStatusBarForLayout(const QString& layout);
    static bool getShowToolBarForLayout(const QString& layout);
    // The perspective the layout was saved from; empty for a layout without stored actions.
    static QString getPerspectiveForLayout(const QString& layout);
    // The name of the window layout last opened or saved, whose status bar and toolbar the window shows
    // again when it is shown; missing (empty) for the default arrangement.
    static const QString kWindowLayoutNameKey; // "Window Layout Name"

    // --- Logging ----------------------------------------------------------------------------------
    // Whether debug information (transformer read errors among it) is written to the log.
    static const QString kLogDebugInformationKey; // "Translation/Log Debug Information"
    static bool getLogDebugInformation();
    // The niceness a run gives the engine process (0 as started, up to 19 the lowest); 0 when not set.
    static const QString kTranslationPriorityKey; // "Translation/Priority"
    static int translationPriority();

    // --- Workspace search and loops (settingsmanager_searches.cpp) -------------------------------------
    // The recent workspace searches, newest first, each with its mode prefix ("**" wildcard, "''"
    // advanced, none exact); at most kMaxLastSearches.
    static const QString kLastSearchesKey; // "Last Workspace Searches"
    static constexpr int kMaxLastSearches = 10;
    static QStringList lastSearches();
    // Puts a search first (an equal entry further down goes); an empty text is not kept.
    static void addSearch(const QString& text);
    // Whether data-processing loops (rather than bookmarks only) are the containers of the canvas.
    static const QString kDataProcessingLoopsKey; // "Data Processing Loops"
    static bool dataProcessingLoopsEnabled();

    // --- Default folders ----------------------------------------------------------------------------
    // The kind of recent folder (ui::core::MostRecentPathKind) that a dialog saving a workspace of its
    // own starts from when the workspace has no folder yet: "Default Workspace Folder Kind", by default
    // the user's documents folder (2).
    static const QString kDefaultWorkspaceDirTypeKey; // "Default Workspace Folder Kind"
    static int getDefaultWorkspaceDirType();

    // --- Developer-mode parameters ------------------------------------------------------------------
    // Named texts that switch developer aids and tunables ("IgnoreMinorBuildBackupWarning",
    // "TransformerTooltipShowLastEditBuild", ...). Looked up in this order: the process's own value (set
    // below or on the command line), the group "DeveloperMode" of the suite-wide store, the default.
    static QString getInternalVornixDeveloperModeParam(const QString& name, const QString& defaultValue = QString());
    static void setInternalVornixDeveloperModeParam(const QString& name, const QString& value);
    static void clearInternalVornixDeveloperModeParam(const QString& name);

    // --- Desktop notifications ----------------------------------------------------------------------
    // Whether a program may tell the end of a long task through a desktop notice while it is in the
    // background ("Settings/ShowDesktopNotifications", on by default).
    bool getShowDesktopNotifications() const;
    void setShowDesktopNotifications(bool show);
    // What a transformer's tooltip on the canvas adds: the file of a transformer kept in a file of its own
    // ("Settings/ShowTransformerFileName", off) and its version notes, replacement and newest version
    // ("Settings/ShowTransformerVersion", on).
    bool getShowTransformerFileName() const;
    void setShowTransformerFileName(bool show);
    bool getShowTransformerVersion() const;
    void setShowTransformerVersion(bool show);
    // Whether item views publish their data roles for GUI test automation ("Settings/ItemDataRoles", off).
    bool itemDataRolesEnabled() const;

    // --- Test mode ----------------------------------------------------------------------------------
    bool testMode() const;
    void setTestMode(bool on);
    // Whether the process runs under the maker's automated test suite: ZYV_TESTSUITE_ENV=1 (not test mode).
    static bool isTestsuiteEnv();
    // What ZYV_TEST_MODE says now (the flag is taken from it when the manager is created).
    static bool testModeFromEnvironment();
    // Whether the program runs without a user to answer: ZYV_NON_INTERACTIVE=1 when the manager is
    // created, or set. Editors started for a batch task are then not left open for the user.
    bool nonInteractive() const;
    void setNonInteractive(bool on);

    // The notifier of changes made through this manager.
    SettingsNotifier* notifier() const;

    // True while the dark appearance is active; set by whoever applies the appearance.
    static inline bool darkMode_ = false;

    ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

private:
    SettingsManager();

    // The stores, opened on first use and reopened when their file changes; callers hold mutex_.
    QSettings& applicationStore() const;
    QSettings& suiteStore() const;
    QSettings& openStore(std::unique_ptr<QSettings>& store, QElapsedTimer& lastRefresh, const QString& path) const;
    QString applicationNameLocked() const;
    QString settingsDirectoryLocked() const;
    QString storePathLocked(const QString& applicationName) const;
    bool containsLocked(const QString& key) const;

    mutable QMutex mutex_;
    mutable std::unique_ptr<QSettings> applicationStore_;
    mutable std::unique_ptr<QSettings> suiteStore_;
    mutable QElapsedTimer applicationStoreRefresh_;
    mutable QElapsedTimer suiteStoreRefresh_;
    QString applicationName_;
    QString settingsDirectory_;
    QString settingsFile_;
    QStringList appArguments_;
    QHash<QString, QString> developerParams_;
    std::atomic<bool> testMode_{false};
    std::atomic<bool> nonInteractive_{false};
};

} // namespace ui::core
