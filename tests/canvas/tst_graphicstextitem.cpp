/*
 * Tests the text item that edits names and annotations in place, on a canvas that is really shown.
 * Each test that needs an item builds a TextItemCanvas, makes a plain item (a name) or a rich one
 * (an annotation) on its node, starts an edit and sends key events through the scene. Results are
 * read from the item, its document, the node's name and the undo stack. Questions to the user and
 * opened links are read from shared records, which init() clears before each test.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "canvas/tlgraphicpopmoreaction.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "widgets/qzyvaction.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace canvasfixture;

// In-place editing of a name on a shown canvas: the keys that end it, what it commits, and the links
// of rich text.
class TestGraphicsTextItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void keysThatEndAnEdit_data();
    void keysThatEndAnEdit();
    void nameEditCommitsOneUndoableRename();
    void emptiedOrMultiLineNames_data();
    void emptiedOrMultiLineNames();
    void textChangesWaitForTheEditToEnd();
    void smallZoomZoomsToTheObjectFirst_data();
    void smallZoomZoomsToTheObjectFirst();
    void webAddressesBecomeLinks_data();
    void webAddressesBecomeLinks();
    void onlyWebLinksOpenWithoutAsking();
    void clickOnAnAnnotationLinkAsksForAFileLink();
    void annotationEditShowsTheFormattingToolbar();
    void formattingShortcutsWorkWhileEditing_data();
    void formattingShortcutsWorkWhileEditing();
    void annotationTextMenuWhileEditing();
    void nameMeasuresAsItsDocumentWould_data();
    void nameMeasuresAsItsDocumentWould();
    void nameUsesItsDocumentOnlyWhileEdited();
    void namesOfMillionsAreCutBeforeTheyAreMeasured();
};

namespace {

// A transformer on a shown canvas and a name text item on its node.
struct TextItemCanvas
{
    // The node's graphics item is looked up last, once the node is added, the canvas shown and the
    // notifier flushed.
    TextItemCanvas() : canvas(d.main())
    {
        node = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sorter_1"), QPointF(0, 0));
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        owner = canvas.sceneController()->graphicsItemForID(node->id());
    }
    // rich chooses between an annotation and a name. The width of 200 is relied on by tests that
    // elide a name or check its box, so changing it here changes what they must expect.
    TLGraphicsTextItem* makeText(bool rich)
    {
        auto* item = new TLGraphicsTextItem(owner, rich, false);
        item->setSize(QSizeF(200, 16));
        return item;
    }
    // Characters go out with key code 0 and only their text, so they type but match no shortcut.
    // The closing key follows as a key code without text; 0 sends none. type(item, "ByLength",
    // Qt::Key_Escape) makes eight character presses and one Escape.
    void type(TLGraphicsTextItem* item, const QString& text, int key = 0, Qt::KeyboardModifiers mods = {})
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            sendKey(item, &press);
        }
        if (key) {
            QKeyEvent press(QEvent::KeyPress, key, mods);
            sendKey(item, &press);
        }
    }
    // The event goes to the scene, which passes it to its focus item, so the item gets the key the
    // way it does in use. Without setting the focus first the key could end up at another item or
    // at none.
    static void sendKey(TLGraphicsTextItem* item, QKeyEvent* event)
    {
        QGraphicsScene* scene = item->scene();
        scene->setFocusItem(item);
        QApplication::sendEvent(scene, event);
    }
    TLSuperDocOperationStack& stack() const { return d.superDoc->operationStack(); }

    // Must stay declared before canvas: the canvas is built from d.main(), and members are
    // destroyed in reverse order, so the document outlives the canvas that shows it.
    CanvasDoc d;
    TLCanvas canvas;
    // Both pointers are set in the constructor's body, once the document and canvas exist. The
    // struct does not delete what they point to.
    TLTransformerNode* node = nullptr;
    TLGraphicsItem* owner = nullptr;
};

} // namespace

// Qt Test calls this once, ahead of all tests, so the catalogue is loaded by the time a fixture
// adds its Sorter.
void TestGraphicsTextItem::initTestCase()
{
    zyvtest::loadCatalogue();
}

// Qt Test calls this before each test and each data row. Checks such as "one record" count from
// zero, so records left by an earlier test would break them.
void TestGraphicsTextItem::init()
{
    QZYVInteraction::clear();
    QZYVClearOpenedUrls();
}

void TestGraphicsTextItem::keysThatEndAnEdit_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Return in a name") << false << int(Qt::Key_Return) << 0 << true;
    // Qt reports the keypad key as Key_Enter with KeypadModifier set, so an edit that ended only
    // on a key without modifiers would miss it.
    QTest::newRow("keypad Enter in a name") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Return in an annotation: new paragraph") << true << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("Shift+Return in an annotation") << true << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Return in an annotation") << true << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::newRow("Alt+Return in an annotation") << true << int(Qt::Key_Return) << int(Qt::AltModifier) << true;
    QTest::newRow("Escape in a name") << false << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("Escape in an annotation") << true << int(Qt::Key_Escape) << 0 << true;
}

void TestGraphicsTextItem::keysThatEndAnEdit()
{
    QFETCH(bool, rich);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, ends);
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(rich);
    item->startEdit(false, nullptr);
    QVERIFY(item->isEditing());
    // The count from before the key shows that a Return which does not end the edit really reached
    // the document: it must add exactly one paragraph.
    const int blocks = item->document()->blockCount();
    c.type(item, QString(), key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(item->isEditing(), !ends);
    if (!ends)
        QCOMPARE(item->document()->blockCount(), blocks + 1);
}

void TestGraphicsTextItem::nameEditCommitsOneUndoableRename()
{
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(false);
    // Taken once the fixture is complete, so steps left by adding the node are not counted as part
    // of the rename.
    const int before = c.stack().count();
    item->startEdit(false, nullptr);
    // A name edit starts with the whole name selected: typing replaces it.
    QCOMPARE(item->textCursor().selectedText(), QStringLiteral("Sorter_1"));
    c.type(item, QStringLiteral("ByLength"), Qt::Key_Escape); // Escape commits too: there is no cancel
    QCOMPARE(c.node->name(), QStringLiteral("ByLength"));
    // Eight typed characters and the closing key make one step together, so a single undo brings
    // back the whole old name.
    QCOMPARE(c.stack().count(), before + 1);
    c.stack().undo();
    QCOMPARE(c.node->name(), QStringLiteral("Sorter_1"));
}

void TestGraphicsTextItem::emptiedOrMultiLineNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<bool>("step");
    QTest::newRow("emptied: the name stays, nothing to undo") << QString() << QStringLiteral("Sorter_1") << false;
    QTest::newRow("blank: the name stays") << QStringLiteral("   ") << QStringLiteral("Sorter_1") << false;
    // The Windows line break \r\n becomes one space, not two.
    QTest::newRow("pasted line breaks become one line")
        << QStringLiteral("By\nLength\r\nSorter") << QStringLiteral("By Length Sorter") << true;
}

void TestGraphicsTextItem::emptiedOrMultiLineNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    QFETCH(bool, step);
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(false);
    const int before = c.stack().count();
    item->startEdit(false, nullptr);
    // textCursor() returns a copy, so it is handed back after the change. The copy has the whole
    // name selected, as the edit has just begun: inserting replaces the name, and inserting an
    // empty string clears it. The text goes in through the cursor because a Return key would end
    // the edit at the first line break.
    QTextCursor cursor = item->textCursor();
    cursor.insertText(typed);
    item->setTextCursor(cursor);
    c.type(item, QString(), Qt::Key_Return);
    QCOMPARE(c.node->name(), committed);
    // A name that stays as it was must not leave a step that undoes nothing.
    QCOMPARE(c.stack().count(), before + (step ? 1 : 0));
}

void TestGraphicsTextItem::textChangesWaitForTheEditToEnd()
{
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(false);
    item->startEdit(false, nullptr);
    c.type(item, QStringLiteral("Typed"));
    // A new text and a font update arrive in the middle of the edit. Neither may replace what the
    // user has typed, and the Return below must commit "Typed", not the text set here.
    item->setText(QStringLiteral("From the model"));
    item->updateDefaultFont();
    QCOMPARE(item->toPlainText(), QStringLiteral("Typed"));
    c.type(item, QString(), Qt::Key_Return);
    QCOMPARE(c.node->name(), QStringLiteral("Typed"));
}

void TestGraphicsTextItem::smallZoomZoomsToTheObjectFirst_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("45 %") << 45 << true;
    QTest::newRow("49 %") << 49 << true;
    // The limit itself needs no zoom: 49 is still too small, 50 is enough.
    QTest::newRow("50 %") << 50 << false;
}

void TestGraphicsTextItem::smallZoomZoomsToTheObjectFirst()
{
    QFETCH(int, zoom);
    QFETCH(bool, zooms);
    TextItemCanvas c;
    c.canvas.setZoomLevel(zoom);
    // Makes sure the canvas took the level as given. Otherwise the comparison after startEdit()
    // could see a difference that the edit did not cause.
    QCOMPARE(c.canvas.currentZoomLevel(), zoom);
    TLGraphicsTextItem* item = c.makeText(false);
    item->startEdit(false, nullptr);
    // Starting the edit is what changes the zoom. The level it picks is left open, apart from the
    // upper bound of 100 below.
    QCOMPARE(c.canvas.currentZoomLevel() != zoom, zooms);
    if (zooms)
        QVERIFY(c.canvas.currentZoomLevel() <= 100);
    item->endEdit();
}

void TestGraphicsTextItem::webAddressesBecomeLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("plain address") << QStringLiteral("see https://example.org/roads now")
                                   << QStringList{QStringLiteral("https://example.org/roads")};
    QTest::newRow("stops at an opening parenthesis")
        << QStringLiteral("docs at http://example.org/a(b) here") << QStringList{QStringLiteral("http://example.org/a")};
    QTest::newRow("two addresses, the last ending the text") << QStringLiteral("ftp://host/x and mailto://someone")
                                   << QStringList{QStringLiteral("ftp://host/x"), QStringLiteral("mailto://someone")};
    // Without letters in front of "://" there is no address, even though a host name follows.
    QTest::newRow("no scheme before ://") << QStringLiteral("odd ://example.org text") << QStringList{};
}

void TestGraphicsTextItem::webAddressesBecomeLinks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(true);
    item->setText(text);
    QStringList found;
    // Text of one format is one fragment, so each link should turn up once, in reading order. A
    // link split into differently formatted pieces would be listed twice and fail the comparison.
    for (QTextBlock block = item->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                found << it.fragment().charFormat().anchorHref();
    QCOMPARE(found, links);
}

void TestGraphicsTextItem::onlyWebLinksOpenWithoutAsking()
{
    // Web and mail links open at once.
    QVERIFY(TLGraphicsTextItem::openLink(QUrl(QStringLiteral("https://example.org"))));
    // No record means that no question was put to the user.
    QVERIFY(QZYVInteraction::records().isEmpty());
    // A file link asks first, and stays shut when the answer is no.
    QZYVInteraction::pushAnswer(QStringLiteral("opens a file"), QStringLiteral("No"));
    // The answer has to be queued before the call, because openLink() asks and returns the outcome
    // in one go.
    QVERIFY(!TLGraphicsTextItem::openLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::records().first().scripted);
    QVERIFY(QZYVInteraction::records().first().text.contains(QStringLiteral("/etc/passwd")));
    // Other schemes could start any handler: the user is asked first, seeing the whole link.
    QZYVInteraction::pushAnswer(QStringLiteral("another program"), QStringLiteral("No"));
    QVERIFY(!TLGraphicsTextItem::openLink(QUrl(QStringLiteral("javascript:alert(1)"))));
    QZYVInteraction::pushAnswer(QStringLiteral("another program"), QStringLiteral("Yes"));
    QVERIFY(TLGraphicsTextItem::openLink(QUrl(QStringLiteral("smb://host/share"))));
    QCOMPARE(QZYVInteraction::records().size(), 3);
    // Records are in the order of the questions: 0 is the file link, 1 the javascript link, 2 the
    // smb link.
    QVERIFY(QZYVInteraction::records().at(1).text.contains(QStringLiteral("javascript:alert(1)")));
    QVERIFY(QZYVInteraction::records().at(2).text.contains(QStringLiteral("smb://host/share")));
    // A link that leads nowhere is not even asked about.
    QVERIFY(!TLGraphicsTextItem::openLink(QUrl(QStringLiteral("mailto"))));
    QVERIFY(!TLGraphicsTextItem::openLink(QUrl()));
    // Still three: neither the address without a target nor the empty one has added a question.
    QCOMPARE(QZYVInteraction::records().size(), 3);
    QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});
}


// A click on a link of an annotation goes through the link policy: a file link asks before it opens.
void TestGraphicsTextItem::clickOnAnAnnotationLinkAsksForAFileLink()
{
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(true);
    item->setText(QStringLiteral("<a href=\"file:///tmp/notes.txt\">notes</a>"));
    QZYVInteraction::pushAnswer(QStringLiteral("opens a file"), QStringLiteral("No"));
    // The signal is emitted by hand in place of a mouse click, so this covers what the item does
    // on linkActivated, not the hit test on the link's text.
    Q_EMIT item->linkActivated(QStringLiteral("file:///tmp/notes.txt"));
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::records().first().text.contains(QStringLiteral("/tmp/notes.txt")));
    QVERIFY(QZYVOpenedUrls().isEmpty());
    // No answer is queued for the web address, as it has to open without a question.
    Q_EMIT item->linkActivated(QStringLiteral("https://example.org/a"));
    QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
}

// An annotation edit floats the formatting toolbar above its owner: Bold, the two font sizes, the two
// groups (one open at a time), Insert Link and the annotation entries, word wrap and properties (the
// text here belongs to a transformer: its properties, no background colour); it goes when the edit ends.
// A name edit has none.
void TestGraphicsTextItem::annotationEditShowsTheFormattingToolbar()
{
    TextItemCanvas c;
    TLGraphicsTextItem* name = c.makeText(false);
    name->startEdit(false, nullptr);
    QVERIFY(!name->toolbar());
    name->endEdit();

    TLGraphicsTextItem* item = c.makeText(true);
    item->startEdit(false, nullptr);
    TLGraphicsToolbarProxy* toolbar = item->toolbar();
    QVERIFY(toolbar);
    QCOMPARE(toolbar->scene(), item->scene());
    QVERIFY(toolbar->isVisible());
    QStringList texts;
    QList<TLGraphicPopMoreAction*> groups;
    for (QAction* a : toolbar->actions()) {
        // Separators are written as "|", so one comparison checks the entries, their order and
        // where the toolbar is divided.
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
        if (auto* g = qobject_cast<TLGraphicPopMoreAction*>(a))
            groups << g;
    }
    QCOMPARE(texts, (QStringList{"Bold", "Increase Font Size", "Decrease Font Size", "|",
                                 "More Text Formatting Options", "Table Formatting Options", "|", "Insert Link", "|",
                                 "Word Wrap", "&Properties..."}));
    // The groups are used by index from here on, in toolbar order: 0 holds the text formats, 1 the
    // table formats.
    QCOMPARE(groups.size(), 2);
    QStringList more;
    for (QAction* a : groups[0]->actions())
        more << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(more, (QStringList{"Italic", "Underline", "|", "Choose Font...", "Set Text Color...", "|", "Bullets",
                                "Numbered", "Lettered"}));
    // The two rows: opening one closes the other, pressing it again closes it.
    groups[0]->trigger();
    QVERIFY(groups[0]->popup() && groups[0]->popup()->isVisible());
    // Only the second group is triggered, yet the first must lose both its checked state and its
    // popup.
    groups[1]->trigger();
    QVERIFY(!groups[0]->isChecked());
    QVERIFY(!groups[0]->popup()->isVisible());
    QVERIFY(groups[1]->popup()->isVisible());
    groups[1]->trigger();
    QVERIFY(!groups[1]->isChecked());
    QVERIFY(!groups[1]->popup()->isVisible());
    // The grouped actions take part in shortcuts; the groups themselves do not.
    const QList<QZYVAction*> live = item->formattingActions();
    QVERIFY(std::any_of(live.cbegin(), live.cend(), [](QZYVAction* a) { return a->text() == QLatin1String("Italic"); }));
    QVERIFY(std::none_of(live.cbegin(), live.cend(), [](QZYVAction* a) { return qobject_cast<TLGraphicPopMoreAction*>(a); }));

    // The toolbar has to leave the scene as soon as the edit ends, but is deleted later:
    // toolbar->scene() is still read right after the key. QTRY_VERIFY then lets events run until
    // the QPointer turns null.
    QPointer<TLGraphicsToolbarProxy> gone(toolbar);
    c.type(item, QString(), Qt::Key_Escape);
    QVERIFY(!item->toolbar());
    QVERIFY(!toolbar->scene());
    QTRY_VERIFY(gone.isNull());
    // Only the item's own three actions are left once the toolbar is gone.
    item->updateActionStates();
    QCOMPARE(item->formattingActions().size(), 3);
}

void TestGraphicsTextItem::formattingShortcutsWorkWhileEditing_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QKeySequence>("keys");
    // Also picks the checks: "bold" and "italic" look at the format of the unchanged text, the
    // other three at the text pasted from the clipboard.
    QTest::addColumn<QString>("expected");
    QTest::newRow("Ctrl+B makes the selection bold") << true << QKeySequence(QKeySequence::Bold) << "bold";
    QTest::newRow("Ctrl+I makes it italic") << true << QKeySequence(QKeySequence::Italic) << "italic";
    QTest::newRow("Ctrl+Shift+V pastes plain text") << true << QKeySequence(QStringLiteral("Ctrl+Shift+V"))
                                                    << "plain";
    QTest::newRow("Ctrl+V pastes formatted text") << true << QKeySequence(QKeySequence::Paste) << "html";
    QTest::newRow("Ctrl+V in a name pastes its text") << false << QKeySequence(QKeySequence::Paste) << "name";
}

void TestGraphicsTextItem::formattingShortcutsWorkWhileEditing()
{
    QFETCH(bool, rich);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    auto* data = new QMimeData;
    // Both forms hold the same letters, so the text alone cannot tell which one was pasted. Only
    // the bold of the first four letters does: it is there after a formatted paste and absent
    // after a plain one. The clipboard takes over the data, so it is not deleted here.
    data->setHtml(QStringLiteral("<b>Bold</b>Clip"));
    data->setText(QStringLiteral("BoldClip"));
    QGuiApplication::clipboard()->setMimeData(data);
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(rich);
    // With true the annotation starts with all its text selected: a format applies to the whole of
    // it, and a paste replaces "Sorter_1" instead of adding to it.
    item->startEdit(true, nullptr);
    const QKeyCombination combo = keys[0];
    QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
    TextItemCanvas::sendKey(item, &press);
    QVERIFY(item->isEditing());
    QTextCursor all(item->document());
    if (expected == QLatin1String("bold") || expected == QLatin1String("italic")) {
        // Without a selection, charFormat() gives the format of the character before the cursor.
        // Position 2 therefore asks about the second letter, the "o" of "Sorter_1" or of
        // "BoldClip".
        all.setPosition(2);
        const QFont font = all.charFormat().font();
        QCOMPARE(font.bold(), expected == QLatin1String("bold"));
        QCOMPARE(font.italic(), expected == QLatin1String("italic"));
        QCOMPARE(item->document()->toPlainText(), QStringLiteral("Sorter_1")); // an edit shows the full name
        return;
    }
    QCOMPARE(item->document()->toPlainText(), QStringLiteral("BoldClip"));
    all.setPosition(2);
    if (rich)
        QCOMPARE(all.charFormat().font().bold(), expected == QLatin1String("html"));
    if (!rich) {
        // For a name the paste must also survive the commit and reach the node.
        c.type(item, QString(), Qt::Key_Return);
        QCOMPARE(c.node->name(), QStringLiteral("BoldClip"));
    }
}

// The text menu of an edited annotation: the item's own paste entries instead of the standard one, no
// standard Select All, the annotation's word wrap and background colour, the formatting entries, and the
// table entries that fit where the cursor is.
void TestGraphicsTextItem::annotationTextMenuWhileEditing()
{
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(true);
    item->setText(QStringLiteral("Note"));
    QStringList entries;
    QStringList subMenus;
    // The hook gets the finished menu and returns the action to carry out as if the user had
    // picked it, so no menu waits for a click. It notes the entries afresh each time and picks
    // Bold.
    TLGraphicsTextItem::setMenuHookForTests([&](QMenu& menu) -> QAction* {
        entries.clear();
        subMenus.clear();
        QAction* choice = nullptr;
        for (QAction* a : menu.actions()) {
            // The object name is kept with the text because two entries can read the same:
            // "select-all" is the standard Select All, "select all" the item's own.
            entries << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char('=') + a->text());
            if (a->menu())
                subMenus << a->text();
            if (a->text() == QLatin1String("Bold"))
                choice = a;
        }
        return choice;
    });
    // Not editing: the event is left to the annotation's own menu.
    QGraphicsSceneContextMenuEvent idle(QEvent::GraphicsSceneContextMenu);
    idle.setScenePos(item->mapToScene(QPointF(5, 5)));
    // Set to accepted first, so that finding it not accepted afterwards proves the item turned it
    // down.
    idle.setAccepted(true);
    item->scene()->sendEvent(item, &idle);
    QVERIFY(!idle.isAccepted());
    QVERIFY(entries.isEmpty());

    item->startEdit(true, nullptr);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(item->mapToScene(QPointF(5, 5)));
    item->scene()->sendEvent(item, &event);
    // The hook is shared by all text items and refers to local variables of this test, so it is
    // taken out once the menu has been handled.
    TLGraphicsTextItem::setMenuHookForTests({});
    QVERIFY(!entries.isEmpty());
    QVERIFY(!entries.contains(QStringLiteral("select-all=Select All")));
    QVERIFY(entries.contains(QStringLiteral("edit-paste=&Paste")));
    QVERIFY(entries.contains(QStringLiteral("edit-paste-plain=Paste &Without Formatting")));
    // The filter matches part of an entry, so it finds both edit-paste and edit-paste-plain. One
    // more paste entry under such a name would make three.
    QCOMPARE(entries.filter(QStringLiteral("edit-paste")).size(), 2);
    QVERIFY(entries.contains(QStringLiteral("select all=Select All")));
    QVERIFY(entries.contains(QStringLiteral("clearformat=Clear Formatting")));
    // The annotation's own entries follow the clearing of formats.
    const qsizetype clear = entries.indexOf(QStringLiteral("clearformat=Clear Formatting"));
    QCOMPARE(entries.mid(clear + 1, 4), (QStringList{"|", "Word Wrap=Word Wrap", "EditProperties=&Properties...", "|"}));
    QVERIFY(entries.contains(QStringLiteral("insertlist=Insert Table")));
    QCOMPARE(subMenus, QStringList{QStringLiteral("Insert List")});
    // Bold was chosen: the whole selected text is bold now.
    QTextCursor at(item->document());
    at.setPosition(2);
    QVERIFY(at.charFormat().font().bold());
}

void TestGraphicsTextItem::nameMeasuresAsItsDocumentWould_data()
{
    // Used both as the item's height and as the font size expected from it.
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("name");
    QTest::newRow("fits") << 12 << 200.0 << QStringLiteral("Sorter_1");
    QTest::newRow("elided") << 12 << 60.0 << QStringLiteral("AttributeManager_with_a_long_name");
    // A text document has a margin of 4 on each side by default, so a width of 5 leaves no room
    // for text at all.
    QTest::newRow("narrower than its margins") << 12 << 5.0 << QStringLiteral("Sorter_1");
    QTest::newRow("large font") << 23 << 150.0 << QStringLiteral("Ünïcode ß");
    QTest::newRow("empty") << 9 << 80.0 << QString();
}

// A name outside editing is drawn without a text document: its box, what it shows and where the layout puts it
// must be what a document holding the same text would give.
void TestGraphicsTextItem::nameMeasuresAsItsDocumentWould()
{
    QFETCH(int, pixels);
    QFETCH(double, width);
    QFETCH(QString, name);
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(false);
    // The font follows from the height: an item 12 high must end up with a 12 pixel font, which is
    // checked before the two boxes are compared.
    item->setSize(QSizeF(width, pixels));
    item->setText(name);

    // Built the way the item should behave: no wrapping, the item's own font and width, and the
    // name already elided. The name is cut to the full width, with the document's margins not
    // taken off.
    QGraphicsTextItem reference;
    QFont font = item->font();
    QCOMPARE(font.pixelSize(), pixels);
    QTextOption option = reference.document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    reference.document()->setDefaultTextOption(option);
    reference.setFont(font);
    reference.setTextWidth(width);
    reference.setPlainText(QFontMetricsF(font).elidedText(name, item->elideMode(), width));

    QCOMPARE(item->toPlainText(), reference.toPlainText());
    // Heights must be equal, while widths may differ by less than 1.5.
    QCOMPARE(item->boundingRect().height(), reference.boundingRect().height());
    // The document rounds its width to its own fixed-point grid (1/64 px).
    QVERIFY2(qAbs(item->boundingRect().width() - reference.boundingRect().width()) < 1.5,
             qPrintable(QStringLiteral("%1 against %2").arg(item->boundingRect().width()).arg(
                 reference.boundingRect().width())));
    // Checked last, so that neither showing nor measuring the name may have filled the document.
    QVERIFY(item->document()->isEmpty());
}

// Editing hands the shown name to the document with the item's font and width; the end of the edit commits
// the typed name and empties the document again, the box following each step.
void TestGraphicsTextItem::nameUsesItsDocumentOnlyWhileEdited()
{
    TextItemCanvas c;
    TLGraphicsTextItem* item = c.makeText(false);
    item->setText(QStringLiteral("Sorter_1"));
    // The box of the idle item is the yardstick: its height must stay the same during the edit and
    // after it, or the name would jump on the canvas.
    const QRectF before = item->boundingRect();
    QVERIFY(item->document()->isEmpty());

    item->startEdit(true, nullptr);
    // The document is empty outside an edit, so startEdit() has to fill it before the first key
    // arrives.
    QCOMPARE(item->document()->toPlainText(), QStringLiteral("Sorter_1"));
    QCOMPARE(item->document()->defaultFont(), item->font());
    QCOMPARE(item->boundingRect().height(), before.height());
    c.type(item, QStringLiteral("Renamed"), Qt::Key_Return);

    QVERIFY(!item->isEditing());
    QCOMPARE(c.node->name(), QStringLiteral("Renamed"));
    QCOMPARE(item->toPlainText(), QStringLiteral("Renamed"));
    QVERIFY(item->document()->isEmpty());
    // Once the edit is over the text can no longer be selected or changed with mouse or keys.
    QCOMPARE(item->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(item->boundingRect().height(), before.height());
    QVERIFY(item->boundingRect().width() >= 200);
}

// A name of a million characters (a legacy file's 50 MB name took minutes to shape) is cut to what a
// canvas can show before it is measured: with a width it elides as its first characters would, without
// one it ends in an ellipsis after kMaxShownChars characters.
void TestGraphicsTextItem::namesOfMillionsAreCutBeforeTheyAreMeasured()
{
    TextItemCanvas c;
    // 6 + 1000000 + 4 characters, 1000010 in all.
    const QString name = QStringLiteral("Roads_") + QString(1000000, QLatin1Char('n')) + QStringLiteral("_end");
    TLGraphicsTextItem* item = c.makeText(false);
    item->setText(name);
    // The same result as cutting first and eliding after, at the width of 200 that makeText()
    // sets.
    QCOMPARE(item->toPlainText(),
             QFontMetricsF(item->font()).elidedText(name.left(TLGraphicsTextItem::kMaxShownChars), item->elideMode(), 200));

    TLGraphicsTextItem* unbounded = c.makeText(false);
    // A width of -1 stands for no limit, so only the cut by length applies.
    unbounded->setSize(QSizeF(-1, 16));
    unbounded->setText(name);
    // The ellipsis counts towards the limit: kMaxShownChars - 1 characters of the name, then
    // U+2026.
    QCOMPARE(unbounded->toPlainText().size(), qsizetype(TLGraphicsTextItem::kMaxShownChars));
    QVERIFY(unbounded->toPlainText().startsWith(QStringLiteral("Roads_nnn")));
    QVERIFY(unbounded->toPlainText().endsWith(QChar(0x2026)));
    // A loose bound, 40 for each shown character at a height of 16. It fails if the box is
    // measured from the full name.
    QVERIFY(unbounded->boundingRect().width() < TLGraphicsTextItem::kMaxShownChars * 40.0);
    // Only what is shown gets cut; text() still gives the whole name.
    QCOMPARE(unbounded->text(), name);
}

ZYV_TEST_MAIN(TestGraphicsTextItem)
#include "tst_graphicstextitem.moc"
