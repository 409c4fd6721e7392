/*
 * Drives the text formatting actions one by one against a TLGraphicsTextItem that sits alone in a
 * scene. A test fills the item's document, sets the item's cursor with place(), builds an action
 * on the item and triggers it, then reads the outcome through a second cursor, usually called
 * probe, on the same document. Actions that open a dialog need their answer pushed to
 * QZYVInteraction before trigger(), because the dialog is opened and answered inside that call.
 * That queue is static and shared by the tests, so init() clears it before each one.
 */
#include "zyvtest.h"

#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphictextboldaction.h"
#include "canvas/tlgraphictextchoosecoloraction.h"
#include "canvas/tlgraphictextchoosefontaction.h"
#include "canvas/tlgraphictextclearformataction.h"
#include "canvas/tlgraphictextfontsizechangeaction.h"
#include "canvas/tlgraphictextinsertlinkaction.h"
#include "canvas/tlgraphictextinsertlistaction.h"
#include "canvas/tlgraphictextinserttableaction.h"
#include "canvas/tlgraphictexttableeditinsertaction.h"
#include "canvas/tlgraphictexttableeditremoveaction.h"
#include "widgets/qzyvhrefdialog.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvtableinsertdlg.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGraphicsScene>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// An annotation text on its own in a scene, being edited.
struct TextActionsItem
{
    TextActionsItem()
    {
        // addItem() hands ownership to the scene, so the struct has no delete of its own; the item
        // dies with the scene member.
        item = new TLGraphicsTextItem(nullptr, true, false);
        scene.addItem(item);
        item->setTextInteractionFlags(Qt::TextEditorInteraction);
    }
    // Puts the cursor at `position` (selecting up to `anchorEnd` when given).
    void place(int position, int selectTo = -1)
    {
        // Builds a cursor of its own and hands it back at the end: QTextCursor is a value, so
        // moving a copy from textCursor() would leave the item's cursor where it was.
        QTextCursor cursor(item->document());
        cursor.setPosition(position);
        // -1 stands for no selection, since 0 is a valid end. place(0, 3) on "abc" leaves the
        // anchor at 0 and the position at 3, which selects the whole text.
        if (selectTo >= 0)
            cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
        item->setTextCursor(cursor);
    }
    // Walks the blocks from the start and returns the first table a block lies in, or null when
    // the document has none. It does not depend on where the item's cursor is.
    QTextTable* table() const
    {
        for (QTextBlock b = item->document()->begin(); b.isValid(); b = b.next())
            if (QTextTable* t = QTextCursor(b).currentTable())
                return t;
        return nullptr;
    }

    QGraphicsScene scene;
    // Owned by the scene above once the constructor has added it.
    TLGraphicsTextItem* item;
};

} // namespace

