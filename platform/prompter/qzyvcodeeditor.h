// A plain-text editor for code and header text: a fixed-width font, tabs four characters wide, no
// line wrapping, and the line numbers in a margin on its left.
#pragma once

#include <QPlainTextEdit>

class QZYVCodeEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit QZYVCodeEditor(QWidget* parent = nullptr);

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

    QWidget* lineNumbers_ = nullptr;
};
