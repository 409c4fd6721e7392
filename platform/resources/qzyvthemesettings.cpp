/*
 * Answers questions about the current theme: numbers, flags, texts, colours, alignments and image
 * files. Values come from two settings files, the user's (index 0) and the bundled one (index 1),
 * and the typed readers ask them in that order and hand back the caller's default when neither
 * gives a usable value. Most readers go through rawValue, which remembers the texts it has read.
 * The file paths depend on the theme name, so a change of name has to be followed by openStores,
 * which also empties that memory, and then by themeChanged, so that listeners read the new values.
 * Images are looked up separately, through a list of folders in order of precedence.
 */
#include "resources/qzyvthemesettings.h"

#include "resources/qzyvresourcemanager.h"
#include "resources/zyvresourcesinit.h"
#include "toolkit/zyvhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QSvgRenderer>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Colour = ui::core::Colour<int>;

const QString kImagesFolder = QStringLiteral("images");
const QString kBuiltInImages = QStringLiteral(":/images");
const QString kBuiltInDefaultTheme = QStringLiteral(":/theme/Default.ini");

// A null text stands for a key that is absent, and an empty or malformed one ("12px") fails to
// convert; both give no value, so the caller goes on to the next store. "inf" and "nan" do
// convert, and callers that need a finite number have to check for it.
std::optional<double> parseNumber(const QString& text)
{
    if (text.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A word outside the two lists gives no value rather than false, so that the next store or the
// default can decide.
std::optional<bool> parseFlag(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("on"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("off"))
        return false;
    return std::nullopt;
}

std::optional<Colour> parseColour(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('#'))) {
        const QColor colour = QColor::fromString(t);
        if (!colour.isValid())
            return std::nullopt;
        return Colour::fromQColorI(colour.toRgb(), ui::core::ColourSettings::kRGB);
    }
    // Without a prefix the numbers are taken as RGB. "hsv:120,50,50" selects HSV and leaves
    // "120,50,50" to be parsed.
    int space = ui::core::ColourSettings::kRGB;
    static const std::pair<QLatin1String, int> prefixes[] = {
        {QLatin1String("rgb:"), ui::core::ColourSettings::kRGB},
        {QLatin1String("hsv:"), ui::core::ColourSettings::kHSV},
        {QLatin1String("cmyk:"), ui::core::ColourSettings::kCMYK},
        {QLatin1String("hsl:"), ui::core::ColourSettings::kHSL},
    };
    for (const auto& [prefix, value] : prefixes) {
        if (t.startsWith(prefix, Qt::CaseInsensitive)) {
            space = value;
            t = t.mid(prefix.size());
            break;
        }
    }
    const Colour colour = Colour::fromString(t, space);
    // A text that parses to the same value as a default-made colour counts as no colour, too.
    if (colour == Colour()) // not a colour at all
        return std::nullopt;
    return colour;
}

Qt::Alignment parseAlignment(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    // Base 0 accepts hexadecimal as well: "0x84" is 132, which is Qt::AlignCenter. The mask drops
    // bits that are not alignments.
    const int number = t.toInt(&ok, 0);
    if (ok)
        return Qt::Alignment(number) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    static const std::pair<QLatin1String, Qt::AlignmentFlag> names[] = {
        {QLatin1String("alignleft"), Qt::AlignLeft},         {QLatin1String("alignright"), Qt::AlignRight},
        {QLatin1String("alignhcenter"), Qt::AlignHCenter},   {QLatin1String("alignjustify"), Qt::AlignJustify},
        {QLatin1String("aligntop"), Qt::AlignTop},           {QLatin1String("alignbottom"), Qt::AlignBottom},
        {QLatin1String("alignvcenter"), Qt::AlignVCenter},   {QLatin1String("aligncenter"), Qt::AlignCenter},
        {QLatin1String("alignbaseline"), Qt::AlignBaseline},
    };
    // "Qt::AlignLeft | Qt::AlignTop" is split at the bar, trimmed, lowered and stripped of "qt::",
    // and the two flags are combined.
    Qt::Alignment result;
    for (QString part : t.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        part = part.trimmed().toLower();
        if (part.startsWith(QLatin1String("qt::")))
            part = part.mid(4);
        bool known = false;
        for (const auto& [name, flag] : names) {
            if (part == name) {
                result |= flag;
                known = true;
            }
        }
        // One unknown name voids the whole text, so that a misspelt setting falls through to the
        // next store instead of applying in part.
        if (!known)
            return {};
    }
    return result;
}

