/*
 * Drives the bookmark editor in a live dock and compares its form fields with the bookmark behind
 * them. The tests build a BookmarkDock; selecting its bookmark makes the dock show the editor,
 * whose fields are then changed and applied, and the results are read from the bookmark and the
 * operation stack. Where the dock would get in the way, a test builds a TLBookmarkDetailsItem of
 * its own. The dark mode flag is static and outlives a fixture, so the fixture clears it when it
 * goes.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/qzyvbookmarkeditorview.h"
#include "editors/tlbookmarkdetailsitem.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "run/tlrunaction.h"
#include "uicore/parsabletext.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using dockfixture::DockWorkspace;
using ui::core::Colour;

namespace {

// Holds one transformer and one bookmark whose colour is 1,2,3 with no palette name. item() and
// view() give null while the dock's current item is not a bookmark's, and field() and set() use
// the view unchecked, so select the bookmark before calling them.
struct BookmarkDock
{
    BookmarkDock()
    {
        inside = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Inside"));
        // The transformer has to count as part of the bookmark, since runActions() needs the
        // bookmark to hold something to run.
        inside->setLocation(QPointF(50, -50));
        bookmark = ws.main()->addBookmark(QStringLiteral("Area"), QRectF(0, 0, 600, 400));
        bookmark->setColour(Colour<int>(1, 2, 3), QString());
        // Both objects exist by now, so the contents can take in the transformer.
        bookmark->updateContents();
        ws.settle();
    }
    // colours() may have turned the dark theme on. Clearing the flag here also covers a failed
    // check, which returns early from the test, so the next row does not start in the wrong theme.
    ~BookmarkDock() { ui::core::SettingsManager::darkMode_ = false; }
    TLBookmarkDetailsItem* item() const { return qobject_cast<TLBookmarkDetailsItem*>(ws.dock->currentItem()); }
    QZYVBookmarkEditorView* view() const { return item() ? item()->bookmarkView() : nullptr; }
    QString field(const QString& name) const { return view()->form()->parameterByName(name)->value(); }
    void set(const QString& name, const QString& value) { ws.setField(view(), name, value); }
    void apply() { ws.apply(); }
    DockWorkspace ws;
    TLTransformerNode* inside = nullptr;
    TLBookmarkNode* bookmark = nullptr;
};

// Finds a default palette entry by its plain, unencoded name. An unknown name gives a
// default-constructed entry and no failure, so expected colours mean something only for names the
// palette holds.
ui::core::PaletteColor paletteEntry(const QString& name)
{
    for (const ui::core::PaletteColor& entry : ui::core::SettingsManager::getDefaultBookmarkPalette())
        if (entry.name == name)
            return entry;
    return {};
}

} // namespace

// The fixture is a local of each test, so each row of colours() starts with a new workspace and
// its own operation stack.
class TestBookmarkDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // QTest calls this before each data row too, not only once for each test function.
    void init() { QZYVInteraction::clear(); }

    // Choosing a palette colour gives the bookmark the entry's name and its colour for the current theme;
    // "Custom Color" gives an empty name and the colour typed. Each Apply is one step that undo takes back
    // to the name, colour and palette name before.
    void colours_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("paletteName");
        QTest::addColumn<QList<int>>("rgba");
        const ui::core::PaletteColor green = paletteEntry(QStringLiteral("Green"));
        const ui::core::PaletteColor rw = paletteEntry(QStringLiteral("Reader/Writer"));
        // The expected components come from the palette itself, with alpha 255 added, so the row
        // holds whatever shade the palette defines.
        QTest::newRow("palette, light") << QStringLiteral("Green") << QString() << false << QStringLiteral("Green")
                                        << QList<int>{green.light.first(), green.light.second(), green.light.third(), 255};
        QTest::newRow("palette, dark") << QStringLiteral("Green") << QString() << true << QStringLiteral("Green")
                                       << QList<int>{green.dark.first(), green.dark.second(), green.dark.third(), 255};
        // This name contains a slash. The form is given the encoded name, while the bookmark must
        // end up with the plain one.
        QTest::newRow("encoded name") << QStringLiteral("Reader/Writer") << QString() << false
                                      << QStringLiteral("Reader/Writer")
                                      << QList<int>{rw.light.first(), rw.light.second(), rw.light.third(), 255};
        QTest::newRow("custom") << QStringLiteral("CUSTOM") << QStringLiteral("10,20,30,128") << false << QString()
                                << QList<int>{10, 20, 30, 128};
        // Bad input falls back to the colour the bookmark had.
        QTest::newRow("custom out of range") << QStringLiteral("CUSTOM") << QStringLiteral("300,0,0,255") << false
                                             << QString() << QList<int>{1, 2, 3, 255};
        QTest::newRow("custom too short") << QStringLiteral("CUSTOM") << QStringLiteral("1,2") << false << QString()
                                          << QList<int>{1, 2, 3, 255};
        // Unlike the two rows above, this one leaves Apply enabled and runs through to the undo:
        // Teal is not taken over, and the bookmark ends with 1,2,3 and an empty palette name.
        QTest::newRow("unknown palette name") << QStringLiteral("Teal") << QString() << false << QString()
                                              << QList<int>{1, 2, 3, 255};
    }
    void colours()
    {
        QFETCH(QString, choice);
        QFETCH(QString, custom);
        QFETCH(bool, dark);
        QFETCH(QString, paletteName);
        QFETCH(QList<int>, rgba);
        BookmarkDock f;
        // Set before the selection, so the editor view is made under the theme being tested.
        ui::core::SettingsManager::darkMode_ = dark;
        f.ws.select({f.bookmark->id()});
        QVERIFY(f.view());
        // A bookmark without a palette name shows as CUSTOM, and its colour is written with the
        // alpha filled in: Colour<int>(1, 2, 3) reads 1,2,3,255.
        QCOMPARE(f.field(QZYVBookmarkEditorView::kColourMacro), QStringLiteral("CUSTOM"));
        QCOMPARE(f.field(QZYVBookmarkEditorView::kCustomColourMacro), QStringLiteral("1,2,3,255"));
        // CUSTOM is the form's own keyword and goes in as it stands; a palette name has to be
        // encoded first.
        f.set(QZYVBookmarkEditorView::kColourMacro,
              choice == QLatin1String("CUSTOM") ? choice : ui::core::zyvParsableTextEncode(choice));
        // The palette rows pass a null string, which leaves the custom field at the bookmark's own
        // 1,2,3,255.
        if (!custom.isNull())
            f.set(QZYVBookmarkEditorView::kCustomColourMacro, custom);
        // Renaming as well gives Apply a real change even in the row where the colour falls back
        // to the old one; without it that row would have no step to count.
        f.set(QZYVBookmarkEditorView::kNameMacro, QStringLiteral("Renamed"));
        const int steps = f.ws.stack().count();
        // A custom colour that does not read holds Apply back; read anyway, the bookmark's own colour and
        // palette name stand.
        const bool unreadable = custom == QLatin1String("300,0,0,255") || custom == QLatin1String("1,2");
        QCOMPARE(f.ws.dock->applyButton()->isEnabled(), !unreadable);
        if (unreadable) {
            QCOMPARE(f.view()->getColor().first, QString());
            QCOMPARE(f.view()->getColor().second, Colour<int>(1, 2, 3));
            // The row's expected colour is checked here because the return below skips the
            // comparison made after Apply.
            QCOMPARE(rgba, (QList<int>{1, 2, 3, 255}));
            return;
        }
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Bookmark Parameters"));
        QCOMPARE(f.bookmark->name(), QStringLiteral("Renamed"));
        QCOMPARE(f.bookmark->paletteColourName(), paletteName);
        const Colour<int> colour = f.bookmark->colourValue();
        QCOMPARE((QList<int>{colour.first(), colour.second(), colour.third(), colour.alpha()}), rgba);

        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.bookmark->name(), QStringLiteral("Area"));
        QCOMPARE(f.bookmark->colourValue(), Colour<int>(1, 2, 3));
        QVERIFY(f.bookmark->paletteColourName().isEmpty());
    }

    // Without a bookmark navigator in sight the "Bookmark Navigator" row is hidden, yet the setting is
    // loaded and written back unchanged; a collapsed bookmark shows its contents in place of the move
    // choice and keeps its sticky flag. The palette name and the setting survive a save and a reload.
    void hiddenSettingsKept()
    {
        BookmarkDock f;
        f.bookmark->setNavigatorSetting(2);
        f.bookmark->setSticky(true);
        f.bookmark->setColour(paletteEntry(QStringLiteral("Blue")).light, QStringLiteral("Blue"));
        f.bookmark->setCollapsed(true);
        f.ws.settle();
        f.ws.select({f.bookmark->id()});
        QVERIFY(f.view());
        QCOMPARE(f.field(QZYVBookmarkEditorView::kBehaviorMacro), QStringLiteral("2"));
        // isHidden() tells the row's own state, so the answer does not depend on whether its
        // parents are on screen.
        QVERIFY(f.view()->parameterNamed(QZYVBookmarkEditorView::kBehaviorMacro)->isHidden());
        QVERIFY(f.view()->parameterNamed(QZYVBookmarkEditorView::kStickyMacro)->isHidden());
        QVERIFY(!f.view()->contentsLabel()->isHidden());
        QVERIFY(f.view()->contentsLabel()->text().contains(QStringLiteral("Area")));
        QCOMPARE(f.field(QZYVBookmarkEditorView::kColourMacro), QStringLiteral("Blue"));

        // Nothing edited: no step.
        const int steps = f.ws.stack().count();
        // Called on the item and not through the button, so the result does not rest on the button
        // being disabled.
        f.item()->applyChanges();
        QCOMPARE(f.ws.stack().count(), steps);

        f.set(QZYVBookmarkEditorView::kNameMacro, QStringLiteral("Kept"));
        // An edit refreshes the form; the hidden rows stay hidden.
        QVERIFY(f.view()->parameterNamed(QZYVBookmarkEditorView::kBehaviorMacro)->isHidden());
        QVERIFY(f.view()->parameterNamed(QZYVBookmarkEditorView::kStickyMacro)->isHidden());
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        // Only the name was edited. Apply must write back the 2 and the sticky flag that the
        // hidden rows still carry, not defaults.
        QCOMPARE(f.bookmark->navigatorSetting(), 2);
        QVERIFY(f.bookmark->sticky());
        QCOMPARE(f.bookmark->paletteColourName(), QStringLiteral("Blue"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.zqw"));
        WorkspaceSaver saver(f.ws.superDoc.get(), path);
        QVERIFY2(saver.save(), qPrintable(saver.errorString()));
        TLSuperDoc reloaded;
        WorkspaceLoader loader(&reloaded, path);
        QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
        // value(0) gives null when no bookmark was loaded, which the next check reports as a
        // failure before the pointer is used.
        TLBookmarkNode* again = reloaded.mainDocument()->bookmarkNodes().value(0);
        QVERIFY(again);
        QCOMPARE(again->paletteColourName(), QStringLiteral("Blue"));
        QCOMPARE(again->navigatorSetting(), 2);
    }

    // The toolbar holds the help alone, unless the workspace caches data and the bookmark holds something
    // to run: then a separator and the three runs of its contents follow.
    void runActions()
    {
        BookmarkDock f;
        f.ws.select({f.bookmark->id()});
        QVERIFY(f.item());
        QList<QAction*> actions = f.item()->actions(false);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QStringLiteral("Launch Bookmark Help"));

        f.ws.main()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        // Caching alone does not add the runs; the fixture's transformer is what makes this true.
        QVERIFY(TLRunAction::bookmarkHasRunnableNodes(f.bookmark));
        // A new item is made once caching is on, because the dock's own item was made while it was
        // still off.
        TLBookmarkDetailsItem caching(f.bookmark, nullptr);
        actions = caching.actions(false);
        QCOMPARE(actions.size(), 5);
        // A null entry stands for the separator, which leaves indexes 2 to 4 for the runs.
        QVERIFY(!actions.at(1));
        QList<TLRunType> types;
        for (int i = 2; i < 5; ++i)
            types.append(qobject_cast<TLRunAction*>(actions.at(i))->runType());
        // The order counts as well as the types, since the lists are compared entry by entry.
        QCOMPARE(types, kRunTypes);
    }

    // A bookmark deleted while it is edited applies nothing.
    void deletedWhileEdited()
    {
        BookmarkDock f;
        // The test holds this item itself, so it outlives the deletion whatever the dock does with
        // its current item.
        TLBookmarkDetailsItem item(f.bookmark, nullptr);
        auto* view = qobject_cast<QZYVBookmarkEditorView*>(item.getViewWidget(false));
        QVERIFY(view);
        view->form()->parameterByName(QZYVBookmarkEditorView::kNameMacro)->setValue(QStringLiteral("Gone"));
        f.ws.main()->deleteObject(f.bookmark->id());
        // Counted after the deletion, so a step made by deleting is not taken for one made by
        // applyChanges().
        const int steps = f.ws.stack().count();
        item.applyChanges();
        QCOMPARE(f.ws.stack().count(), steps);
    }
};

ZYV_TEST_MAIN(TestBookmarkDetailsItem)
#include "tst_bookmarkdetailsitem.moc"
