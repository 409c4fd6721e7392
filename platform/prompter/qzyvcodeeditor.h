// A plain-text editor for code and header text: a fixed-width font, tabs four characters wide, no
// line wrapping, and the line numbers in a margin on its left. Texts have a content type (plain text,
// JSON); the editor offers its own commands for a menu (undo, redo, cut, copy, paste, select all, and
// Format JSON for JSON texts), gives its text as lines, replaces the whole text as one undoable edit,
// and can show a list on its right (QZYVListViewAccordionItem) whose items insert text at the cursor.
#pragma once

#include <QList>
#include <QPlainTextEdit>

class QMenu;
class QZYVListViewAccordionItem;

class QZYVCodeEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    enum ContentType { Plain = 0, Json = 12 };

    explicit QZYVCodeEditor(QWidget* parent = nullptr);
    QZYVCodeEditor(int contentType, QWidget* parent);

    int contentType() const { return contentType_; }

    void setText(const QString& text) { setPlainText(text); }
    // The text; with whitespace trimming on, blanks at the ends of every line are dropped.
    QString text() const;
    void setTextLines(const QList<QString>& lines);
    // The text's lines (split at line feeds, empty lines kept); no lines for an empty text.
    QList<QString> textLines() const;
    // Replaces the whole text; undoable true makes it one step of the editor's own undo.
    void replaceText(const QString& text, bool undoable);

    void setTrimWhitespace(bool trim) { trimWhitespace_ = trim; }
    bool trimWhitespace() const { return trimWhitespace_; }
    void setLineNumbersVisible(bool visible, bool remember);
    bool lineNumbersVisible() const { return lineNumbersShown_; }

    // Adds the editor's commands to the menu; withSeparator puts a separator before them.
    void populateMenu(QMenu* menu, bool withSeparator);
    // Lays the JSON text out with indentation; false (text unchanged) when it does not parse.
    bool formatJSON();

    // Shows the list on the editor's right; its items insert at the cursor. The editor takes it over.
    void addAccordionItem(QZYVListViewAccordionItem* item);
    // Shows or hides that list (shown by default); hidden, the text takes the whole width.
    void setAccordionVisible(bool visible);
    bool accordionVisible() const { return accordionVisible_; }

    // The width the line-number margin needs for the current number of lines.
    int lineNumberAreaWidth() const;
    // Puts the cursor at the start of a 1-based line (nothing when there is no such line).
    void goToLine(int line);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class QZYVCodeEditorLineNumbers;
    void paintLineNumbers(QPaintEvent* event);
    void updateMargin();
    int accordionWidth() const;
    void insertAtCursor(const QString& text, int cursorOffset, int selectLength);

    QWidget* lineNumbers_ = nullptr;
    int contentType_ = Plain;
    bool trimWhitespace_ = false;
    bool lineNumbersShown_ = true;
    QZYVListViewAccordionItem* accordion_ = nullptr;
    bool accordionVisible_ = true;
};