// Extensions of each image kind, in the order they are tried.
QStringList extensionsFor(QZYVThemeSettings::FileTypes kinds)
{
    QStringList out;
    if (kinds & QZYVThemeSettings::Svg)
        out << QStringLiteral("svg");
    if (kinds & QZYVThemeSettings::Png)
        out << QStringLiteral("png");
    if (kinds & QZYVThemeSettings::Jpeg)
        out << QStringLiteral("jpg") << QStringLiteral("jpeg");
    if (kinds & QZYVThemeSettings::Gif)
        out << QStringLiteral("gif");
    return out;
}

} // namespace

const QString QZYVThemeSettings::kDefaultThemeName = QStringLiteral("Default");

QZYVThemeSettings* QZYVThemeSettings::instance()
{
    // The application owns the object and deletes it on its way out; the guarded pointer then
    // turns null, and a later call makes a new one instead of returning a dangling pointer.
    static QPointer<QZYVThemeSettings> theme;
    if (!theme) {
        theme = new QZYVThemeSettings(vxk::zyvHome() + QStringLiteral("theme"), QZYVResourceManager::dropInFolder(),
                                      QCoreApplication::instance());
    }
    return theme.data();
}

QZYVThemeSettings::QZYVThemeSettings(const QString& bundledFolder, const QString& dropInFolder, QObject* parent)
    : QObject(parent),
      bundledFolder_(bundledFolder),
      dropInFolder_(dropInFolder),
      themeName_(kDefaultThemeName)
{
    // The last-resort theme file is a compiled-in resource, so resources have to be registered
    // before the stores are opened.
    zyvInitResources();
    openStores();
}

QZYVThemeSettings::~QZYVThemeSettings() = default;

QString QZYVThemeSettings::userThemeFile() const
{
    return QDir(dropInFolder_).filePath(QStringLiteral("theme/%1.ini").arg(themeName_));
}

// Tries the theme's own file, then the bundled default, then the compiled-in default. A theme that
// exists just in the user's folder therefore still has the default theme's values beneath it.
QString QZYVThemeSettings::bundledThemeFile() const
{
    const QDir bundle(bundledFolder_);
    const QString own = bundle.filePath(themeName_ + QStringLiteral(".ini"));
    if (QFileInfo::exists(own))
        return own;
    const QString fallback = bundle.filePath(kDefaultThemeName + QStringLiteral(".ini"));
    if (QFileInfo::exists(fallback))
        return fallback;
    return kBuiltInDefaultTheme;
}

void QZYVThemeSettings::openStores()
{
    {
        // Texts remembered from the former files would otherwise go on being returned. The lock
        // ends with this block, before the files are touched.
        QMutexLocker lock(&memoMutex_);
        rawMemo_[0].clear();
        rawMemo_[1].clear();
    }
    const QString userFile = userThemeFile();
    // Without a user file the store stays null, and the readers treat a null store as one that
    // holds no keys.
    userStore_.reset(QFileInfo::exists(userFile) ? new QSettings(userFile, QSettings::IniFormat) : nullptr);
    bundledStore_ = std::make_unique<QSettings>(bundledThemeFile(), QSettings::IniFormat);
}

void QZYVThemeSettings::setThemeName(const QString& name)
{
    // An empty name selects the default theme. A refused name, such as "../x", leaves the current
    // theme as it is and sends no signal.
    const QString newName = name.isEmpty() ? kDefaultThemeName : name;
    // Theme names become file names: nothing that leaves the theme folders.
    if (newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\'))
        || newName.startsWith(QLatin1Char('.')))
        return;
    // Choosing the current theme again does not read its files anew; reloadThemeSettings() does
    // that.
    if (newName == themeName_)
        return;
    themeName_ = newName;
    // The stores are opened before the signal, so that a listener asking for values gets those of
    // the new theme.
    openStores();
    Q_EMIT themeChanged();
}

void QZYVThemeSettings::reloadThemeSettings()
{
    openStores();
    Q_EMIT themeChanged();
}

const QSettings* QZYVThemeSettings::store(int index) const
{
    return index == 0 ? userStore_.get() : bundledStore_.get();
}

