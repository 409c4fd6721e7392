/*
 * Checks which SVG renderer and element a themed image item settles on for a given image name,
 * state and set of flags, and what it then paints. Each test writes small SVG files through a
 * ThemeFixture, builds items over the fixture's theme, changes a setting and compares the
 * renderer's address, the element id or a painted pixel. The fixture is declared before the items
 * that borrow its theme, so it outlives them. The theme switch tests rewrite a file and reload the
 * settings, then expect existing items to follow without a setter being called on them.
 */
#include "zyvtest.h"

#include "themefixture.h"

#include "canvas/tlobjectimageitem.h"
#include "canvas/tlthemeimageitem.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

using themefixture::ThemeFixture;

namespace {

// What an image item shows: the file (by its renderer's identity) and the element id.
struct ImageShown
{
    // Borrowed from the item and compared by address only, so a second renderer loaded from the
    // same file counts as different.
    QSvgRenderer* renderer;
    QString element;
};

ImageShown imageShown(const TLThemeImageItem& item)
{
    return {item.renderer(), item.elementId()};
}

// The colour in the middle of what an image item paints, drawn at twice its size.
QColor paintedCentre(TLThemeImageItem& item)
{
    // Forty pixels at scale 2 give room for 20 by 20 item units; the 10 by 10 elements used here
    // cover 20 by 20 pixels. The white ground matches none of the expected colours, so an item
    // that paints nothing fails.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    const QRectF bounds = item.boundingRect();
    // Item units become pixels by the same factor of 2: bounds of (0, 0, 10, 10) have their centre
    // at (5, 5), which reads pixel (10, 10), well away from blended edges.
    return image.pixelColor((bounds.center() * 2).toPoint());
}

// A file of two square elements in two colours.
QString twoColourSvg(const QString& first, const QString& second)
{
    // The squares lie side by side, "normal" over x 0 to 10 and "normal_hovered" over x 10 to 20,
    // so an item that took the whole file for its element would be 20 wide instead of 10.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                          "<rect id=\"normal\" x=\"0\" width=\"10\" height=\"10\" fill=\"%1\"/>"
                          "<rect id=\"normal_hovered\" x=\"10\" width=\"10\" height=\"10\" fill=\"%2\"/></svg>")
        .arg(first, second);
}

} // namespace

class TestTLThemeImageItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elementVariantsFallBack_data()
    {
        // Flags travel as a plain int and are turned back into ImageFlags in the test body.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("element");
        using F = TLObjProps;
        QTest::newRow("no flags") << 0 << "normal";
        QTest::newRow("hovered") << int(F::Hovered) << "normal_hovered";
        QTest::newRow("selected and hovered: selected adds nothing") << int(F::Selected | F::Hovered)
                                                                    << "normal_hovered";
        QTest::newRow("pressed and hovered: drops hovered") << int(F::Pressed | F::Hovered) << "normal_pressed";
        QTest::newRow("disabled, pressed, hovered: down to disabled")
            << int(F::Disabled | F::Pressed | F::Hovered) << "normal_disabled";
    }
    void elementVariantsFallBack()
    {
        QFETCH(int, flags);
        QFETCH(QString, element);
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        // Only single-flag variants exist in the file, so every row that combines flags has to
        // reach its element by dropping some. Disabled, pressed and hovered together end at
        // "normal_disabled", not at the pressed or hovered one.
        QVERIFY(f.svg(QStringLiteral("button"),
                      {QStringLiteral("normal"), QStringLiteral("normal_hovered"), QStringLiteral("normal_pressed"),
                       QStringLiteral("normal_disabled")}));
        TLThemeImageItem item(QStringLiteral("button"), f.theme.get(), nullptr);
        item.setImageState(QString());
        QCOMPARE(item.imageState(), QStringLiteral("normal"));
        item.setImageFlags(TLObjProps::ImageFlags(flags), true);
        QCOMPARE(item.elementId(), element);
        QCOMPARE(item.objectName(), QStringLiteral("tl_theme_image_item_button"));
    }

    void disabledNeverFallsBackToTheEnabledLook()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("button"), {QStringLiteral("normal"), QStringLiteral("normal_hovered")}));
        TLThemeImageItem item(QStringLiteral("button"), f.theme.get(), nullptr);
        item.setImageState(QStringLiteral("normal"));
        item.setImageFlags(TLObjProps::Hovered, true);
        QCOMPARE(item.elementId(), QStringLiteral("normal_hovered"));
        // The file has no disabled element. Dropping flags all the way down to "normal" would show
        // here as a changed id, so the lookup has to leave the current element alone.
        item.setImageFlags(TLObjProps::Disabled, true);
        QCOMPARE(item.elementId(), QStringLiteral("normal_hovered")); // kept, not "normal"
    }

    void separateFilesWhenTheImageHasNoElements()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        // No element names are passed, so the states can be told apart only by file name: image
        // name, underscore, state.
        QVERIFY(f.svg(QStringLiteral("port_terminated")));
        QVERIFY(f.svg(QStringLiteral("port_normal")));
        TLThemeImageItem item(QStringLiteral("port"), f.theme.get(), nullptr);
        // No file named "port" itself: the visible stand-in until a state finds a variant file.
        QSvgRenderer* fallback = f.theme->svgRenderer(TLGUITheme::kFallbackImage);
        // Without this check two null renderers would compare equal below and the test would pass
        // for nothing.
        QVERIFY(fallback);
        QCOMPARE(item.renderer(), fallback);
        item.setImageState(QStringLiteral("terminated"));
        // Comparing addresses relies on the theme handing out the same renderer each time it is
        // asked for one image.
        QCOMPARE(item.renderer(), f.theme->svgRenderer(QStringLiteral("port_terminated")));
        QVERIFY(!item.boundingRect().isEmpty());
        item.setImageState(QString()); // back to "normal"
        QCOMPARE(item.renderer(), f.theme->svgRenderer(QStringLiteral("port_normal")));
    }

    // Bad input: an image the theme lacks shows the stand-in picture; an item that showed a real
    // image keeps it rather than switching to the stand-in.
    void missingImageShowsTheStandIn()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("button"), {QStringLiteral("normal")}));
        TLThemeImageItem missing(QStringLiteral("nowhere"), f.theme.get(), nullptr);
        QCOMPARE(missing.renderer(), f.theme->svgRenderer(TLGUITheme::kFallbackImage));
        QVERIFY(!missing.boundingRect().isEmpty());
        TLThemeImageItem shown(QStringLiteral("button"), f.theme.get(), nullptr);
        shown.setImageState(QStringLiteral("normal"));
        QSvgRenderer* button = shown.renderer();
        shown.setImage(QStringLiteral("nowhere"));
        shown.setImageState(QStringLiteral("terminated"));
        QCOMPARE(shown.renderer(), button);
    }

    void repeatedSettingsChangeNothing()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("button"), {QStringLiteral("normal"), QStringLiteral("normal_hovered")}));
        TLThemeImageItem item(QStringLiteral("button"), f.theme.get(), nullptr);
        item.setImageState(QStringLiteral("normal"));
        item.setImageFlags(TLObjProps::Hovered, true);
        const ImageShown before = imageShown(item);
        // Set directly on the item, past its own lookup, so this id lasts only while no setter
        // below chooses an element again.
        item.setElementId(QStringLiteral("marker"));
        item.setImage(QStringLiteral("button"));
        item.setImageState(QStringLiteral("normal"));
        item.setImageFlags(TLObjProps::Hovered, true);
        // Pressed was not set, so clearing it is no change either.
        item.setImageFlags(TLObjProps::Pressed, false);
        // Had any of these run the update, the element id would have been reset.
        QCOMPARE(item.elementId(), QStringLiteral("marker"));
        QCOMPARE(item.renderer(), before.renderer);
    }

    void objectImageFollowsTheRecord()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("reader"), {QStringLiteral("enabled"), QStringLiteral("disabled")}));
        TLObjectImageItem item(f.theme.get(), nullptr);
        auto info = themefixture::record(0x40, true);
        info->setProperty(TLObjProps::ObjectImageProperty, QStringLiteral("reader"));
        // Neither image nor state is set by hand: the image name comes from the record, and the
        // element follows its enabled property.
        item.updateInfo(info.get());
        QCOMPARE(item.elementId(), QStringLiteral("enabled"));
        info->setProperty(TLObjProps::EnabledProperty, false);
        // The same record is changed in place and passed again, so an item that skipped a record
        // because its address was unchanged would fail here.
        item.updateInfo(info.get());
        QCOMPARE(item.elementId(), QStringLiteral("disabled"));
    }

    // The item paints from pictures shared by every item that shows the same: what it paints must
    // still follow its element, and a theme switch must not leave the old theme's picture on show.
    void paintedPictureFollowsElementAndTheme()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.write(QStringLiteral("bundled/images/swatch.svg"), twoColourSvg(QStringLiteral("#ff0000"),
                                                                                  QStringLiteral("#0000ff"))));
        TLThemeImageItem first(QStringLiteral("swatch"), f.theme.get(), nullptr);
        first.setImageState(QStringLiteral("normal"));
        TLThemeImageItem second(QStringLiteral("swatch"), f.theme.get(), nullptr);
        second.setImageState(QStringLiteral("normal"));
        QCOMPARE(first.boundingRect(), QRectF(0, 0, 10, 10));
        QCOMPARE(paintedCentre(first), QColor(Qt::red));
        QCOMPARE(paintedCentre(second), QColor(Qt::red));
        second.setImageFlags(TLObjProps::Hovered, true);
        QCOMPARE(paintedCentre(second), QColor(Qt::blue));
        // Painting the first item again shows that the hovered picture did not replace the one for
        // "normal".
        QCOMPARE(paintedCentre(first), QColor(Qt::red));

        QVERIFY(f.write(QStringLiteral("bundled/images/swatch.svg"), twoColourSvg(QStringLiteral("#00ff00"),
                                                                                  QStringLiteral("#ffff00"))));
        // The items keep their states over the reload: the first is still normal and turns green,
        // the second still hovered and turns yellow.
        f.settings->reloadThemeSettings();
        QCOMPARE(paintedCentre(first), QColor(Qt::green));
        QCOMPARE(paintedCentre(second), QColor(Qt::yellow));
    }

    void themeSwitchLooksTheImageUpAgain()
    {
        ThemeFixture f(QStringLiteral("[General]\nHighlightColor=1,1,1\n"));
        QVERIFY(f.svg(QStringLiteral("button"), {QStringLiteral("normal")}));
        TLThemeImageItem item(QStringLiteral("button"), f.theme.get(), nullptr);
        item.setImageState(QStringLiteral("normal"));
        QVERIFY(f.svg(QStringLiteral("button"), {QStringLiteral("other"), QStringLiteral("normal")}));
        f.settings->reloadThemeSettings();
        QSvgRenderer* fresh = f.theme->svgRenderer(QStringLiteral("button"));
        QCOMPARE(item.renderer(), fresh);
        // Equal pointers would also result if the theme had kept its old renderer. The element
        // "other" exists only in the rewritten file, so finding it shows that the file was read
        // again.
        QVERIFY(fresh->elementExists(QStringLiteral("other")));
        QCOMPARE(item.elementId(), QStringLiteral("normal"));
    }
};

// The test class with its Q_OBJECT lives in this .cpp, so the moc output has to be included after
// it.
ZYV_TEST_MAIN(TestTLThemeImageItem)
#include "tst_tlthemeimageitem.moc"
