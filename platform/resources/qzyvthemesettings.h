// The theme: colours, numbers, texts, alignments and images that the views draw with.
//
// Two INI stores hold the values, consulted in this order:
//   1. the user's overrides: <drop-in folder>/theme/<theme name>.ini (may not exist);
//   2. the bundled theme: <bundled folder>/<theme name>.ini, or Default.ini when the bundle has no file
//      of that name (and the built-in copy of Default.ini when the bundle has none at all).
// Typed reads (themeValue<T>) combine the two: numbers take the first store's value unless it is zero or
// missing or not a number; flags are true when the first store says true, else what the second says;
// texts and lists take the first non-empty one. Garbage counts as missing. When neither store gives a
// value the caller's default (0, false, empty when not given) is the answer.
//
// Colours are stored as "r,g,b", "r,g,b,a" or "c1,c2,c3,c4,a", optionally prefixed by the colour space
// ("rgb:", "hsv:", "cmyk:", "hsl:"), or as "#rrggbb" / "#aarrggbb". A colour out of range is kept as it
// is (it converts to an invalid QColor); text that is no colour at all counts as missing.
//
// Values are read from the files when the theme is opened, switched or reloaded (reloadThemeSettings);
// edits made to the files in between show after the next reload.
//
// Images are looked up by name in <drop-in folder>/images, <bundled folder>/images and the built-in
// resources (:/images), first match wins.
#pragma once

#include "resources/qzyvthemenamedcolors.h"
#include "uicore/colour.h"

#include <QFlags>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

class QZYVThemeSettings : public QObject
{
    Q_OBJECT

public:
    enum FileType { Png = 0x1, Svg = 0x2, Jpeg = 0x4, Gif = 0x8, AnyImage = Png | Svg | Jpeg | Gif };
    Q_DECLARE_FLAGS(FileTypes, FileType)
    Q_FLAG(FileTypes)

    static const QString kDefaultThemeName; // "Default"

    // The theme of the process: bundled folder <zyvHome>/theme, user overrides under the resource
    // manager's drop-in folder. Created on first use; lives as long as the application object.
    static QZYVThemeSettings* instance();

    // A theme on explicit folders (tests, previews). bundledFolder holds <theme>.ini and images/;
    // dropInFolder holds theme/<theme>.ini and images/.
    QZYVThemeSettings(const QString& bundledFolder, const QString& dropInFolder, QObject* parent = nullptr);
    ~QZYVThemeSettings() override;

    QString themeName() const { return themeName_; }
    // Switches theme; emits themeChanged when the name differs.
    void setThemeName(const QString& name);
    // Reads both stores again from disk and emits themeChanged.
    void reloadThemeSettings();

    QString userThemeFile() const;
    QString bundledThemeFile() const;

    // Whether either store holds the key.
    bool contains(const QString& key) const;

    // The colour under the key: the first store's when it holds a colour, else the second's; a plain
    // name (no group) not found so is looked up in the colour group ("Colors/<name>") the same way;
    // else the invalid colour.
    ui::core::Colour<int> themeValue(const QString& key) const;

    // Typed values (double, int, bool, QString, QStringList), combined over the two stores as above.
    template <typename T>
    T themeValue(const QString& key, const T& defaultValue = T()) const;

    // An alignment stored as flag names joined by '|' ("AlignLeft|AlignVCenter") or as a number.
    Qt::Alignment themeValueAlign(const QString& key, Qt::Alignment defaultValue = {}) const;

    // How much the canvas is scaled at 100 % ("View/DefaultZoomScale"); 1 when the theme gives no
    // positive number.
    double defaultZoomScale() const;
    // "Text/TruncationMethod": ElideLeft, ElideRight, ElideMiddle or ElideNone; ElideRight otherwise.
    Qt::TextElideMode getTextTruncationMethod() const;

    // Path of the image file of that name (with or without extension) among the given kinds, or empty.
    QString findImageFile(const QString& name, FileTypes kinds = FileTypes(Png | Svg)) const;
    // Every image whose base name matches the wildcard pattern ("decoration_*"), one per name, in the
    // order of the folders and then by name.
    QStringList getFiles(const QString& pattern, FileTypes kinds = FileTypes(Png | Svg)) const;
    // The image of that name; a null pixmap when the theme has none.
    QPixmap loadPixmap(const QString& name) const;
    // Folders searched for images, in order.
    QStringList imageFolders() const;

    // A named colour ("Colors/<name>").
    ui::core::Colour<int> namedColour(const QString& name) const;
#define ZYV_THEME_COLOR_GETTER(name) ui::core::Colour<int> name() const;
    ZYV_THEME_NAMED_COLORS(ZYV_THEME_COLOR_GETTER)
#undef ZYV_THEME_COLOR_GETTER

Q_SIGNALS:
    void themeChanged();

private:
    void openStores();
    // The raw value of a key in one store, as text (lists joined by ','); null when absent.
    QString rawValue(const QSettings* store, const QString& key) const;
    const QSettings* store(int index) const;

    QString bundledFolder_;
    QString dropInFolder_;
    QString themeName_;
    std::unique_ptr<QSettings> userStore_;
    std::unique_ptr<QSettings> bundledStore_;
    // The raw text each store holds under a key (null: absent), filled on first read; emptied when
    // the stores are opened again (theme switch, reload).
    mutable QHash<QString, QString> rawMemo_[2];
    mutable QMutex memoMutex_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZYVThemeSettings::FileTypes)

template <>
double QZYVThemeSettings::themeValue<double>(const QString& key, const double& defaultValue) const;
template <>
int QZYVThemeSettings::themeValue<int>(const QString& key, const int& defaultValue) const;
template <>
bool QZYVThemeSettings::themeValue<bool>(const QString& key, const bool& defaultValue) const;
template <>
QString QZYVThemeSettings::themeValue<QString>(const QString& key, const QString& defaultValue) const;
template <>
QStringList QZYVThemeSettings::themeValue<QStringList>(const QString& key, const QStringList& defaultValue) const;