// The annotation text's formatting commands, each on the text cursor of its item.
class TestGraphicTextActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so an answer left in the
    // queue by one test cannot reach the next.
    void init() { QZYVInteraction::clear(); }

    // The expected sizes are whole numbers: 10.5 goes to 11 or to 9, that is its whole part 10
    // plus or minus one, not 11.5 or 9.5. At the ends the size stays: 1 down would reach 0 and
    // 499.5 up would reach 500, while 498 up still gives 499.
    void fontSizeSteps_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<double>("after");
        QTest::newRow("10.5 up") << 10.5 << true << 11.0;
        QTest::newRow("10.5 down") << 10.5 << false << 9.0;
        QTest::newRow("1 down: stays") << 1.0 << false << 1.0;
        QTest::newRow("499.5 up: stays") << 499.5 << true << 499.5;
        QTest::newRow("498 up") << 498.0 << true << 499.0;
    }

    void fontSizeSteps()
    {
        QFETCH(double, size);
        QFETCH(bool, increase);
        QFETCH(double, after);
        TextActionsItem t;
        // The document's default font gets the start size too, so the default and the explicit
        // character format agree before the step.
        QFont font = t.item->document()->defaultFont();
        font.setPointSizeF(size);
        t.item->document()->setDefaultFont(font);
        t.item->setPlainText(QStringLiteral("abc"));
        t.place(0, 3);
        // This copy carries the item's selection, and merging through it edits the shared document
        // while the item's own cursor keeps its selection for the action.
        QTextCursor all = t.item->textCursor();
        QTextCharFormat format;
        format.setFontPointSize(size);
        all.mergeCharFormat(format);
        TLGraphicTextFontSizeChangeAction(t.item, increase, nullptr).trigger();
        QTextCursor probe(t.item->document());
        // charFormat() describes the character before the position, so 2 reads the "b" in the
        // middle of the formatted text.
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().font().pointSizeF(), after);
    }

    // A font set in pixels reports a point size of -1, so there is no point size to step from. The
    // increase has to leave the 14 pixels as they are.
    void pixelSizedFontIsLeftAlone()
    {
        TextActionsItem t;
        t.item->setPlainText(QStringLiteral("abc"));
        t.place(0, 3);
        QTextCharFormat format;
        QFont pixels;
        pixels.setPixelSize(14);
        // FontPropertiesAll writes the whole font into the format, the pixel size included, so the
        // merge below carries it onto the selected text.
        format.setFont(pixels, QTextCharFormat::FontPropertiesAll);
        QTextCursor cursor = t.item->textCursor();
        cursor.mergeCharFormat(format);
        TLGraphicTextFontSizeChangeAction(t.item, true, nullptr).trigger();
        QTextCursor probe(t.item->document());
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().font().pixelSize(), 14);
    }

    // Bold on a selection formats it; without one, what is typed next is bold.
    void boldOnSelectionOrTyping()
    {
        TextActionsItem t;
        t.item->setPlainText(QStringLiteral("abc"));
        t.place(0, 1);
        TLGraphicTextBoldAction bold(t.item, nullptr);
        QVERIFY(!bold.isChecked());
        bold.trigger();
        QTextCursor probe(t.item->document());
        // Position 1 reads "a", the selected character, and position 3 reads "c", which lay
        // outside the selection and has to stay plain.
        probe.setPosition(1);
        QVERIFY(probe.charFormat().font().bold());
        probe.setPosition(3);
        QVERIFY(!probe.charFormat().font().bold());
        bold.updateState();
        t.place(3);
        // With the cursor behind the plain "c" the action has to be unchecked again. trigger()
        // flips a checkable action, so this state is what makes the next trigger turn bold on and
        // not off.
        bold.updateState();
        QVERIFY(!bold.isChecked());
        bold.trigger();
        // With nothing selected, bold is held by the item's cursor and not by any text yet. The
        // copy from textCursor() brings that format along; a new cursor on the document would take
        // the plain format of "c" and the "d" would not be bold.
        QTextCursor typing = t.item->textCursor();
        typing.insertText(QStringLiteral("d"));
        probe.setPosition(4);
        QVERIFY(probe.charFormat().font().bold());
    }

    // Runs the same action twice: first with a bare cursor inside "red", where it has to be
    // disabled and the bold has to survive a trigger, then with all three letters selected, where
    // it has to remove the formatting. updateState() is called after each cursor move so that the
    // enabled state matches the new cursor.
    void clearFormattingNeedsASelection()
    {
        TextActionsItem t;
        t.item->setHtml(QStringLiteral("<span style=\"color:#ff0000\"><b>red</b></span>"));
        TLGraphicTextClearFormatAction clear(t.item, nullptr);
        t.place(1);
        clear.updateState();
        QVERIFY(!clear.isEnabled());
        clear.trigger();
        QTextCursor probe(t.item->document());
        probe.setPosition(2);
        QVERIFY(probe.charFormat().font().bold());
        t.place(0, 3);
        clear.updateState();
        QVERIFY(clear.isEnabled());
        clear.trigger();
        probe.setPosition(2);
        QVERIFY(!probe.charFormat().font().bold());
        // Asks for the property and not for a colour: foreground() returns a default brush when
        // none is set, so a colour comparison could not tell a cleared colour from one that was
        // set.
        QVERIFY(!probe.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    }

    void listsTakeTheStyle()
    {
        TextActionsItem t;
        t.item->setPlainText(QStringLiteral("one"));
        t.place(1);
        // The action is a temporary that lives to the end of this statement, which is long enough
        // because trigger() runs its slots before it returns.
        TLGraphicTextInsertListAction(t.item, QTextListFormat::ListDisc, nullptr).trigger();
        QTextList* list = t.item->textCursor().currentList();
        QVERIFY(list);
        QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
        TLGraphicTextInsertListAction(t.item, QTextListFormat::ListLowerAlpha, nullptr).trigger();
        // The same list pointer is expected: a second style on a line already in a list restyles
        // that list and does not start another one.
        QCOMPARE(t.item->textCursor().currentList(), list);
        QCOMPARE(list->format().style(), QTextListFormat::ListLowerAlpha);
        // A square list gets an action that is hidden and has no text, checked here without
        // triggering it.
        TLGraphicTextInsertListAction other(t.item, QTextListFormat::ListSquare, nullptr);
        QVERIFY(!other.isVisible());
        QVERIFY(other.text().isEmpty());
    }

    // Tables: the size asked for, a row or column after the cursor's cell, the selected rows or columns
    // removed.
    void tablesGrowAndShrink()
    {
        TextActionsItem t;
        t.item->setPlainText(QString());
        TLGraphicTextInsertTableAction insert(t.item, nullptr);
        QVERIFY(insert.isEnabled());
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Insert Table");
        answer.answer = QStringLiteral("Ok");
        // The handler gets the open dialog as a plain QDialog. The cast relies on the title in
        // match belonging to QZYVTableInsertDlg, so the two must change together.
        answer.handler = [](QDialog& dialog) {
            auto& d = static_cast<QZYVTableInsertDlg&>(dialog);
            d.setRows(3);
            d.setCols(3);
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        insert.trigger();
        QTextTable* table = t.table();
        QVERIFY(table);
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->columns(), 3);
        // After the insertion the item's cursor is expected inside the new table, in its first
        // row.
        QCOMPARE(table->cellAt(t.item->textCursor()).row(), 0);
        insert.updateState();
        QVERIFY(!insert.isEnabled()); // not inside a table

        // Insert Column in the last column appends one at the end.
        t.item->setTextCursor(table->cellAt(0, 2).firstCursorPosition());
        // The flag chooses what is inserted: false adds a column, true a row. From cell (0, 2) the
        // table goes from 3 by 3 to 4 columns and then to 4 rows.
        TLGraphicTextTableEditInsertAction(t.item, false, nullptr).trigger();
        QCOMPARE(table->columns(), 4);
        TLGraphicTextTableEditInsertAction(t.item, true, nullptr).trigger();
        QCOMPARE(table->rows(), 4);

        // A selection over rows 1 and 2 removes both rows, or both columns it spans.
        QTextCursor range = table->cellAt(1, 0).firstCursorPosition();
        // The selection runs from cell (1, 0) to cell (2, 1), so it touches rows 1 and 2; with
        // true the remove action takes those and leaves 2 of the 4 rows.
        range.setPosition(table->cellAt(2, 1).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        t.item->setTextCursor(range);
        TLGraphicTextTableEditRemoveAction(t.item, true, nullptr).trigger();
        QCOMPARE(table->rows(), 2);
        range = table->cellAt(0, 1).firstCursorPosition();
        // Built again from the smaller table, as the old range pointed into removed rows. Cells
        // (0, 1) to (1, 2) span columns 1 and 2, so 2 of the 4 columns remain.
        range.setPosition(table->cellAt(1, 2).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        t.item->setTextCursor(range);
        TLGraphicTextTableEditRemoveAction(t.item, false, nullptr).trigger();
        QCOMPARE(table->columns(), 2);

        // Outside a table the row and column commands are off.
        TLGraphicTextTableEditRemoveAction remove(t.item, true, nullptr);
        // characterCount() includes the closing paragraph separator, so one less is the last valid
        // cursor position. It lies in the paragraph that follows the table.
        t.place(t.item->document()->characterCount() - 1);
        remove.updateState();
        QVERIFY(!remove.isEnabled());
    }

    // typedHref is what the handler enters, with empty meaning that it leaves the field alone;
    // shownHref is what the dialog has to hold when it opens.
    void insertLink_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typedHref");
        QTest::addColumn<QString>("shownHref");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("selected web address fills both") << "https://example.org" << "" << "https://example.org" << true;
        QTest::newRow("plain selection fills the text only") << "roads" << "http://r.example.org" << "" << true;
        QTest::newRow("empty address inserts nothing") << "roads" << "" << "" << false;
    }

    void insertLink()
    {
        QFETCH(QString, selected);
        QFETCH(QString, typedHref);
        QFETCH(QString, shownHref);
        QFETCH(bool, inserted);
        TextActionsItem t;
        t.item->setPlainText(selected);
        t.place(0, int(selected.size()));
        QString seenHref, seenText;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Insert Link");
        answer.answer = QStringLiteral("Ok");
        // Captures by reference, which works because the handler runs during trigger() below while
        // these locals exist. It reads both fields before it changes the address, so the values
        // seen are the ones the action filled in.
        answer.handler = [&](QDialog& dialog) {
            auto& d = static_cast<QZYVHRefDialog&>(dialog);
            seenHref = d.href();
            seenText = d.displayString();
            if (!typedHref.isEmpty())
                d.sethref(typedHref);
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        TLGraphicTextInsertLinkAction(t.item, nullptr).trigger();
        QCOMPARE(seenText, selected);
        QCOMPARE(seenHref, shownHref);
        QTextCursor probe(t.item->document());
        probe.setPosition(1);
        QCOMPARE(probe.charFormat().isAnchor(), inserted);
        if (inserted) {
            QCOMPARE(probe.charFormat().anchorHref(), typedHref.isEmpty() ? shownHref : typedHref);
            // The link is followed by a space that was not in the selection: "roads" becomes
            // "roads ". When nothing is inserted the text has to stay without it.
            QCOMPARE(t.item->document()->toPlainText(), selected + QLatin1Char(' '));
        } else {
            QCOMPARE(t.item->document()->toPlainText(), selected);
        }
    }

    // Cancelled font and colour dialogs leave the text as it was; accepted ones apply their choice.
    void fontAndColourDialogs()
    {
        TextActionsItem t;
        t.item->setPlainText(QStringLiteral("abc"));
        t.place(0, 3);
        QZYVInteraction::pushAnswer(QStringLiteral("Choose a font"), QStringLiteral("reject"));
        TLGraphicTextChooseFontAction(t.item, nullptr).trigger();
        QZYVInteraction::pushAnswer(QStringLiteral("Set Text Color"), QStringLiteral("reject"));
        TLGraphicTextChooseColorAction(t.item, nullptr).trigger();
        QTextCursor probe(t.item->document());
        probe.setPosition(2);
        QVERIFY(!probe.charFormat().font().italic());
        // Taken after both cancelled dialogs and compared with the green at the end, so the final
        // colour check cannot pass just because the text was green from the start.
        const QColor before = probe.charFormat().foreground().color();

        QZYVScriptedAnswer font;
        font.match = QStringLiteral("Choose a font");
        font.answer = QStringLiteral("accept");
        font.handler = [](QDialog& dialog) {
            // Starts from the font the dialog already shows, so italic is the one property the
            // handler alters.
            QFont f = static_cast<QFontDialog&>(dialog).currentFont();
            f.setItalic(true);
            static_cast<QFontDialog&>(dialog).setCurrentFont(f);
            return QString();
        };
        QZYVInteraction::pushAnswer(font);
        TLGraphicTextChooseFontAction(t.item, nullptr).trigger();
        QZYVScriptedAnswer colour;
        colour.match = QStringLiteral("Set Text Color");
        colour.answer = QStringLiteral("accept");
        colour.handler = [](QDialog& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 128, 0));
            return QString();
        };
        QZYVInteraction::pushAnswer(colour);
        TLGraphicTextChooseColorAction(t.item, nullptr).trigger();
        probe.setPosition(2);
        QVERIFY(probe.charFormat().font().italic());
        QCOMPARE(probe.charFormat().foreground().color(), QColor(0, 128, 0));
        QVERIFY(before != QColor(0, 128, 0));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }
};

ZYV_TEST_MAIN(TestGraphicTextActions)
#include "tst_graphictextactions.moc"
