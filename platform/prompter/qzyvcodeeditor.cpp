/*
 * Extends a plain-text editor with two side areas: line numbers on the left and an optional list
 * on the right. updateMargin() reserves their space as viewport margins, and resizeEvent() places
 * the two widgets inside that space, so both must use the same width functions. The margin is
 * recomputed whenever the line count or the visibility of either area changes. Edits made by
 * formatJSON() and insertAtCursor() go through a text cursor, which keeps them undoable.
 */
#include "prompter/qzyvcodeeditor.h"

#include "prompter/qzyvlistviewaccordionitem.h"

#include <QFontDatabase>
#include <QJsonDocument>
#include <QMenu>
#include <QRegularExpression>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

// The margin beside the text, painted by its editor.
class QZYVCodeEditorLineNumbers : public QWidget
{
public:
    // The painting is left to the editor because the block geometry it needs comes from protected
    // members of QPlainTextEdit.
    explicit QZYVCodeEditorLineNumbers(QZYVCodeEditor* editor) : QWidget(editor), editor_(editor) { }
    QSize sizeHint() const override { return QSize(editor_->lineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintLineNumbers(event); }

private:
    QZYVCodeEditor* editor_;
};

QZYVCodeEditor::QZYVCodeEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("CodeEditor"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The tab width is measured in the current font, so this must come after setFont().
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    lineNumbers_ = new QZYVCodeEditorLineNumbers(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    // A non-zero dy means that the text was scrolled by that many pixels, and the numbers move
    // along with it. Otherwise only the strip beside the changed area is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            lineNumbers_->scroll(0, dy);
        else
            lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
    });
    updateMargin();
}

QZYVCodeEditor::QZYVCodeEditor(int contentType, QWidget* parent) : QZYVCodeEditor(parent)
{
    contentType_ = contentType;
}

QString QZYVCodeEditor::text() const
{
    const QString text = toPlainText();
    if (!trimWhitespace_)
        return text;
    // Trimming works on a copy: the document keeps its trailing blanks, and toPlainText() still
    // returns them.
    QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression trailing(QStringLiteral("[ \\t]+$"));
    for (QString& line : lines)
        line.remove(trailing);
    return lines.join(QLatin1Char('\n'));
}

void QZYVCodeEditor::setTextLines(const QList<QString>& lines)
{
    setText(lines.join(QLatin1Char('\n')));
}

