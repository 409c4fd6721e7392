/*
 * Edits a cell through a combo box and judges its text with an owned validator. createEditor()
 * copies the choices and the editable flag, so later changes reach only new editors. Validity is a
 * separate path: refreshCellValidity() tests the displayed text and hands the result to
 * markCell(), while storing an edit does not consult the validator here.
 */
#include "widgets/qzyvchoicedelegate.h"

#include "params/validator.h"

#include <QComboBox>
#include <QLineEdit>

QZYVChoiceDelegate::QZYVChoiceDelegate(QObject* parent) : QZYVStyledItemDelegate(parent)
{
}

QZYVChoiceDelegate::~QZYVChoiceDelegate() = default;

void QZYVChoiceDelegate::setEditable(bool editable, ui::param::model::StringValidator* validator)
{
    editable_ = editable;
    // Resetting to the pointer already held would delete the validator and keep a dangling
    // pointer.
    if (validator != validator_.get()) {
        // Without this a QObject parent would delete it too.
        if (validator)
            validator->setParent(nullptr);
        validator_.reset(validator);
    }
}

bool QZYVChoiceDelegate::isValidText(const QString& text, QString* reason) const
{
    if (!validator_)
        return true;
    // The validator works on its stored value, so the text has to be set before the message and
    // result are read.
    validator_->setValue(text);
    if (reason)
        *reason = validator_->message();
    return validator_->isValid();
}

void QZYVChoiceDelegate::refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const
{
    QString reason;
    const bool valid = isValidText(index.data(Qt::DisplayRole).toString(), &reason);
    markCell(model, index, valid, reason);
}

QWidget* QZYVChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ChoiceEditor"));
    combo->setEditable(editable_);
    combo->addItems(choices_);
    // Otherwise pressing Enter would add the typed text to the list.
    if (editable_)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void QZYVChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // Case counts: "red" does not select "Red".
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        combo->setCurrentIndex(found);
    } else if (combo->isEditable()) {
        combo->setEditText(text);
    } else {
        // A text that is no longer a choice stays what the cell holds until another is picked.
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

void QZYVChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        setModelData(combo->currentText(), model, index);
}
