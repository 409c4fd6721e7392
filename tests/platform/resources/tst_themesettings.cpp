/*
 * Reads themes through QZYVThemeSettings objects built on two folders, a bundled one and the
 * user's, and fixes which of them answers: a usable value of the user's, then the bundled one,
 * then the caller's default. What counts as usable depends on the type asked for, so numbers,
 * flags, texts and colours are checked apart. Switching and reloading announce themselves through
 * themeChanged, and image lookup follows the same order of folders, with the built-in images last.
 * The process-wide instance() is used only to check the shipped theme.
 */
#include "zyvtest.h"

#include "resources/qzyvthemesettings.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPixmap>
#include <QSize>
#include <QTemporaryDir>

using Colour = ui::core::Colour<int>;

namespace {

// Root of the bundled test data, the constructor's first argument. Images are expected in an
// "images" folder below it.
QString bundled()
{
    return zyvtest::dataDir() + QStringLiteral("/theme/bundled");
}
// Stands for the user's folder, the constructor's second argument; what it holds goes before the
// data of bundled().
QString dropIn()
{
    return zyvtest::dataDir() + QStringLiteral("/theme/dropin");
}

} // namespace

class TestThemeSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("defaultValue");
        QTest::addColumn<double>("expected");
        // Zero means "not set" for a number, so the 5 of the bundle is read. A user cannot bring a
        // number down to 0 this way.
        QTest::newRow("zero in the user's store does not override") << "Object/PenWidth" << 0.0 << 5.0;
        QTest::newRow("user's value wins") << "Object/BorderRadius" << 0.0 << 3.0;
        // Text that is no number is passed over like an absent key, and the bundled 7 answers.
        QTest::newRow("garbage counts as missing") << "Object/NumberOverGarbage" << 0.0 << 7.0;
        QTest::newRow("only in the bundle") << "Object/OnlyBundled" << 0.0 << 42.0;
        QTest::newRow("zero in both reads zero") << "Object/Unset" << 0.0 << 0.0;
        QTest::newRow("missing reads zero") << "Object/Nothing" << 0.0 << 0.0;
        // The same absent key as in the row above with another default, so 2.5 can only come from
        // the caller.
        QTest::newRow("missing gives the caller's default") << "Object/Nothing" << 2.5 << 2.5;
    }

    void numbers()
    {
        QFETCH(QString, key);
        QFETCH(double, defaultValue);
        QFETCH(double, expected);
        QZYVThemeSettings theme(bundled(), dropIn());
        QCOMPARE(theme.themeValue<double>(key, defaultValue), expected);
    }

    void integers()
    {
        QZYVThemeSettings theme(bundled(), dropIn());
        QCOMPARE(theme.themeValue<int>(QStringLiteral("Object/Truncated")), 2); // 2.9 truncated
        // The -1 is the caller's default: a number too large for an int counts as missing and is
        // neither wrapped nor clamped.
        QCOMPARE(theme.themeValue<int>(QStringLiteral("Object/HugeInt"), -1), -1); // does not fit an int
        QCOMPARE(theme.themeValue<int>(QStringLiteral("Object/BorderRadius")), 3);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        // False is for flags what zero is for numbers: it reads as "not set" and leaves the
        // bundled true standing.
        QTest::newRow("false in the user's store cannot override true") << "Object/UseFlag" << false << true;
        QTest::newRow("true over true") << "Object/OffFlag" << false << true;
        // The default is true here, so the false that comes back shows that the bundled value was
        // read and not the default.
        QTest::newRow("garbage falls to the bundle") << "Object/GarbageFlag" << true << false;
        QTest::newRow("missing gives the default") << "Object/NoFlag" << true << true;
        QTest::newRow("missing without default") << "Object/NoFlag" << false << false;
    }

    void flags()
    {
        QFETCH(QString, key);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        QZYVThemeSettings theme(bundled(), dropIn());
        QCOMPARE(theme.themeValue<bool>(key, defaultValue), expected);
    }

    void textsListsAndAlignments()
    {
        QZYVThemeSettings theme(bundled(), dropIn());
        QCOMPARE(theme.themeValue<QString>(QStringLiteral("Object/Caption")), QStringLiteral("User caption"));
        // An empty text of the user's counts as missing, in line with zero for numbers.
        QCOMPARE(theme.themeValue<QString>(QStringLiteral("Object/EmptyCaption")), QStringLiteral("Bundled fallback"));
        QCOMPARE(theme.themeValue<QString>(QStringLiteral("Object/None"), QStringLiteral("dflt")),
                 QStringLiteral("dflt"));
        // Texts with commas read back whole.
        QCOMPARE(theme.themeValue<QString>(QStringLiteral("Object/RangeColour")), QStringLiteral("256,0,0"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(theme.themeValue<QStringList>(QStringLiteral("Object/Layout")), (QStringList{"Image", "Text"}));
        QVERIFY(theme.themeValue<QStringList>(QStringLiteral("Object/None")).isEmpty());

        QCOMPARE(theme.themeValueAlign(QStringLiteral("Object/Alignment")), Qt::AlignRight | Qt::AlignBottom);
        // QCOMPARE wants one type on both sides. A single flag has to be wrapped in Qt::Alignment,
        // while the two flags joined with | above already form one.
        QCOMPARE(theme.themeValueAlign(QStringLiteral("Object/GarbageAlignment")), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(theme.themeValueAlign(QStringLiteral("Object/None"), Qt::AlignCenter), Qt::Alignment(Qt::AlignCenter));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("expected"); // invalid: the colour does not draw
        QTest::addColumn<bool>("present");
        // QColor's equality also compares the colour space, so the value has to come back as HSV
        // and not as the same colour in RGB.
        QTest::newRow("user's colour in another space") << "Object/PenColor" << QColor::fromHsv(300, 100, 100) << true;
        QTest::newRow("garbage falls to the bundle") << "Object/GarbageColour" << QColor(40, 50, 60) << true;
        // The red of 256 is one past the channel's limit of 255. Unlike garbage, a value of the
        // right form but out of range does not give way to the bundle.
        QTest::newRow("out of range stays, and does not draw") << "Object/RangeColour" << QColor() << true;
        // QColor takes hues from 0 to 359, so 360 makes the colour invalid; it is not wrapped to
        // 0.
        QTest::newRow("hue 360 is out of range") << "Object/HueColour" << QColor() << true;
        // This is #ff8000: ff is 255, 80 is 128 and 00 is 0.
        QTest::newRow("hexadecimal form") << "Object/HexColour" << QColor(255, 128, 0) << true;
        QTest::newRow("group-less key") << "HighlightColor" << QColor(10, 20, 30) << true;
        // Not under that key, but in the colour group: what a view asking by the colour's name gets.
        QTest::newRow("colour group by plain name") << "canvasColor" << QColor(200, 100, 50) << false;
        QTest::newRow("missing") << "Object/NoColour" << QColor() << false;
    }

    void colours()
    {
        QFETCH(QString, key);
        QFETCH(QColor, expected);
        QFETCH(bool, present);
        QZYVThemeSettings theme(bundled(), dropIn());
        // Without a template argument themeValue() gives a Colour, which can hold numbers that
        // QColor cannot, such as 256.
        const Colour colour = theme.themeValue(key);
        QCOMPARE(colour.toQColor(), expected);
        // The colour alone does not tell: Object/RangeColour and Object/NoColour both give an
        // invalid QColor, and contains() separates present from absent.
        QCOMPARE(theme.contains(key), present);
        if (key == QLatin1String("Object/RangeColour"))
            QCOMPARE(colour.first(), 256); // kept as written, not clamped
    }

    void namedColoursAndZoom()
    {
        QZYVThemeSettings theme(bundled(), dropIn());
        QCOMPARE(theme.canvasColor().toQColor(), QColor(200, 100, 50));
        QVERIFY(!theme.loopFillColor().toQColor().isValid()); // not in this theme
        // The scale is a factor, so 2.0 means 200 %.
        QCOMPARE(theme.defaultZoomScale(), 2.0);
        QCOMPARE(theme.getTextTruncationMethod(), Qt::ElideRight);

        // No theme at all: the zoom scale still means 100 %.
        QTemporaryDir empty;
        QZYVThemeSettings bare(empty.path(), empty.path());
        // A missing number otherwise reads as 0, which is no usable zoom, so this method has to
        // end at 1.0.
        QCOMPARE(bare.defaultZoomScale(), 1.0);
    }

    void switchingAndReloading()
    {
        QTemporaryDir user;
        // QFile::open() creates a file but not its folder, so the folder is made here for the
        // theme file written further down.
        QDir(user.path()).mkpath(QStringLiteral("theme"));
        QZYVThemeSettings theme(bundled(), user.path());
        // The spy is connected before the first switch. Its size is a running total, so each check
        // below states how many changes have been announced so far.
        QSignalSpy changed(&theme, &QZYVThemeSettings::themeChanged);
        QCOMPARE(theme.themeValue<double>(QStringLiteral("Object/PenWidth")), 5.0);

        theme.setThemeName(QStringLiteral("DarkMode"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(theme.themeName(), QStringLiteral("DarkMode"));
        QCOMPARE(theme.themeValue<double>(QStringLiteral("Object/PenWidth")), 9.0);
        QCOMPARE(theme.canvasColor().toQColor(), QColor(30, 30, 30));
        theme.setThemeName(QStringLiteral("DarkMode")); // same name: nothing happens
        theme.setThemeName(QStringLiteral("../Default")); // not a theme name
        // Still 1: neither call was taken as a change, so nobody listening has to read the theme
        // again for nothing.
        QCOMPARE(changed.size(), 1);

        // A theme the bundle does not have reads the bundled default.
        theme.setThemeName(QStringLiteral("Solarized"));
        // The name did change, so the signal goes out although the bundle has no file for it.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(theme.themeValue<double>(QStringLiteral("Object/PenWidth")), 5.0);

        // The user edits the overrides on disk; a reload shows them.
        QFile file(QDir(user.path()).filePath(QStringLiteral("theme/Solarized.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The section is the part of the key before the slash: PenWidth under [Object] is read as
        // "Object/PenWidth".
        file.write("[Object]\nPenWidth=11\n");
        // Closing flushes the text to disk, where the reload reads it.
        file.close();
        // The file is there, but the theme was loaded at the switch, so the value stays 5 until
        // the reload.
        QCOMPARE(theme.themeValue<double>(QStringLiteral("Object/PenWidth")), 5.0);
        theme.reloadThemeSettings();
        // A reload is announced even though the theme's name is the same as before.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(theme.themeValue<double>(QStringLiteral("Object/PenWidth")), 11.0);
    }

    void builtInDefaultThemeWhenNothingIsBundled()
    {
        QTemporaryDir empty;
        // Both folders exist but hold nothing, so the search has to end at the theme compiled into
        // the program.
        QZYVThemeSettings theme(empty.path(), empty.path());
        QCOMPARE(theme.bundledThemeFile(), QStringLiteral(":/theme/Default.ini"));
        QVERIFY(theme.canvasColor().toQColor().isValid());
        // A missing key would read 0, so a number above 0 proves that the built-in theme has this
        // key, without tying the test to its exact value.
        QVERIFY(theme.themeValue<double>(QStringLiteral("Object/PenWidth")) > 0.0);
    }

    void shippedThemeDefinesEveryNamedColour()
    {
        QZYVThemeSettings* theme = QZYVThemeSettings::instance();
        QVERIFY(theme);
        // canonicalFilePath() resolves links and "..", so two spellings of the same file compare
        // equal.
        QCOMPARE(QFileInfo(theme->bundledThemeFile()).canonicalFilePath(),
                 QFileInfo(zyvtest::sourceDir() + QStringLiteral("/data/theme/Default.ini")).canonicalFilePath());
        QStringList invalid;
// ZYV_THEME_NAMED_COLORS applies this to each name in its list. The name serves as the method to
// call and, through #name, as the text to report. Invalid names are collected, so one run lists
// them together instead of stopping at the first.
#define ZYV_CHECK_COLOUR(name)                                                                                         \
    if (!theme->name().toQColor().isValid())                                                                           \
        invalid << QStringLiteral(#name);
        ZYV_THEME_NAMED_COLORS(ZYV_CHECK_COLOUR)
#undef ZYV_CHECK_COLOUR
        QVERIFY2(invalid.isEmpty(), qPrintable(invalid.join(QLatin1Char(' '))));
        QCOMPARE(theme->defaultZoomScale(), 1.0);
    }

    void images()
    {
        QZYVThemeSettings theme(bundled(), dropIn());
        // The user's image beats the bundled one; built-in images come last.
        QCOMPARE(theme.findImageFile(QStringLiteral("bookmark"), QZYVThemeSettings::Svg),
                 dropIn() + QStringLiteral("/images/bookmark.svg"));
        QCOMPARE(theme.findImageFile(QStringLiteral("decoration_stripes"), QZYVThemeSettings::Svg),
                 bundled() + QStringLiteral("/images/decoration_stripes.svg"));
        QCOMPARE(theme.findImageFile(QStringLiteral("generic_new")), QStringLiteral(":/images/generic_new.svg"));
        QCOMPARE(theme.findImageFile(QStringLiteral("generic_new.svg"), QZYVThemeSettings::Svg),
                 QStringLiteral(":/images/generic_new.svg"));
        // Kinds filter, missing names, and names that try to leave the image folders.
        QVERIFY(theme.findImageFile(QStringLiteral("bookmark"), QZYVThemeSettings::Png).isEmpty());
        // The name says SVG and the filter says PNG; the two have to agree, so nothing is found.
        QVERIFY(theme.findImageFile(QStringLiteral("generic_new.svg"), QZYVThemeSettings::Png).isEmpty());
        QVERIFY(theme.findImageFile(QStringLiteral("no_such_image")).isEmpty());
        QVERIFY(theme.findImageFile(QString()).isEmpty());
        // Even with every kind of image allowed, a name with ".." does not lead out to the theme
        // file beside the image folder.
        QVERIFY(theme.findImageFile(QStringLiteral("../theme/Default.ini"), QZYVThemeSettings::AnyImage).isEmpty());

        // The wildcard search joins both folders: the dots come from the user's, the stripes from
        // the bundle, with the user's file in front.
        const QStringList decorations = theme.getFiles(QStringLiteral("decoration_*"), QZYVThemeSettings::Svg);
        QCOMPARE(decorations,
                 (QStringList{dropIn() + "/images/decoration_dots.svg", bundled() + "/images/decoration_stripes.svg"}));

        const QPixmap user = theme.loadPixmap(QStringLiteral("bookmark"));
        QCOMPARE(user.size(), QSize(16, 16));
        // Pixel 8,8 is the middle of the 16 x 16 picture; red marks it as the user's.
        QCOMPARE(user.toImage().pixelColor(8, 8), QColor(Qt::red));
        // A miss gives a null pixmap here, where QZYVResourceManager would give its fallback
        // picture.
        QVERIFY(theme.loadPixmap(QStringLiteral("no_such_image")).isNull());
    }
};

ZYV_TEST_MAIN(TestThemeSettings)
#include "tst_themesettings.moc"