// A null result means that the store lacks the key, while a key with nothing behind it gives an
// empty text that is not null. contains() relies on that difference.
QString QZYVThemeSettings::rawValue(const QSettings* store, const QString& key) const
{
    if (!store || key.isEmpty())
        return QString();
    // Paint code asks for the same keys over and over: remember what each store holds under a key
    // until the stores are opened again.
    QHash<QString, QString>& memo = rawMemo_[store == userStore_.get() ? 0 : 1];
    {
        QMutexLocker lock(&memoMutex_);
        const auto it = memo.constFind(key);
        if (it != memo.cend())
            return *it;
    }
    QString text;
    if (store->contains(key)) {
        const QVariant value = store->value(key);
        // The INI reader splits a value at its commas: 10,20,30 arrives as a list of three strings
        // and is joined again here, so that the parsers see one text.
        text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                        : value.toString();
        if (text.isNull())
            text = QLatin1String("");
    }
    QMutexLocker lock(&memoMutex_);
    // Absent keys are remembered as well, as null texts, which saves asking the file again.
    memo.insert(key, text);
    return text;
}

bool QZYVThemeSettings::contains(const QString& key) const
{
    return !rawValue(store(0), key).isNull() || !rawValue(store(1), key).isNull();
}

ui::core::Colour<int> QZYVThemeSettings::themeValue(const QString& key) const
{
    // The exact key is tried in both stores before the colour group is, so a plain key in the
    // bundled file goes ahead of the user's entry in the group.
    for (int i = 0; i < 2; ++i) {
        if (auto colour = parseColour(rawValue(store(i), key)))
            return *colour;
    }
    // A colour asked for by its plain name lives in the theme's colour group.
    if (!key.contains(QLatin1Char('/')))
        for (int i = 0; i < 2; ++i)
            if (auto colour = parseColour(rawValue(store(i), QStringLiteral("Colors/") + key)))
                return *colour;
    // With no colour found the result is a default-made one, the same value parseColour() treats
    // as no colour.
    return Colour();
}

template <>
double QZYVThemeSettings::themeValue<double>(const QString& key, const double& defaultValue) const
{
    // Zero counts as not set: a user value of 0 over a bundled 12 gives 12, and 0 in both gives
    // the default.
    const std::optional<double> first = parseNumber(rawValue(store(0), key));
    if (first && *first != 0.0)
        return *first;
    const std::optional<double> second = parseNumber(rawValue(store(1), key));
    if (second && *second != 0.0)
        return *second;
    return defaultValue;
}

template <>
int QZYVThemeSettings::themeValue<int>(const QString& key, const int& defaultValue) const
{
    auto read = [this, key](int index) -> std::optional<int> {
        const std::optional<double> number = parseNumber(rawValue(store(index), key));
        // Values an int cannot hold, such as 3e9, infinity or NaN, are dropped before the
        // conversion, whose result would be undefined for them.
        if (!number || !std::isfinite(*number) || std::abs(*number) > double(std::numeric_limits<int>::max()))
            return std::nullopt;
        // The fraction is cut off: 12.9 gives 12, and 0.5 gives 0, which then counts as not set.
        return int(*number);
    };
    const std::optional<int> first = read(0);
    if (first && *first != 0)
        return *first;
    const std::optional<int> second = read(1);
    if (second && *second != 0)
        return *second;
    return defaultValue;
}

template <>
bool QZYVThemeSettings::themeValue<bool>(const QString& key, const bool& defaultValue) const
{
    // A user's true settles the matter, but a user's false gives way to what the bundled file
    // says: false over true gives true. When the bundled file has no usable flag, the user's false
    // is returned rather than the default.
    const std::optional<bool> first = parseFlag(rawValue(store(0), key));
    if (first && *first)
        return true;
    const std::optional<bool> second = parseFlag(rawValue(store(1), key));
    if (second)
        return *second;
    if (first)
        return false;
    return defaultValue;
}

template <>
QString QZYVThemeSettings::themeValue<QString>(const QString& key, const QString& defaultValue) const
{
    for (int i = 0; i < 2; ++i) {
        const QString text = rawValue(store(i), key);
        // A key that is present but empty is passed over, just as an absent one is.
        if (!text.isEmpty())
            return text;
    }
    return defaultValue;
}

template <>
QStringList QZYVThemeSettings::themeValue<QStringList>(const QString& key, const QStringList& defaultValue) const
{
    for (int i = 0; i < 2; ++i) {
        // The store is read directly, because rawValue() would join the list into one text and
        // lose its boundaries.
        const QSettings* s = store(i);
        if (!s || !s->contains(key))
            continue;
        QStringList list = s->value(key).toStringList();
        // A null string compares equal to an empty one, so this removes empty entries; a list of
        // nothing else falls through to the next store.
        list.removeAll(QString());
        if (!list.isEmpty())
            return list;
    }
    return defaultValue;
}

