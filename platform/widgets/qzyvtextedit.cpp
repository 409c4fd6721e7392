#include "widgets/qzyvtextedit.h"

#include "params/validator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

QZYVTextEdit::QZYVTextEdit(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &QZYVTextEdit::validate);
}

QZYVTextEdit::~QZYVTextEdit() = default;

void QZYVTextEdit::setValidator(ui::param::model::StringValidator* validator)
{
    if (validator_ == validator)
        return;
    delete validator_;
    validator_ = validator;
    if (validator_)
        validator_->setParent(this);
}

void QZYVTextEdit::validate()
{
    if (validator_)
        validator_->setValue(toPlainText());
}

void QZYVTextEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    validate();
}

QMenu* QZYVTextEdit::contextMenuForQGraphicsTextItem(QGraphicsTextItem* item, const QPoint& position)
{
    Q_UNUSED(position);
    auto* menu = new QMenu;
    if (!item)
        return menu;
    QTextDocument* doc = item->document();
    const bool editable = item->textInteractionFlags() & Qt::TextEditable;
    const bool selected = item->textCursor().hasSelection();
    auto add = [menu](const QString& text, const char* name, QKeySequence::StandardKey key, bool enabled, auto run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, menu, run);
        return a;
    };
    add(tr("&Undo"), "edit-undo", QKeySequence::Undo, editable && doc->isUndoAvailable(), [doc] { doc->undo(); });
    add(tr("&Redo"), "edit-redo", QKeySequence::Redo, editable && doc->isRedoAvailable(), [doc] { doc->redo(); });
    menu->addSeparator();
    auto copy = [item] {
        auto* data = new QMimeData;
        const QTextDocumentFragment fragment = item->textCursor().selection();
        data->setHtml(fragment.toHtml());
        data->setText(fragment.toPlainText());
        QApplication::clipboard()->setMimeData(data);
    };
    add(tr("Cu&t"), "edit-cut", QKeySequence::Cut, editable && selected, [item, copy] {
        copy();
        QTextCursor cursor = item->textCursor();
        cursor.removeSelectedText();
        item->setTextCursor(cursor);
    });
    add(tr("&Copy"), "edit-copy", QKeySequence::Copy, selected, copy);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    add(tr("&Paste"), "edit-paste", QKeySequence::Paste, editable && clip && (clip->hasText() || clip->hasHtml()),
        [item] {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            if (!data)
                return;
            QTextCursor cursor = item->textCursor();
            if (data->hasHtml())
                cursor.insertHtml(data->html());
            else
                cursor.insertText(data->text());
            item->setTextCursor(cursor);
        });
    add(tr("Delete"), "edit-delete", QKeySequence::Delete, editable && selected, [item] {
        QTextCursor cursor = item->textCursor();
        cursor.removeSelectedText();
        item->setTextCursor(cursor);
    });
    menu->addSeparator();
    add(tr("Select All"), "select-all", QKeySequence::SelectAll, !doc->isEmpty(), [item] {
        QTextCursor cursor = item->textCursor();
        cursor.select(QTextCursor::Document);
        item->setTextCursor(cursor);
    });
    return menu;
}

#include "moc_qzyvtextedit.cpp"