QList<QString> QZYVCodeEditor::textLines() const
{
    const QString all = text();
    // Splitting an empty string would give one empty line, so that case is answered separately. A
    // text ending in a line feed, such as "a" and a line feed, gives two lines, the second empty.
    return all.isEmpty() ? QList<QString>() : all.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

void QZYVCodeEditor::replaceText(const QString& text, bool undoable)
{
    // Setting the plain text resets the undo history. The cursor route below keeps it, and the
    // edit block joins removal and insertion so that one undo restores the old text.
    if (!undoable) {
        setText(text);
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void QZYVCodeEditor::setLineNumbersVisible(bool visible, bool)
{
    lineNumbersShown_ = visible;
    lineNumbers_->setVisible(visible);
    // Hiding the widget alone would leave an empty strip; the margin has to be recomputed to give
    // the width back to the text.
    updateMargin();
}

void QZYVCodeEditor::populateMenu(QMenu* menu, bool withSeparator)
{
    if (withSeparator)
        menu->addSeparator();
    QAction* undoEntry = menu->addAction(tr("&Undo"), this, &QPlainTextEdit::undo);
    QAction* redoEntry = menu->addAction(tr("&Redo"), this, &QPlainTextEdit::redo);
    menu->addSeparator();
    menu->addAction(tr("Cu&t"), this, &QPlainTextEdit::cut);
    menu->addAction(tr("&Copy"), this, &QPlainTextEdit::copy);
    menu->addAction(tr("&Paste"), this, &QPlainTextEdit::paste);
    menu->addSeparator();
    menu->addAction(tr("Select &All"), this, &QPlainTextEdit::selectAll);
    if (contentType_ == Json) {
        menu->addSeparator();
        menu->addAction(tr("&Format JSON"), this, [this] { formatJSON(); });
    }
    // The menu shows what the editor can do when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, undoEntry, redoEntry] {
        undoEntry->setEnabled(document()->isUndoAvailable());
        redoEntry->setEnabled(document()->isRedoAvailable());
    });
}

bool QZYVCodeEditor::formatJSON()
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(toPlainText().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // The indented output ends in a line feed, which trimmed() removes. For example, {"a":1}
    // becomes three lines with the member indented by four blanks.
    replaceText(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed(), true);
    return true;
}

void QZYVCodeEditor::addAccordionItem(QZYVListViewAccordionItem* item)
{
    accordion_ = item;
    item->setParent(this);
    // Giving a widget a new parent hides it, so its visibility must be set after setParent().
    item->setVisible(accordionVisible_);
    connect(item, &QZYVListViewAccordionItem::insertRequested, this, &QZYVCodeEditor::insertAtCursor);
    updateMargin();
}

void QZYVCodeEditor::setAccordionVisible(bool visible)
{
    accordionVisible_ = visible;
    if (accordion_)
        accordion_->setVisible(visible);
    updateMargin();
}

void QZYVCodeEditor::insertAtCursor(const QString& text, int cursorOffset, int selectLength)
{
    QTextCursor cursor = textCursor();
    // Inserting replaces any selection, so the new text begins at the selection's start, which
    // must be read before the insertion.
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    // The offset is held within the inserted text and the selection reaches back from it, no
    // further than the start. With start 10, text "f(x)", offset 3 and length 1, the position is
    // 13 and the anchor 12, which selects "x".
    const int position = start + qBound(0, cursorOffset, int(text.size()));
    cursor.setPosition(qMax(start, position - qMax(0, selectLength)));
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
}

int QZYVCodeEditor::lineNumberAreaWidth() const
{
    int digits = 1;
    // Counts the decimal digits of the line count: 9 lines need one, 10 need two, and 123 goes
    // through 12 to 1 for three. The width thus changes only when the count gains or loses a
    // digit.
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void QZYVCodeEditor::goToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
}

void QZYVCodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The position comes from the contents rectangle and not from the viewport, because the side
    // areas lie in the margins outside the viewport.
    lineNumbers_->setGeometry(QRect(area.left(), area.top(), lineNumberAreaWidth(), area.height()));
    if (accordion_) {
        const int width = accordionWidth();
        accordion_->setGeometry(QRect(area.right() + 1 - width, area.top(), width, area.height()));
    }
}

int QZYVCodeEditor::accordionWidth() const
{
    // The list takes a third of the editor but at least 120 pixels: 600 gives 200, while 300 gives
    // 120. Zero, for a missing or hidden list, is what hands its space back to the text.
    return accordion_ && accordionVisible_ ? qMax(120, width() / 3) : 0;
}

void QZYVCodeEditor::updateMargin()
{
    setViewportMargins(lineNumbersShown_ ? lineNumberAreaWidth() : 0, 0, accordionWidth(), 0);
    if (accordion_) {
        const QRect area = contentsRect();
        const int width = accordionWidth();
        // right() is the last pixel inside the area, hence the added 1: with left 0 and width 600
        // it is 599, and a list 200 wide starts at 400 and ends flush with the edge.
        accordion_->setGeometry(QRect(area.right() + 1 - width, area.top(), width, area.height()));
    }
}

void QZYVCodeEditor::paintLineNumbers(QPaintEvent* event)
{
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The content offset turns document coordinates into viewport coordinates, so a first block
    // scrolled partly out of view gets a negative top and its number stays level with its text.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    // The loop starts at the first visible block and stops below the area to repaint, so its cost
    // depends on what is on screen and not on the length of the text.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible())
            painter.drawText(0, top, lineNumbers_->width() - 3, height, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        top += qRound(blockBoundingRect(block).height());
        block = block.next();
    }
}

#include "moc_qzyvcodeeditor.cpp"