Qt::Alignment QZYVThemeSettings::themeValueAlign(const QString& key, Qt::Alignment defaultValue) const
{
    for (int i = 0; i < 2; ++i) {
        const Qt::Alignment alignment = parseAlignment(rawValue(store(i), key));
        // An alignment of no flags counts as not set, whether the text was absent, unknown or "0".
        if (alignment)
            return alignment;
    }
    return defaultValue;
}

double QZYVThemeSettings::defaultZoomScale() const
{
    const double scale = themeValue<double>(QStringLiteral("View/DefaultZoomScale"), 1.0);
    // The number reader lets negative and non-finite values through, and none of them can serve as
    // a scale.
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

Qt::TextElideMode QZYVThemeSettings::getTextTruncationMethod() const
{
    const QString method = themeValue<QString>(QStringLiteral("Text/TruncationMethod")).trimmed().toLower();
    if (method == QLatin1String("elideleft"))
        return Qt::ElideLeft;
    if (method == QLatin1String("elidemiddle"))
        return Qt::ElideMiddle;
    if (method == QLatin1String("elidenone"))
        return Qt::ElideNone;
    // An absent or unknown method ends up here, as does "elideright".
    return Qt::ElideRight;
}

QStringList QZYVThemeSettings::imageFolders() const
{
    // The order is the precedence: user's folder, bundled folder, compiled-in images.
    // findImageFile() and getFiles() both depend on it.
    return {QDir(dropInFolder_).filePath(kImagesFolder), QDir(bundledFolder_).filePath(kImagesFolder), kBuiltInImages};
}

QString QZYVThemeSettings::findImageFile(const QString& name, FileTypes kinds) const
{
    // Names only: nothing that reaches outside the image folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return QString();
    const QStringList extensions = extensionsFor(kinds);
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool hasKnownSuffix = extensionsFor(AnyImage).contains(suffix);
    // A name that states a kind the caller did not ask for finds nothing: "photo.jpg" fails when
    // SVG and PNG are wanted. An unknown suffix is part of the name, so "cut.v2" is looked up as
    // "cut.v2.svg" and so on.
    if (hasKnownSuffix && !extensions.contains(suffix))
        return QString();
    // The folder outranks the extension: a cut.png in the user's folder is found before a cut.svg
    // in the bundled one. Within one folder SVG is tried first.
    for (const QString& folder : imageFolders()) {
        if (hasKnownSuffix) {
            const QString path = folder + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile())
                return path;
            continue;
        }
        for (const QString& extension : extensions) {
            const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

QStringList QZYVThemeSettings::getFiles(const QString& pattern, FileTypes kinds) const
{
    QStringList filters;
    // The pattern may hold wildcards: "arrow*" becomes "arrow*.svg", "arrow*.png" and so on for
    // the kinds asked for.
    for (const QString& extension : extensionsFor(kinds))
        filters << pattern + QLatin1Char('.') + extension;
    QStringList out;
    QSet<QString> seen;
    for (const QString& folder : imageFolders()) {
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList(filters, QDir::Files, QDir::Name)) {
            // Files are told apart by name without the last extension, so a user's cut.png hides a
            // bundled cut.svg. The result runs folder by folder and is sorted by name within each.
            const QString base = info.completeBaseName();
            if (!seen.contains(base)) {
                seen.insert(base);
                out << info.filePath();
            }
        }
    }
    return out;
}

QPixmap QZYVThemeSettings::loadPixmap(const QString& name) const
{
    const QString path = findImageFile(name, AnyImage);
    if (path.isEmpty())
        return QPixmap();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return QPixmap();
        // An SVG is drawn at the size it declares for itself. A new pixmap's content is undefined,
        // hence the transparent fill before drawing.
        QPixmap pixmap(renderer.defaultSize());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }
    return QPixmap(path);
}

ui::core::Colour<int> QZYVThemeSettings::namedColour(const QString& name) const
{
    // The slash in the key keeps themeValue() from trying the colour group a second time.
    return themeValue(QStringLiteral("Colors/") + name);
}

// Defines one getter for each name in the colour list. The method's name is also the key looked up
// under "Colors/", so renaming an entry changes which setting is read.
#define ZYV_THEME_COLOR_DEFINITION(name)                                                                               \
    ui::core::Colour<int> QZYVThemeSettings::name() const                                                              \
    {                                                                                                                  \
        return namedColour(QStringLiteral(#name));                                                                     \
    }
ZYV_THEME_NAMED_COLORS(ZYV_THEME_COLOR_DEFINITION)
#undef ZYV_THEME_COLOR_DEFINITION

#include "moc_qzyvthemesettings.cpp"
