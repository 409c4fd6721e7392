// A text field holding either rich text or markdown source. In rich-text mode the inner text edit shows the
// formatted document; in markdown mode it shows the markdown source as plain text, which is what the user
// edits and what toPlainText() returns. Switching modes converts the current text.
#pragma once

#include <QWidget>

class QTextEdit;

class QZYVRichEdit : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVRichEdit(QWidget* parent = nullptr);
    ~QZYVRichEdit() override;

    // The inner text edit.
    QTextEdit* editor() const;

    void setHtml(const QString& html);
    QString toHtml() const;
    QString toPlainText() const;
    // In markdown mode the text is markdown source and is shown as it stands; otherwise text that looks like
    // HTML is read as rich text and anything else as plain text.
    void setText(const QString& text);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // Editable means the text can be changed and dropped into.
    void setEditable(bool editable);

    void setUseMarkdownEditor(bool useMarkdown);
    bool useMarkdownEditor() const;

    // The HTML, or a null string when the document it describes shows no text and no image.
    static QString htmlOrNull(const QString& html);
    // The HTML body that the markdown source renders to.
    static QString markdownToPythonHtml(const QString& markdown);

Q_SIGNALS:
    void textChanged();

private:
    QTextEdit* editor_ = nullptr;
    bool markdown_ = false;
};
