/*
 * Checks how one entry is chosen from a bookmark palette for a wanted colour and a light or dark
 * mode. The rules apply in order: the exact name "Reader/Writer", then a name that speaks of
 * readers or writers, then the nearest colour among entries that may be picked. Each row pits one
 * rule against the next, and a last test runs the choice on the built-in palette.
 */
#include "zyvtest.h"

#include "document/layoutbookmarks.h"
#include "uicore/settingsmanager.h"

using ui::core::Colour;
using ui::core::PaletteColor;

// The palette entry a bookmark generated around readers or writers takes.
class TestLayoutBookmarks : public QObject
{
    Q_OBJECT

private slots:
    void paletteEntry_data()
    {
        // Measured against the wanted colour (213, 183, 148): nearer is off by 1 in blue alone,
        // near by 3, 3 and 2, and far by more than 130 in each channel.
        const Colour<int> near(210, 180, 150), far(10, 10, 10), nearer(213, 183, 149), invalid;
        QTest::addColumn<QList<PaletteColor>>("palette");
        QTest::addColumn<bool>("darkMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        // The winner has the worst colour and is followed by "Readers", so neither colour nor a
        // later matching name can explain the choice.
        QTest::newRow("Reader/Writer wins") << QList<PaletteColor>{{true, "Sand", nearer, nearer},
                                                                 {true, "Reader/Writer", far, far},
                                                                 {true, "Readers", near, near}}
                                            << false << "Reader/Writer" << far.toQColor();
        QTest::newRow("a name speaking of writers beats colours")
            << QList<PaletteColor>{{true, "Sand", nearer, nearer}, {true, "My writers", far, far},
                                   {true, "Close", near, near}}
            << false << "My writers" << far.toQColor();
        QTest::newRow("a later such name replaces it")
            << QList<PaletteColor>{{true, "READERS", far, far}, {true, "Writer stuff", near, near}}
            << false << "Writer stuff" << near.toQColor();
        // "Off" is the closest, but its first field is false, so the choice falls to "Near".
        QTest::newRow("nearest colour that may be picked")
            << QList<PaletteColor>{{true, "Far", far, far}, {false, "Off", nearer, nearer}, {true, "Near", near, near}}
            << false << "Near" << near.toQColor();
        QTest::newRow("earlier on a tie") << QList<PaletteColor>{{true, "First", near, near}, {true, "Second", near, near}}
                                          << false << "First" << near.toQColor();
        // The third field is the light colour and the fourth the dark one. By light colours "A"
        // would win.
        QTest::newRow("dark mode takes the dark colour")
            << QList<PaletteColor>{{true, "A", near, far}, {true, "B", far, near}} << true << "B" << near.toQColor();
        // "B" has no valid dark colour, so its light one is used both for the comparison and in
        // the result.
        QTest::newRow("an invalid colour gives way to the other")
            << QList<PaletteColor>{{true, "A", far, far}, {true, "B", near, invalid}} << true << "B" << near.toQColor();
        // With nothing to choose from, the result has no name and carries the wanted colour
        // itself.
        QTest::newRow("empty palette") << QList<PaletteColor>{} << false << "" << QColor(213, 183, 148);
    }
    void paletteEntry()
    {
        QFETCH(QList<PaletteColor>, palette);
        QFETCH(bool, darkMode);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        const PaletteColor chosen = doccontroller::layoutBookmarkPaletteEntry(palette, Colour<int>(213, 183, 148), darkMode);
        QCOMPARE(chosen.name, name);
        QCOMPARE(chosen.modeColour(darkMode).toQColor(), colour);
    }

    // With the built-in palette the generated bookmarks take its "Reader/Writer" entry.
    void builtInPaletteHasTheReaderWriterEntry()
    {
        // The name decides, so the wanted colour, black here, has no influence.
        const PaletteColor chosen = doccontroller::layoutBookmarkPaletteEntry(
            ui::core::SettingsManager::getDefaultBookmarkPalette(), Colour<int>(0, 0, 0), false);
        QCOMPARE(chosen.name, QStringLiteral("Reader/Writer"));
    }
};

ZYV_TEST_MAIN(TestLayoutBookmarks)
#include "tst_layoutbookmarks.moc"
