/*
 * Checks the theme class that answers the canvas's questions about colours, widths, margins, fonts
 * and images. Most tests write a small theme as ini text into a ThemeFixture, ask a getter and
 * compare the answer. Where several keys could apply they hold different values, so the result
 * shows which one was read. Grid, guide, font and truncation settings come from the
 * SettingsManager singleton, which keeps its values from one test to the next. The last two tests
 * watch the log: bad or absent keys may be reported only once, and the bundled theme must cause no
 * warning at all.
 */
#include "zyvtest.h"

#include "themefixture.h"

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlguitheme.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tltransformernode.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>

using themefixture::ThemeFixture;

namespace {

// The caller owns the record and can go on changing its properties to steer the getter under test.
std::unique_ptr<TLObjPropsRecord> themeRecord(unsigned type, bool enabled = true)
{
    return themefixture::record(type, enabled);
}

// Collects the warnings of the theme's log source.
struct ThemeLogRecorder
{
    // The connection is tied to the member context, so it ends with the recorder and the lambda
    // cannot run with a dangling this. Tests create the recorder before the theme, which lets it
    // see warnings from loading too.
    ThemeLogRecorder()
    {
        QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                         [this](const QZYVLogMessage& message) {
                             // Messages from other sources are dropped, so the tests can compare
                             // exact line counts.
                             if (message.source == QLatin1String("Theme"))
                                 lines.append(message.text);
                         });
    }
    QObject context;
    QStringList lines;
};

} // namespace

class TestTLGUITheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the first test. Settings are redirected to a file in a temporary
    // directory, so the values written below do not end up in the settings of whoever runs the
    // tests. The log manager is checked here because ThemeLogRecorder connects to it.
    void initTestCase()
    {
        QVERIFY(QZYVLogManager::instance());
        ui::core::SettingsManager::instance()->setSettingsFile(settingsDir.filePath(QStringLiteral("user.ini")));
    }

    // A getter that takes a type looks in the type's own group first and then falls back. Type 0x2
    // finds Container (4) before Object (6), while 0x20 and 0x40 skip Container and get 6. A key
    // found nowhere reads as 0.
    void typeLookupFallsBackByKind_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<double>("expected");
        const QString all = QStringLiteral("[Transformer]\nBorderRadius=0\n[Bookmark]\nBorderRadius=1\n"
                                           "[Container]\nBorderRadius=4\n[Object]\nBorderRadius=6\n");
        // A stored 0 is an answer, not a gap: the lookup must test whether the key exists, not
        // whether its value is nonzero.
        QTest::newRow("own group wins even when it holds 0") << all << 0x40u << 0.0;
        QTest::newRow("bookmark: own group") << all << 0x1u << 1.0;
        QTest::newRow("loop: Container before Object") << all << 0x2u << 4.0;
        QTest::newRow("record node never reads Container") << all << 0x20u << 6.0;
        QTest::newRow("combined type reads Object")
            << QStringLiteral("[Container]\nBorderRadius=4\n[Object]\nBorderRadius=6\n") << 0x3u << 4.0;
        QTest::newRow("transformer goes straight to Object")
            << QStringLiteral("[Container]\nBorderRadius=4\n[Object]\nBorderRadius=6\n") << 0x40u << 6.0;
        QTest::newRow("missing everywhere reads 0") << QStringLiteral("[Layout]\nVerticalSpace=3\n") << 0x1u << 0.0;
    }
    void typeLookupFallsBackByKind()
    {
        QFETCH(QString, ini);
        QFETCH(unsigned, type);
        QFETCH(double, expected);
        ThemeFixture f(ini);
        QCOMPARE(f.theme->borderRadius(TLObjProps::ObjectType(type)), expected);
    }

    // The allowed range depends on the notation. A first component of 300 is fine as a hue, which
    // may go up to 359, but not as red, which ends at 255. Alpha has the same limit of 255.
    void colourValidity_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("rgb in range") << "58,123,213" << true;
        QTest::newRow("hue 300 in hsv") << "hsv:300,10,10" << true;
        QTest::newRow("hue 300 in hsl") << "hsl:300,10,10" << true;
        QTest::newRow("300 as red") << "300,10,10" << false;
        QTest::newRow("hue 360 in hsv") << "hsv:360,10,10" << false;
        QTest::newRow("component 256") << "10,256,10" << false;
        QTest::newRow("component -1") << "10,10,-1" << false;
        QTest::newRow("alpha 256") << "10,10,10,256" << false;
        QTest::newRow("not a colour") << "bright" << false;
    }
    void colourValidity()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=%1\n").arg(value));
        QCOMPARE(f.theme->highlightColour().isValid(), valid);
        // The hover colour is answered from the same General/HighlightColor key, so it is valid or
        // invalid together with the highlight colour.
        QCOMPARE(f.theme->selectionColour(TLObjProps::NormalHover).isValid(), valid);
    }

    void stateChoosesTheKey_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QColor>("expected");
        // Every key holds its own colour, so the result tells which key was read.
        QTest::newRow("disabled transformer border: the disabled border")
            << "border" << 0x40u << false << false << QColor(1, 0, 0);
        QTest::newRow("enabled transformer border: Transformer/BorderColour")
            << "border" << 0x40u << true << false << QColor(2, 0, 0);
        QTest::newRow("enabled annotation border: its pen colour")
            << "border" << 0x8u << true << false << QColor(3, 0, 0);
        // Without any BorderColour to read, this type gets a transparent border, which is a valid
        // colour, unlike the invalid one a custom transformer gets for its missing key.
        QTest::newRow("record node without a BorderColour: transparent")
            << "border" << 0x20u << true << false << QColor(Qt::transparent);
        // An enabled transformer that is marked missing is drawn with the disabled pen.
        // Annotations and ports do not follow this: the next two rows expect their normal pen.
        QTest::newRow("missing enabled transformer: disabled pen")
            << "pen" << 0x40u << true << true << QColor(4, 0, 0);
        QTest::newRow("missing annotation keeps its pen") << "pen" << 0x8u << true << true << QColor(3, 0, 0);
        QTest::newRow("disabled port keeps its pen") << "pen" << 0x400u << false << false << QColor(5, 0, 0);
    }
    void stateChoosesTheKey()
    {
        QFETCH(QString, getter);
        QFETCH(unsigned, type);
        QFETCH(bool, enabled);
        QFETCH(bool, missing);
        QFETCH(QColor, expected);
        ThemeFixture f(QStringLiteral("[Object]\nBorderColourDisabled=1,0,0\nPenColor=5,0,0\nPenColorDisabled=4,0,0\n"
                                      "[Transformer]\nBorderColour=2,0,0\n[Annotation]\nPenColor=3,0,0\n"));
        auto info = themeRecord(type, enabled);
        info->setMissing(missing);
        // The kind has to be set because a transformer without one counts as custom and would look
        // for CTBorderColour, which this theme does not have.
        info->setProperty(TLObjProps::TransformerTypeProperty, int(TLTransformerNode::OrdinaryTransformer));
        const QColor actual = getter == QLatin1String("border") ? f.theme->borderColour(*info)
                                                                : f.theme->penColour(*info);
        QCOMPARE(actual, expected);
    }

    // The kind of transformer selects the key prefix: CT for custom, LCT for linked custom. There
    // is no fallback between them, so the linked kind gets an invalid colour although BorderColour
    // and CTBorderColour are both present.
    void customTransformersReadTheirOwnKeys()
    {
        ThemeFixture f(QStringLiteral("[Transformer]\nBorderColour=1,0,0\nCTBorderColour=2,0,0\n"
                                      "[Object]\nCTPortHighlightColor=3,0,0\n"));
        auto info = themeRecord(0x40);
        QCOMPARE(f.theme->borderColour(*info), QColor(2, 0, 0)); // no kind: a custom transformer
        QCOMPARE(f.theme->featPortHighlightColour(*info), QColor(3, 0, 0));
        info->setProperty(TLObjProps::TransformerTypeProperty, int(TLTransformerNode::LinkedCustomTransformer));
        QVERIFY(!f.theme->borderColour(*info).isValid()); // Transformer/LCTBorderColour is not in the theme
    }

    // Colour and width weigh the states differently. On a disabled link the disabled colour wins
    // over the breakpoint hit, but the width for breakpoints (4) still applies. Once the link is
    // enabled the hit colour shows.
    void breakpointHitOnADisabledLink()
    {
        ThemeFixture f(QStringLiteral("[FeatureLink]\nPenColor=1,0,0\nPenColorBreakpointHit=2,0,0\n"
                                      "PenColorDisabled=3,0,0\nPenWidth=1\nPenWidthWithBreakpoint=4\n"));
        auto link = themeRecord(0x100, false);
        link->setProperty(TLObjProps::BreakpointHitProperty, true);
        QCOMPARE(f.theme->penColour(*link), QColor(3, 0, 0));
        QCOMPARE(f.theme->penWidth(*link), 4.0);
        link->setProperty(TLObjProps::EnabledProperty, true);
        QCOMPARE(f.theme->penColour(*link), QColor(2, 0, 0));
    }

    void highlightColours()
    {
        ThemeFixture f(QStringLiteral("[Selection]\nColor=1,0,0\n[Colors]\ndiffAddedOutlineColour=2,0,0\n"
                                      "diffAddedLinkHighlightColour=3,0,0\naiChatContextObjectHoverColor=4,0,0\n"));
        // 14 lies just above the highlight values 0 to 13 that the bundled theme test goes
        // through. Such a value must be treated as a normal selection and not give an invalid
        // colour.
        QCOMPARE(f.theme->selectionColour(14), f.theme->selectionColour(TLObjProps::NormalSelect));
        QCOMPARE(f.theme->selectionColour(TLObjProps::NormalSelect), QColor(1, 0, 0));
        QCOMPARE(f.theme->selectionColour(TLObjProps::AIContextHover), QColor(4, 0, 0));
        // Outline and link colours exist only for some highlights; for the others an invalid
        // colour means there is none, as with Disconnect on the last line.
        QVERIFY(!f.theme->outlineColour(TLObjProps::NormalHover).isValid());
        QCOMPARE(f.theme->outlineColour(TLObjProps::DiffAddition), QColor(2, 0, 0));
        QCOMPARE(f.theme->diffLinkColour(TLObjProps::DiffAddition), QColor(3, 0, 0));
        QVERIFY(!f.theme->diffLinkColour(TLObjProps::Disconnect).isValid());
    }

    // The mode is considered first: 1 means rejected and beats selection and hover. The other
    // modes used here share the remaining keys, where selection goes before hover, so a selected
    // and hovered count gets its own colour (3,0,0).
    void featureCountColours_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("rejected, selected, hovered") << 1 << true << true << QColor(1, 0, 0);
        QTest::newRow("rejected") << 1 << false << true << QColor(2, 0, 0);
        QTest::newRow("selected, hovered") << 0 << true << true << QColor(3, 0, 0);
        QTest::newRow("selected") << 3 << false << true << QColor(4, 0, 0);
        QTest::newRow("hovered") << 0 << true << false << QColor(5, 0, 0);
        QTest::newRow("normal") << 2 << false << false << QColor(6, 0, 0);
    }
    void featureCountColours()
    {
        QFETCH(int, mode);
        QFETCH(bool, hovered);
        QFETCH(bool, selected);
        QFETCH(QColor, expected);
        ThemeFixture f(QStringLiteral("[FeatureCount]\nRejectedHoverFillColor=1,0,0\nRejectedFillColor=2,0,0\n"
                                      "SelectedHoverFillColor=3,0,0\nSelectedFillColor=4,0,0\nHoverFillColor=5,0,0\n"
                                      "NormalFillColor=6,0,0\n"));
        QCOMPARE(f.theme->featureCountFillColour(mode, hovered, selected), expected);
    }

    // Mode 3 reads InspectOldPenColor. If the key is absent the answer is gray, but if it is there
    // with an unusable value the answer is an invalid colour, so the default does not hide a
    // broken theme.
    void oldCountPenColour()
    {
        ThemeFixture without(QStringLiteral("[FeatureCount]\nNormalPenColor=1,0,0\n"));
        QCOMPARE(without.theme->featureCountPenColour(3, false), QColor(Qt::gray));
        QCOMPARE(without.theme->featureCountPenColour(0, true), QColor(1, 0, 0));
        ThemeFixture broken(QStringLiteral("[FeatureCount]\nInspectOldPenColor=999,0,0\n"));
        QVERIFY(!broken.theme->featureCountPenColour(3, false).isValid());
    }

    // Map keys are colours written as aarrggbb in hex: ff3a7bd5 is opaque 58,123,213. A bookmark
    // colour without a usable entry is darkened by OutlineColourMultiplier, where 200 halves the
    // brightness. An annotation colour without an entry is returned unchanged.
    void colourMaps()
    {
        ThemeFixture f(QStringLiteral("[Bookmark]\nOutlineColourMultiplier=200\n"
                                      "[BookmarkOutlineColourMap]\nff3a7bd5=ff0000\nff000000=notacolour\n"
                                      "[AnnotationFillColourMap]\nff3a7bd5=00ff00\n"));
        QCOMPARE(f.theme->bookmarkOutlineColour(QColor(58, 123, 213)), QColor(255, 0, 0));
        // Black does have an entry, but its value is not a colour. It must be treated like a
        // missing entry and not produce an invalid outline.
        QCOMPARE(f.theme->bookmarkOutlineColour(QColor(0, 0, 0)), QColor(0, 0, 0).darker(200));
        QCOMPARE(f.theme->bookmarkOutlineColour(QColor(1, 2, 3)), QColor(1, 2, 3).darker(200));
        QCOMPARE(f.theme->annotationFillColour(QColor(58, 123, 213)), QColor(0, 255, 0));
        QCOMPARE(f.theme->annotationFillColour(QColor(1, 2, 3)), QColor(1, 2, 3));
    }

    void numbersChosenByState()
    {
        ThemeFixture noTopLevel(QStringLiteral("[Transformer]\nBorderWidth=7\n[Port]\nOverlap=4\n"
                                               "[Attribute]\nBannerLeftEdgeMargin=8\n"));
        auto transformer = themeRecord(0x40);
        // Transformer/BorderWidth=7 is ignored as long as the theme has no General/BorderWidth.
        // The widths then come from built-in values by type: 3 for a transformer, 2 for a bookmark
        // and 0 for a link.
        QCOMPARE(noTopLevel.theme->borderWidth(*transformer), 3.0);
        QCOMPARE(noTopLevel.theme->borderWidth(*themeRecord(0x1)), 2.0);
        QCOMPARE(noTopLevel.theme->borderWidth(*themeRecord(0x100)), 0.0);
        // General/BorderWidth works as a switch here: once it exists, the type's own group is
        // read. The answer is 7 from Transformer, not the 1 from General.
        ThemeFixture topLevel(QStringLiteral("[General]\nBorderWidth=1\n[Transformer]\nBorderWidth=7\n"));
        QCOMPARE(topLevel.theme->borderWidth(*transformer), 7.0);

        QCOMPARE(noTopLevel.theme->portOverlap(*transformer), 4.0);
        transformer->setProperty(TLObjProps::JunctionProperty, true);
        QCOMPARE(noTopLevel.theme->portOverlap(*transformer), 0.0); // never Port/Overlap for a junction

        auto attribute = themeRecord(0x1000);
        QCOMPARE(noTopLevel.theme->bannerLeftEdgeMargin(*attribute), 8.0);
        // Giving the attribute an image changes the left margin from the theme's 8 to 50, so the
        // theme key no longer decides it.
        attribute->setProperty(TLObjProps::ObjectImageProperty, QStringLiteral("attribute"));
        QCOMPARE(noTopLevel.theme->bannerLeftEdgeMargin(*attribute), 50.0);
    }

    // The pictures differ in width, so the width tells which file was chosen. Flags without a
    // matching file are given up step by step, except Disabled: a disabled object must never be
    // drawn with its enabled picture.
    void imageStatesFallBackButNeverDropDisabled()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.png(QStringLiteral("node"), 11));
        QVERIFY(f.png(QStringLiteral("node_disabled"), 12));
        QVERIFY(f.png(QStringLiteral("node_disabled_pressed"), 13));
        QVERIFY(f.png(QStringLiteral("other"), 14));
        using F = TLObjProps;
        // No file exists for selected or hovered, so the plain picture of width 11 is used.
        QCOMPARE(f.theme->objectPixmap(QStringLiteral("node"), F::ImageFlags(F::Selected | F::Hovered)).width(), 11);
        QCOMPARE(
            f.theme->objectPixmap(QStringLiteral("node"), F::ImageFlags(F::Disabled | F::Pressed | F::Hovered)).width(),
            13);
        QCOMPARE(f.theme->objectPixmap(QStringLiteral("node"), F::ImageFlags(F::Disabled | F::Hovered)).width(), 12);
        // Only the plain "other" exists. A null pixmap is the wanted answer here, because falling
        // back to width 14 would show the object as enabled.
        QVERIFY(f.theme->objectPixmap(QStringLiteral("other"), F::ImageFlags(F::Disabled)).isNull());
        QVERIFY(f.theme->objectPixmap(QString(), {}).isNull());
        // The suffixes are appended in a fixed order, disabled before hovered. Theme files have to
        // be named accordingly to be found.
        QCOMPARE(TLGUITheme::imageName(QStringLiteral("banner_xformer_t"), F::ImageFlags(F::Disabled | F::Hovered)),
                 QStringLiteral("banner_xformer_t_disabled_hovered"));
        QVERIFY(f.theme->themeHasImage(TLGUITheme::kManualOvalImage, QZYVThemeSettings::Svg));
        QVERIFY(!f.theme->themeHasImage(QStringLiteral("absent"), QZYVThemeSettings::AnyImage));
        QCOMPARE(f.theme->minGenerateSpace(), 0.0);
        // The space is 0 without this banner picture and 120 once it exists with a width of 30. It
        // is found without reloading the theme, unlike an svg name that was already looked up in
        // vain.
        QVERIFY(f.png(QStringLiteral("banner_xformer_t"), 30));
        QCOMPARE(f.theme->minGenerateSpace(), 120.0);
    }

    // Renderers are kept by name until the theme is reloaded, and so are failed lookups, which
    // spares a file search on repeated requests.
    void svgRenderersAreCachedUntilTheThemeChanges()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("port")));
        QVERIFY(!f.theme->svgRenderer(QStringLiteral("absent")));
        // The second request takes the path of a remembered miss. It must also return null, and
        // misses must not count as cached renderers.
        QVERIFY(!f.theme->svgRenderer(QStringLiteral("absent")));
        QCOMPARE(f.theme->cachedRendererCount(), 0);
        QSvgRenderer* first = f.theme->svgRenderer(QStringLiteral("port"));
        QVERIFY(first && first->isValid());
        // The same pointer shows that the file was not loaded again. The theme owns the renderer
        // and drops it on reload, so first is not used after that point.
        QCOMPARE(f.theme->svgRenderer(QStringLiteral("port")), first);
        QSignalSpy changed(f.theme.get(), &TLGUITheme::themeChanged);
        const unsigned generation = f.theme->generation();
        // One reload must emit themeChanged exactly once, raise the generation by one and empty
        // the cache. Code that holds on to theme answers can compare generations to know when to
        // ask again.
        f.settings->reloadThemeSettings();
        QCOMPARE(changed.count(), 1);
        // Items holding theme answers see the change by the count.
        QCOMPARE(f.theme->generation(), generation + 1);
        // A switched theme must not keep drawing the old theme's files.
        QCOMPARE(f.theme->cachedRendererCount(), 0);
        QVERIFY(f.theme->svgRenderer(QStringLiteral("port")));
        // A name the theme lacked is not searched for again until the theme changes; then it is.
        QVERIFY(!f.theme->svgRenderer(QStringLiteral("later")));
        // The file exists from here on, but the earlier miss still answers until the reload below
        // clears it.
        QVERIFY(f.svg(QStringLiteral("later")));
        QVERIFY(!f.theme->svgRenderer(QStringLiteral("later")));
        f.settings->reloadThemeSettings();
        QVERIFY(f.theme->svgRenderer(QStringLiteral("later")));
    }

    // The expected numbers are the values of the BannerComponent enumerators: 2 is Text and 3 is
    // ParamButton. Order matters, as the list is compared in the order the theme gives.
    void bannerLayouts_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("names without case, unknown dropped")
            << "[Transformer]\nBannerLayout=text, bogus, ParamButton\n" << 0x40u << QList<int>{2, 3};
        // A key that is present always replaces the built-in list, even if no name in it is known.
        // The rows with only a Layout group have no such key and therefore show the built-in
        // lists.
        QTest::newRow("only unknown names: empty, not the built-in list")
            << "[Transformer]\nBannerLayout=bogus\n" << 0x40u << QList<int>{};
        QTest::newRow("built-in transformer") << "[Layout]\nVerticalSpace=1\n" << 0x40u << QList<int>{3, 2};
        QTest::newRow("built-in record node") << "[Layout]\nVerticalSpace=1\n" << 0x20u << QList<int>{1, 0, 2, 4};
        QTest::newRow("built-in single attribute") << "[Layout]\nVerticalSpace=1\n" << 0x2000u << QList<int>{0, 2};
        // A combined type does not get the list of a single attribute: 0x2000 alone gives 0 and 2,
        // all four bits together only 2.
        QTest::newRow("built-in for all attribute bits: text") << "[Layout]\nVerticalSpace=1\n" << 0xf000u
                                                                << QList<int>{2};
        QTest::newRow("loop reads the Container list")
            << "[Container]\nBannerLayout=Text\n" << 0x2u << QList<int>{2};
    }
    void bannerLayouts()
    {
        QFETCH(QString, ini);
        QFETCH(unsigned, type);
        QFETCH(QList<int>, expected);
        ThemeFixture f(ini);
        QList<int> actual;
        for (TLObjProps::BannerComponent component : f.theme->bannerLayout(TLObjProps::ObjectType(type)))
            actual.append(component);
        QCOMPARE(actual, expected);
    }

    void gridAndGuideSettings()
    {
        ThemeFixture f(QStringLiteral("[Layout]\nMinCollisionDetectionIterations=2.9\n"));
        ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
        // The settings singleton is shared by the tests of this program. Values left over from
        // elsewhere would hide the defaults checked next.
        for (const QString& key : {TLGUITheme::kSettingGridShow, TLGUITheme::kSettingGridEnable,
                                   TLGUITheme::kSettingGuideShow, TLGUITheme::kSettingGuideEnable,
                                   TLGUITheme::kSettingGridColor})
            settings->remove(key);
        QVERIFY(!f.theme->showGrid());
        QVERIFY(!f.theme->snapToGrid());
        QVERIFY(f.theme->showGuides());
        QVERIFY(f.theme->snapToGuides());
        QCOMPARE(f.theme->gridHSize(), 150.0);
        QCOMPARE(f.theme->gridVSize(), 150.0);
        QCOMPARE(f.theme->gridGravity(), 40.0);
        QCOMPARE(f.theme->guideSensitivity(), 2000.0);
        QCOMPARE(f.theme->guideGravity(), 25.0);
        QCOMPARE(f.theme->gridColor(), QColor(204, 204, 204));
        // The fraction is cut off, not rounded: 2.9 gives 2.
        QCOMPARE(f.theme->minCollisionDetectionIterations(), 2);

        settings->setValue(TLGUITheme::kSettingGridEnable, true);
        QVERIFY(!f.theme->snapToGrid()); // snapping to the grid needs the grid shown
        settings->setValue(TLGUITheme::kSettingGuideShow, false);
        QVERIFY(!f.theme->showGuides());
        // The setting for snapping to guides was not touched. Hiding the guides is enough to
        // switch snapping off, the same rule as for the grid.
        QVERIFY(!f.theme->snapToGuides());
        settings->setValue(TLGUITheme::kSettingGridColor, QStringLiteral("#102030"));
        // The hex pairs 10, 20 and 30 are 16, 32 and 48.
        QCOMPARE(f.theme->gridColor(), QColor(16, 32, 48));

        ThemeFixture broken(QStringLiteral("[View]\nGridColor=999,0,0\nGuideColor=1,2,3\n"));
        // The user's grid colour is removed first so that View/GridColor of the theme is what gets
        // read. Its 999 is out of range, and the result is an invalid colour, not the default
        // 204,204,204.
        settings->remove(TLGUITheme::kSettingGridColor);
        QVERIFY(!broken.theme->gridColor().isValid());
        QCOMPARE(broken.theme->guideColor(), QColor(1, 2, 3));
    }

    void annotationFontIsScaledToTheCanvas()
    {
        ThemeFixture f(QStringLiteral("[View]\nDefaultZoomScale=2\n"));
        QFont font(QStringLiteral("Sans"));
        font.setPointSizeF(10);
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kAnnotationFontKey, font.toString());
        // The font size from the settings is divided by the theme's default zoom, 10 / 2 = 5, so
        // the text has its chosen size when the canvas is shown at that zoom.
        QCOMPARE(f.theme->canvasFont(TLObjProps::Annotation).pointSizeF(), 5.0);
        QSignalSpy elide(f.theme.get(), &TLGUITheme::elideModeChanged);
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kTextTruncationKey, QStringLiteral("ElideMiddle"));
        // The new truncation setting is picked up by this call, which emits the signal once with
        // the mode parsed from its name.
        f.theme->updateElideMode();
        QCOMPARE(elide.count(), 1);
        QCOMPARE(elide.first().first().value<Qt::TextElideMode>(), Qt::ElideMiddle);
    }

    // Bad input: a user theme with garbage falls back to the bundled value, and each bad or missing
    // key is logged once however often it is read.
    void badUserThemeFallsBackAndLogsOncePerKey()
    {
        ThemeLogRecorder log;
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,2,3\n[Port]\nOverlap=4\n"),
                       QStringLiteral("[General]\nHighlightColor=garbage\n[Port]\nOverlap=abc\n"));
        // Repeats the reads the way painting would; a warning per read would flood the log.
        for (int paint = 0; paint < 5; ++paint) {
            QCOMPARE(f.theme->highlightColour(), QColor(1, 2, 3));
            QCOMPARE(f.theme->linkStemLength(), 0.0);
            QVERIFY(!f.theme->dragTargetColour().isValid());
        }
        // Pending events are run before the log is examined, so messages still on their way are
        // counted too.
        zyvtest::drainEvents();
        // Ten reads of the two keys that neither theme holds leave two lines. The unusable user
        // value for HighlightColor adds none, since the bundled 1,2,3 answered in its place.
        QCOMPARE(log.lines.size(), 2);
        QVERIFY(log.lines.join(QLatin1Char('\n')).contains(QLatin1String("Port/LinkStemLength")));
        QVERIFY(log.lines.join(QLatin1Char('\n')).contains(QLatin1String("DragTarget/Color")));
    }

    // Every getter the items call answers from the bundled theme, for every kind of object.
    void bundledThemeAnswersEveryGetter()
    {
        ThemeLogRecorder log;
        QZYVThemeSettings bundled(zyvtest::sourceDir() + QStringLiteral("/data/theme"), settingsDir.path());
        // The theme keeps working with the settings object passed by pointer, so that object is
        // declared first and destroyed last.
        TLGUITheme theme(&bundled);
// The ZYV_THEME_ lists apply the macro they are given to their pairs of getter and key, so a
// getter added to a list is tested here without further work. The results are dropped on purpose:
// a missing or bad key shows up as a log line, which the final comparison catches.
#define ZYV_TEST_PLAIN(getter, key) theme.getter();
        ZYV_THEME_PLAIN_NUMBERS(ZYV_TEST_PLAIN)
        ZYV_THEME_PLAIN_COLOURS(ZYV_TEST_PLAIN)
#undef ZYV_TEST_PLAIN
        QVERIFY(theme.canvasColor().isValid());
        QVERIFY(theme.loopFillColour().isValid());
        const QList<unsigned> types = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200, 0x400, 0x800,
                                       0x1000, 0x8000, 0x10000, 0x40000};
        for (unsigned value : types) {
            const auto type = TLObjProps::ObjectType(value);
            for (bool enabled : {true, false}) {
                auto info = themeRecord(value, enabled);
                // The kind decides which transformer keys are read, so going through the three
                // kinds reaches the CT and LCT variants as well.
                for (int kind : {0, 1, 2}) {
                    info->setProperty(TLObjProps::TransformerTypeProperty, kind);
#define ZYV_TEST_TYPE(getter, key) theme.getter(type);
                    ZYV_THEME_TYPE_NUMBERS(ZYV_TEST_TYPE)
                    ZYV_THEME_TYPE_COLOURS(ZYV_TEST_TYPE)
#undef ZYV_TEST_TYPE
#define ZYV_TEST_PROPS(getter, key) theme.getter(*info);
                    ZYV_THEME_PROPS_NUMBERS(ZYV_TEST_PROPS)
#undef ZYV_TEST_PROPS
                    QVERIFY(theme.penColour(*info).isValid());
                    // The mask lets through the types 0x1 to 0x40. Links, ports and attributes,
                    // from 0x100 upwards, skip the border and banner getters.
                    if (value & 0x7f) {
                        theme.borderColour(*info);
                        theme.bannerPenColour(*info);
                        theme.decorationColour(*info);
                        theme.bannerLeftEdgeMargin(*info);
                        theme.bannerRightEdgeMargin(*info);
                        for (auto component : {TLObjProps::Text, TLObjProps::ExpandButton, TLObjProps::ParamButton,
                                               TLObjProps::DataCacheButton})
                            theme.bannerComponentMargin(*info, component);
                    }
                    theme.penWidth(*info);
                    theme.portOverlap(*info);
                    theme.featPortHighlightColour(*info);
                    if (value == 0x4)
                        QVERIFY(theme.summaryAnnotationFillColour(*info).isValid());
                    theme.breakpointFillColour(*info, enabled);
                }
            }
        }
        for (int highlight = 0; highlight <= 13; ++highlight)
            QVERIFY2(theme.selectionColour(highlight).isValid(), qPrintable(QString::number(highlight)));
        for (int mode : {0, 1, 3})
            for (bool hovered : {true, false}) {
                // Selected is passed as the opposite of hovered, so exactly one of the two is set
                // in each call.
                QVERIFY(theme.featureCountFillColour(mode, hovered, !hovered).isValid());
                QVERIFY(theme.featureCountPenColour(mode, hovered).isValid());
            }
        zyvtest::drainEvents();
        // An empty list means that no getter called above met a missing or unreadable key in the
        // bundled theme. Comparing lists makes a failure show the first offending message.
        QCOMPARE(log.lines, QStringList());
    }

private:
    // The directory is deleted together with the test object, so the settings file inside it lasts
    // for the whole run.
    QTemporaryDir settingsDir;
};

ZYV_TEST_MAIN(TestTLGUITheme)
#include "tst_tlguitheme.moc"
