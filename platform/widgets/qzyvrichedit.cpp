#include "qzyvrichedit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QVBoxLayout>

QZYVRichEdit::QZYVRichEdit(QWidget* parent) : QWidget(parent), editor_(new QTextEdit(this))
{
    editor_->setObjectName(QStringLiteral("richEditText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    connect(editor_, &QTextEdit::textChanged, this, &QZYVRichEdit::textChanged);
}

QZYVRichEdit::~QZYVRichEdit() = default;

QTextEdit* QZYVRichEdit::editor() const
{
    return editor_;
}

void QZYVRichEdit::setHtml(const QString& html)
{
    if (markdown_) {
        // The source of what the HTML shows.
        QTextDocument document;
        document.setHtml(html);
        editor_->setPlainText(document.toMarkdown());
    } else {
        editor_->setHtml(html);
    }
}

QString QZYVRichEdit::toHtml() const
{
    if (markdown_)
        return markdownToPythonHtml(editor_->toPlainText());
    return editor_->toHtml();
}

QString QZYVRichEdit::toPlainText() const
{
    return editor_->toPlainText();
}

void QZYVRichEdit::setText(const QString& text)
{
    if (markdown_)
        editor_->setPlainText(text);
    else if (Qt::mightBeRichText(text))
        editor_->setHtml(text);
    else
        editor_->setPlainText(text);
}

void QZYVRichEdit::setReadOnly(bool readOnly)
{
    editor_->setReadOnly(readOnly);
}

bool QZYVRichEdit::isReadOnly() const
{
    return editor_->isReadOnly();
}

void QZYVRichEdit::setEditable(bool editable)
{
    editor_->setReadOnly(!editable);
    editor_->setAcceptDrops(editable);
}

void QZYVRichEdit::setUseMarkdownEditor(bool useMarkdown)
{
    if (useMarkdown == markdown_)
        return;
    if (useMarkdown) {
        const QString source = editor_->document()->toMarkdown();
        markdown_ = true;
        editor_->setAcceptRichText(false);
        editor_->setPlainText(source);
    } else {
        const QString source = editor_->toPlainText();
        markdown_ = false;
        editor_->setAcceptRichText(true);
        editor_->document()->setMarkdown(source);
    }
}

bool QZYVRichEdit::useMarkdownEditor() const
{
    return markdown_;
}

QString QZYVRichEdit::htmlOrNull(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    if (!document.toPlainText().trimmed().isEmpty())
        return html;
    // A document of images only still shows something.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return html;
        }
    }
    return QString();
}

QString QZYVRichEdit::markdownToPythonHtml(const QString& markdown)
{
    if (markdown.trimmed().isEmpty())
        return QString();
    QTextDocument document;
    document.setMarkdown(markdown);
    return document.toHtml();
}

#include "moc_qzyvrichedit.cpp"
