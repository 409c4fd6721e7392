/*
 * Checks that applying changed settings through the options command reaches the open documents,
 * and only where something changed. A test builds the fixture, writes new values straight into the
 * shared SettingsManager, calls onApplySettings() and then looks at notices, signals, recorded
 * questions, the log or the objects themselves. The command goes by the settings it last captured,
 * so a test that needs its own starting values writes them first and calls
 * captureCurrentSettings() again before the change it wants noticed. Answers are queued before the
 * apply, because the questions come up inside it.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlguitheme.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTemporaryDir>
#include <QTextBlock>

using ui::core::SettingsManager;

namespace {

// The editor with a main document and a custom transformer's document, each with two linked
// transformers, a bookmark and an annotation; the options command made on the main window.
struct OptionsFixture
{
    OptionsFixture()
    {
        // A constructor cannot fail the test by itself, so it returns early with sub null and
        // options empty. A test must check e.ok before it touches either.
        if (!e.ok)
            return;
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        // Must be set before the loop, because documents() returns sub as its second entry and the
        // loop would otherwise call into a null pointer.
        sub = e.doc().createSubDocument(QStringLiteral("Sub"));
        for (TLDoc* doc : documents()) {
            // The suffix keeps the node names of the two documents apart, so a notice for "From
            // sub" cannot pass for one about "From".
            const QString suffix = doc == sub ? QStringLiteral(" sub") : QString();
            TLTransformerNode* from = doc->addTransformer(QStringLiteral("Sorter"), "From" + suffix, QPointF(0, 0));
            TLTransformerNode* to = doc->addTransformer(QStringLiteral("Sorter"), "To" + suffix, QPointF(300, 0));
            // The main document comes first in the loop, so links.first() is its connection and
            // the second entry is the custom transformer's.
            links << doc->addFeatureLink(from->outputs().at(0)->id(), to->inputs().at(0)->id());
            doc->addBookmark("Mark" + suffix, QRectF(0, 0, 500, 100));
        }
        // Lets the notices about the objects just built go out now; left pending, they would turn
        // up in a recorder that a test connects later.
        zyvtest::drainEvents();
        options = std::make_unique<TLToolsZYVOptionsAction>(e.window(), ZYVOptions::General);
        // This is the state the next apply compares with. Without it a test could not tell its own
        // change from what was set before the fixture.
        options->captureCurrentSettings();
        // Counted after the building above, so noNewSteps() judges only what happens from here on.
        steps = e.doc().operationStack().count();
    }
    QList<TLDoc*> documents() const { return {e.doc().mainDocument(), sub}; }
    SettingsManager* settings() const { return SettingsManager::instance(); }
    // Independent of the step count: several tests expect this to be true while noNewSteps() holds
    // as well.
    bool modified() const { return e.doc().operationStack().isModified(); }
    // No undo step was made by the options.
    bool noNewSteps() const { return e.doc().operationStack().count() == steps; }

    // Members are destroyed in reverse order, so the options command goes before the editor whose
    // window it was made on. The connections in links are plain pointers that the fixture does not
    // delete.
    EditorFixture e;
    TLSubDoc* sub = nullptr;
    QList<TLFeatLink*> links;
    std::unique_ptr<TLToolsZYVOptionsAction> options;
    int steps = 0;
};

// What the documents' notifiers report while it lives: "<node name>=<change bits>" for nodes.
struct NoticeRecorder
{
    // The connections use context as their receiver, so they end with the recorder and the
    // captured this is not called after its death. Signals sent before the recorder exists are
    // lost to it.
    explicit NoticeRecorder(const QList<TLDoc*>& docs)
    {
        for (TLDoc* doc : docs)
            QObject::connect(doc->appNotifier(), &TLDocAppNotifier::objectsModified, &context,
                             [this, doc](const TLDocAppNotifier::ModificationSet& modified) {
                                 // An id that does not lead to a node, such as a connection's,
                                 // fails the cast and is left out. A node named From with the bits
                                 // 1 is written as "From=0x1", a Mark with the bit 0x2000 as
                                 // "Mark=0x2000".
                                 for (auto it = modified.cbegin(); it != modified.cend(); ++it)
                                     if (const auto* node = dynamic_cast<const TLNode*>(doc->objectWithID(it.key())))
                                         notices << QStringLiteral("%1=0x%2").arg(node->name()).arg(
                                             uint(it.value()), 0, 16);
                             });
    }
    // Makes the comparison independent of delivery order and of repeated equal notices. The same
    // node with different bits still gives two entries. A space sorts before '=', which is why
    // "From sub=0x1" precedes "From=0x1" in the expected lists.
    QStringList sorted() const
    {
        QStringList list = notices;
        list.sort();
        list.removeDuplicates();
        return list;
    }
    QObject context;
    QStringList notices;
};

// Counts by title, so other messages recorded during the apply do not disturb the result.
int questionsTitled(const QString& title)
{
    int count = 0;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        if (record.title == title)
            ++count;
    return count;
}

} // namespace

// Every data row gets a fixture of its own, but settings, themes and recorded questions are shared
// by the whole program, so tests set their starting values themselves or put back what they
// changed.
class TestOptionsApplied : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, so a count of questions covers that row alone.
    void init() { QZYVInteraction::clear(); }
    void nodesHearOfChangedSettings_data();
    void nodesHearOfChangedSettings();
    void themeSwitches_data();
    void themeSwitches();
    void canvasFontUpdatedOnce_data();
    void canvasFontUpdatedOnce();
    void deletedConnectionStyle_data();
    void deletedConnectionStyle();
    void unreadableConnectionStyleListChangesNothing();
    void strokingToleranceOfNewWorkspacesOnly_data();
    void strokingToleranceOfNewWorkspacesOnly();
    void bookmarkPalette_data();
    void bookmarkPalette();
    void annotationsTakeTheNewDefaultColour();
    void secondApplyOnlyReappliesWhatChangedSince();
};

// Either transformer setting is expected to reach the transformers of both documents with the bit
// 0x1, and the bookmark setting only the bookmarks, with 0x2000.
void TestOptionsApplied::nodesHearOfChangedSettings_data()
{
    QTest::addColumn<bool>("version");
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("notices");
    const QStringList transformers{"From sub=0x1", "From=0x1", "To sub=0x1", "To=0x1"};
    QTest::newRow("show transformer version") << true << false << false << transformers;
    QTest::newRow("show transformer file name") << false << true << false << transformers;
    QTest::newRow("filled bookmarks") << false << false << true << QStringList{"Mark sub=0x2000", "Mark=0x2000"};
    // With both settings changed the bookmarks are reported with 0x1 alone, neither with 0x2000
    // beside it nor as a combined 0x2001, since sorted() would show any differing bits as another
    // entry.
    QTest::newRow("filled bookmarks and version")
        << true << false << true << QStringList{"From sub=0x1", "From=0x1", "Mark sub=0x1", "Mark=0x1", "To sub=0x1",
                                                "To=0x1"};
    QTest::newRow("nothing") << false << false << false << QStringList();
}

void TestOptionsApplied::nodesHearOfChangedSettings()
{
    QFETCH(bool, version);
    QFETCH(bool, fileName);
    QFETCH(bool, filled);
    QFETCH(QStringList, notices);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    // The settings are flipped rather than set to a fixed value, so the row makes a real change
    // whatever value was stored before.
    if (version)
        f.settings()->setShowTransformerVersion(!f.settings()->getShowTransformerVersion());
    if (fileName)
        f.settings()->setShowTransformerFileName(!f.settings()->getShowTransformerFileName());
    if (filled)
        f.settings()->setValue(ui::core::kStatValFlag, SettingsManager::kFilledBookmarksKey,
                               !SettingsManager::getFilledBookmarks());
    // Has to be connected before the apply, as it cannot see notices that were delivered earlier.
    NoticeRecorder recorder(f.documents());
    f.options->onApplySettings();
    zyvtest::drainEvents(); // the canvases' notifiers deliver at the next turn of the event loop
    QCOMPARE(recorder.sorted(), notices);
    // Notices change nothing of the workspace.
    QVERIFY(!f.modified());
    QVERIFY(f.noNewSteps());
}

// Default and DarkMode share the theme name "Default", so going from one to the other emits no
// themeChanged; only a move to or from Slate does, once.
void TestOptionsApplied::themeSwitches_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<int>("switches");
    QTest::newRow("default to dark") << "Default" << "DarkMode" << "Default" << 0;
    QTest::newRow("dark to default") << "DarkMode" << "Default" << "Default" << 0;
    QTest::newRow("default to another") << "Default" << "Slate" << "Slate" << 1;
    QTest::newRow("another to default") << "Slate" << "Default" << "Default" << 1;
}

void TestOptionsApplied::themeSwitches()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, themeName);
    QFETCH(int, switches);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    QZYVThemeSettings* themes = QZYVThemeSettings::instance();
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kThemeKey, from);
    SettingsManager::updateActiveTheme();
    // Applies the same mapping by hand for the starting state: a row that starts from DarkMode
    // needs the theme name "Default", one that starts from Slate needs "Slate".
    themes->setThemeName(from == SettingsManager::kDarkModeThemeName ? QStringLiteral("Default") : from);
    f.options->captureCurrentSettings();
    // Created only after the starting theme is in place, so the switches made in preparation are
    // not counted.
    QSignalSpy switched(themes, &QZYVThemeSettings::themeChanged);
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kThemeKey, to);
    f.options->onApplySettings();
    QCOMPARE(themes->themeName(), themeName);
    QCOMPARE(switched.count(), switches);
    // The dark flag follows the new setting even where the theme name stays: in "default to dark"
    // it turns true with no switch counted.
    QCOMPARE(SettingsManager::darkMode_, to == SettingsManager::kDarkModeThemeName);
    // Theme name and dark flag outlive the fixture, so they are put back for the tests that
    // follow.
    themes->setThemeName(QStringLiteral("Default"));
    SettingsManager::darkMode_ = false;
}

// Changing both fonts in one apply must still give a single update, not one for each font.
void TestOptionsApplied::canvasFontUpdatedOnce_data()
{
    QTest::addColumn<bool>("workspace");
    QTest::addColumn<bool>("annotation");
    QTest::addColumn<int>("updates");
    QTest::newRow("annotation font only") << false << true << 1;
    QTest::newRow("both fonts") << true << true << 1;
    QTest::newRow("workspace font only") << true << false << 1;
    QTest::newRow("neither") << false << false << 0;
}

void TestOptionsApplied::canvasFontUpdatedOnce()
{
    QFETCH(bool, workspace);
    QFETCH(bool, annotation);
    QFETCH(int, updates);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    TLCanvas* canvas = f.e.window()->currentCanvas();
    QVERIFY(canvas && canvas->sceneController());
    // Each row starts from the fonts of a first start.
    f.settings()->setValue(ui::core::kStatValText, TLSettingsMgr::kWorkspaceFontKey, QString());
    f.settings()->setValue(ui::core::kStatValText, TLSettingsMgr::kAnnotationFontKey, QString());
    // Captured after both font settings were written, so they become the baseline, and the font
    // written below is the only difference the apply finds.
    f.options->captureCurrentSettings();
    QSignalSpy fonts(canvas->sceneController()->theme(), &TLGUITheme::themeFontChanged);
    QFont font(QStringLiteral("Serif"), 17);
    if (workspace)
        f.settings()->setValue(ui::core::kStatValText, TLSettingsMgr::kWorkspaceFontKey, font.toString());
    if (annotation)
        f.settings()->setValue(ui::core::kStatValText, TLSettingsMgr::kAnnotationFontKey, font.toString());
    f.options->onApplySettings();
    QCOMPARE(fonts.count(), updates);
}

void TestOptionsApplied::deletedConnectionStyle_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("set them to the default") << "Yes";
    QTest::newRow("keep them") << "No";
}

void TestOptionsApplied::deletedConnectionStyle()
{
    QFETCH(QString, answer);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    QList<ui::core::LinkStyle> styles = SettingsManager::builtInLinkStyles();
    // A copy of the last built-in style under a new name, so the name is what sets it apart once
    // the list no longer holds it.
    ui::core::LinkStyle dashed = styles.last();
    dashed.setName(QStringLiteral("Dashed"));
    styles.append(dashed);
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles(styles));
    // The baseline must include Dashed; only then does the shorter list written below count as a
    // removal.
    f.options->captureCurrentSettings();
    // Three connections of the style, two in the main document and one in the custom transformer's.
    TLDoc* main = f.e.doc().mainDocument();
    TLTransformerNode* extra = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra"), QPointF(600, 0));
    // Starts at the same output as the first connection, so From now feeds both To and Extra.
    f.links << main->addFeatureLink(f.links.first()->fromPortObject()->id(), extra->inputs().at(0)->id());
    for (TLFeatLink* link : std::as_const(f.links))
        link->setLinkStyle(dashed);
    // Dashed was appended last, so this takes out exactly that style and leaves the built-in ones.
    styles.removeLast();
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles(styles));
    QZYVInteraction::pushAnswer(QStringLiteral("Connection Style Removed"), answer);
    f.options->onApplySettings();
    // One question covers all three connections, although they lie in two documents.
    QCOMPARE(questionsTitled(QStringLiteral("Connection Style Removed")), 1);
    QVERIFY(QZYVInteraction::last().text.contains(QLatin1String("'Dashed'")));
    const bool reset = answer == QLatin1String("Yes");
    const ui::core::LinkStyle expected = reset ? SettingsManager::getDefaultLinkStyle() : dashed;
    for (const TLFeatLink* link : std::as_const(f.links)) {
        QCOMPARE(link->linkStyleName(), expected.name());
        QCOMPARE(link->colour(), expected.colour().toQColor());
    }
    // With "No" the flag must stay false, which also shows that the direct setLinkStyle() calls
    // above do not set it. With "Yes" the workspace counts as modified, yet there is nothing to
    // undo.
    QCOMPARE(f.modified(), reset);
    QVERIFY(f.noNewSteps());
}

void TestOptionsApplied::unreadableConnectionStyleListChangesNothing()
{
    OptionsFixture f;
    QVERIFY(f.e.ok);
    // value(1) gives a default-made style instead of failing if the list is shorter than two.
    ui::core::LinkStyle thick = SettingsManager::builtInLinkStyles().value(1);
    f.links.first()->setLinkStyle(thick);
    // The JSON breaks off inside its first object. Taken for an empty list, it would make the
    // style in use look removed and bring up the question; it has to count as unreadable instead.
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kLinkStylesKey, QStringLiteral("[{\"name\": "));
    f.options->onApplySettings();
    QCOMPARE(f.links.first()->linkStyleName(), thick.name());
    QCOMPARE(questionsTitled(QStringLiteral("Connection Style Removed")), 0);
    QVERIFY(!f.modified());
    QStringList lines;
    // Collects the log paragraph by paragraph, so the check below can ask for exactly one report
    // and print the whole log if it fails.
    for (QTextBlock block = f.e.window()->getLogDialog()->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    QVERIFY2(lines.filter(QStringLiteral("connection style list in the settings could not be read")).size() == 1,
             qPrintable(lines.join('\n')));
}

void TestOptionsApplied::strokingToleranceOfNewWorkspacesOnly_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("never saved: takes the tolerance") << false;
    QTest::newRow("saved: keeps its value") << true;
}

void TestOptionsApplied::strokingToleranceOfNewWorkspacesOnly()
{
    QFETCH(bool, saved);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    TLDoc* main = f.e.doc().mainDocument();
    TLParameterDef def;
    def.name = QStringLiteral("ZYV_STROKE_MAX_DEVIATION");
    main->addParameter(def, QStringLiteral("0"));
    QTemporaryDir dir;
    // Having a path name is what makes the workspace count as saved here; no file is written.
    if (saved)
        f.e.doc().setPathName(dir.filePath(QStringLiteral("w.zqw")));
    f.settings()->setValue(ui::core::kStatValNumber, SettingsManager::kStrokingToleranceKey, 0.123456789);
    f.options->onApplySettings();
    // The number is stored in the parameter as text with six significant digits, so 0.123456789
    // becomes "0.123457".
    QCOMPARE(main->getParameterValue(def.name), saved ? QStringLiteral("0") : QStringLiteral("0.123457"));
    QCOMPARE(f.modified(), !saved);
    QVERIFY(f.noNewSteps());
}

// Pink becomes Green and Blue stays Blue with either answer; the answer decides only about Own,
// whose colour is not from the palette.
void TestOptionsApplied::bookmarkPalette_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("after"); // "<bookmark>: <palette name or (custom)>"
    QTest::newRow("overwrite custom colours")
        << "Yes" << QStringList{"Blue: Blue", "Pink: Green", "Own: Sand"};
    QTest::newRow("keep custom colours")
        << "No" << QStringList{"Blue: Blue", "Pink: Green", "Own: (custom)"};
}

void TestOptionsApplied::bookmarkPalette()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, after);
    OptionsFixture f;
    QVERIFY(f.e.ok);
    TLDoc* main = f.e.doc().mainDocument();
    // The fixture's bookmarks are removed from both documents, so only the three made below take
    // part and the expected list needs no others.
    for (TLBookmarkNode* mark : main->bookmarkNodes())
        main->deleteObject(mark->id());
    for (TLBookmarkNode* mark : f.sub->bookmarkNodes())
        f.sub->deleteObject(mark->id());
    const QList<ui::core::PaletteColor> before = SettingsManager::bookmarkPalette(QStringLiteral("Default"));
    // Looks a colour up by name in the old palette and returns a default-made entry if the name is
    // missing.
    const auto entry = [&before](const QString& name) {
        for (const ui::core::PaletteColor& colour : before)
            if (colour.name == name)
                return colour;
        return ui::core::PaletteColor();
    };
    main->addBookmark(QStringLiteral("Blue"), QRectF(0, 0, 10, 10))->setColour(entry("Blue").light, "Blue");
    main->addBookmark(QStringLiteral("Pink"), QRectF(0, 20, 10, 10))->setColour(entry("Pink").light, "Pink");
    const ui::core::Colour<int> own(10, 20, 30);
    // The empty palette name marks this colour as the bookmark's own, which is shown as "(custom)"
    // below.
    main->addBookmark(QStringLiteral("Own"), QRectF(0, 40, 10, 10))->setColour(own, QString());
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kBookmarkPaletteKey, QStringLiteral("Earth"));
    QZYVInteraction::pushAnswer(QStringLiteral("Apply Bookmark Palette"), answer);
    f.options->onApplySettings();
    QCOMPARE(questionsTitled(QStringLiteral("Apply Bookmark Palette")), 1);
    const QList<ui::core::PaletteColor> earth = SettingsManager::bookmarkPalette(QStringLiteral("Earth"));
    QStringList shown;
    // The name alone would not prove a recolouring, as Blue is called Blue in both palettes. A
    // mark with a palette name must therefore also have the light colour of that entry in Earth,
    // and one without must still have 10,20,30.
    for (const TLBookmarkNode* mark : main->bookmarkNodes()) {
        const QString name = mark->paletteColourName();
        shown << mark->name() + ": " + (name.isEmpty() ? QStringLiteral("(custom)") : name);
        for (const ui::core::PaletteColor& colour : earth)
            if (colour.name == name)
                QCOMPARE(mark->colourValue().toQColor(), colour.light.toQColor());
        if (name.isEmpty())
            QCOMPARE(mark->colourValue().toQColor(), own.toQColor());
    }
    // Compares in the order of bookmarkNodes(), which must be the order in which the bookmarks
    // were added.
    QCOMPARE(shown, after);
    // True for "No" as well, because the palette-coloured bookmarks change regardless of the
    // answer.
    QVERIFY(f.modified());
    QVERIFY(f.noNewSteps());
    f.settings()->setValue(ui::core::kStatValText, SettingsManager::kBookmarkPaletteKey, QStringLiteral("Default"));
}

void TestOptionsApplied::annotationsTakeTheNewDefaultColour()
{
    OptionsFixture f;
    QVERIFY(f.e.ok);
    TLDoc* main = f.e.doc().mainDocument();
    TLCommentNode* plain = main->addAnnotation(QStringLiteral("plain"));
    TLCommentNode* chosen = main->addAnnotation(QStringLiteral("chosen"));
    const ui::core::Colour<int> mine(1, 2, 3);
    chosen->setColour(mine, true);
    // The default colour is stored per theme, so the key must name the active one for the apply to
    // notice the change.
    const QString key = SettingsManager::kDefaultAnnotationColorGroup + QLatin1Char('/') + SettingsManager::getActiveTheme();
    f.settings()->setValue(ui::core::kStatValText, key, QStringLiteral("200,100,50"));
    f.options->onApplySettings();
    QCOMPARE(plain->colourValue().toQColor(), QColor(200, 100, 50));
    // Taking over the new default must not turn it into a custom colour, or the annotation would
    // be passed over at the next change, just as the chosen one is here.
    QVERIFY(!plain->customColour());
    QCOMPARE(chosen->colourValue().toQColor(), mine.toQColor());
    QVERIFY(f.modified());
    QVERIFY(f.noNewSteps());
}

// Shows that an apply also renews the captured settings, so a later apply starts from there.
void TestOptionsApplied::secondApplyOnlyReappliesWhatChangedSince()
{
    OptionsFixture f;
    QVERIFY(f.e.ok);
    f.settings()->setValue(ui::core::kStatValFlag, SettingsManager::kFilledBookmarksKey,
                           !SettingsManager::getFilledBookmarks());
    NoticeRecorder first(f.documents());
    f.options->onApplySettings();
    zyvtest::drainEvents();
    QCOMPARE(first.sorted(), (QStringList{"Mark sub=0x2000", "Mark=0x2000"}));
    // The first recorder is still connected and goes on collecting, but its list was already
    // compared; the new one starts empty.
    NoticeRecorder second(f.documents());
    f.settings()->setShowTransformerVersion(!f.settings()->getShowTransformerVersion());
    f.options->onApplySettings();
    zyvtest::drainEvents();
    // Had the bookmark setting still counted as changed, the marks would appear here too, with 0x1
    // as in the row "filled bookmarks and version".
    QCOMPARE(second.sorted(), (QStringList{"From sub=0x1", "From=0x1", "To sub=0x1", "To=0x1"}));
    NoticeRecorder third(f.documents());
    f.options->onApplySettings();
    zyvtest::drainEvents();
    QVERIFY(third.notices.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ZYV_TEST_MAIN(TestOptionsApplied)
#include "tst_optionsapplied.moc"
