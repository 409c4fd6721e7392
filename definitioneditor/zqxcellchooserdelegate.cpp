/*
 * Lets a table cell be filled by a callback instead of by typing. The delegate creates an editor
 * holding a copy of the callback, loads the cell's edit text into it and later writes the editor's
 * text to the model. Pressing the button changes the editor's text alone; the model changes in
 * setModelData().
 */
#include "zqxcellchooserdelegate.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

ZqxCellChooserEdit::ZqxCellChooserEdit(const QString& prefix, Chooser chooser, QWidget* parent)
    : QWidget(parent),
      chooser_(std::move(chooser)),
      edit_(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_->setObjectName(prefix + QStringLiteral("Text"));
    edit_->setReadOnly(true);
    layout->addWidget(edit_);
    auto* button = new QToolButton(this);
    button->setObjectName(prefix + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    layout->addWidget(button);
    // Focus given to the composite editor goes on to its text field.
    setFocusProxy(edit_);
    connect(button, &QToolButton::clicked, this, &ZqxCellChooserEdit::choose);
}

QString ZqxCellChooserEdit::text() const
{
    return edit_->text();
}

void ZqxCellChooserEdit::setText(const QString& text)
{
    edit_->setText(text);
}

// The answer replaces the text unconditionally, so a chooser whose dialog is cancelled must return
// the text it was given. An empty function is skipped, since calling it would throw.
void ZqxCellChooserEdit::choose()
{
    if (chooser_)
        edit_->setText(chooser_(edit_->text(), this));
}

ZqxCellChooserDelegate::ZqxCellChooserDelegate(const QString& prefix, ZqxCellChooserEdit::Chooser chooser,
                                               QObject* parent)
    : QStyledItemDelegate(parent),
      prefix_(prefix),
      chooser_(std::move(chooser))
{ }

QWidget* ZqxCellChooserDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new ZqxCellChooserEdit(prefix_, chooser_, parent);
}

void ZqxCellChooserDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast is unchecked and relies on createEditor() making every editor this delegate
    // handles.
    static_cast<ZqxCellChooserEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void ZqxCellChooserDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<ZqxCellChooserEdit*>(editor)->text(), Qt::EditRole);
}

#include "moc_zqxcellchooserdelegate.cpp"
