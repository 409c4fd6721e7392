/*
 * Edits a table cell whose text packs a small table of its own, either directly in a line edit or
 * through a dialog opened from an action inside that line. Opening an editor uses the row's own
 * definition where the form list supplies one, and the shared definition otherwise; that choice
 * drives both the tool tip and the dialog. Validity is judged separately on the displayed text, by
 * counting commas per entry against the shared definition's columns. The dialog only rewrites the
 * line, so its result takes the same way to the model as typed text.
 */
#include "prompter/qzyvparameterdelegate.h"

#include "params/modelformlist.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include "prompter/qzyvparametertabledialog.h"

#include <QAction>
#include <QLineEdit>

QZYVParameterDelegate::QZYVParameterDelegate(const ui::param::def::IUIContext* context,
                                             const ui::param::def::Parameter& definition, QObject* parent)
    : QZYVStyledItemDelegate(parent), context_(context), definition_(definition)
{
}

QZYVParameterDelegate::~QZYVParameterDelegate() = default;

void QZYVParameterDelegate::setFormList(const ui::param::model::FormList* forms, const QString& name)
{
    forms_ = forms;
    formParameter_ = name;
}

const ui::param::def::Parameter& QZYVParameterDelegate::rowDefinition(int row) const
{
    // Null when no form list was set or when the lookup finds nothing for the row; the shared
    // definition then stands in.
    const ui::param::model::Parameter* own = forms_ ? forms_->parameter(row, formParameter_) : nullptr;
    return own ? own->definition() : definition_;
}

int QZYVParameterDelegate::columnCount() const
{
    const auto* table = definition_.settingsAs<ui::param::def::TableSettings>();
    // A definition without table settings counts as one column, so its entries may hold no comma
    // at all.
    return table ? int(table->columns.size()) : 1;
}

QStringList QZYVParameterDelegate::malformedEntries(const QString& text) const
{
    QStringList bad;
    // With three columns commas is 2: "a,b,c d,e" splits at the blank, "a,b,c" passes and "d,e" is
    // reported. Empty text yields no entries and so counts as well formed.
    const int commas = columnCount() - 1;
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (entry.count(QLatin1Char(',')) != commas)
            bad.append(entry);
    return bad;
}

void QZYVParameterDelegate::refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const
{
    const QStringList bad = malformedEntries(index.data(Qt::DisplayRole).toString());
    markCell(model, index, bad.isEmpty(),
             bad.isEmpty() ? QString() : tr("Entries not of the form new,old: %1").arg(bad.join(QLatin1Char(' '))));
}

QWidget* QZYVParameterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ParameterCellEditor"));
    QStringList tips;
    if (const auto* table = rowDefinition(index.row()).settingsAs<ui::param::def::TableSettings>()) {
        for (const auto& column : table->columns) {
            QStringList values;
            if (const auto& choices = (*column).choiceSettings()) {
                for (const auto& choice : choices->choiceList())
                    values.append(choice.display());
            }
            tips.append((*column).prompt() + QStringLiteral(": ") + values.join(QStringLiteral(", ")));
        }
    }
    edit->setToolTip(tips.join(QLatin1Char('\n')));
    // The whole table in a dialog of its own, with the row's choices in each column.
    QAction* table = edit->addAction(QIcon::fromTheme(QStringLiteral("document-edit")), QLineEdit::TrailingPosition);
    table->setObjectName(QStringLiteral("EditAsTable"));
    table->setToolTip(tr("Edit as a table"));
    // A copy, because the lambda runs later, when the form list or the shared definition behind
    // the reference may have changed.
    const ui::param::def::Parameter definition = rowDefinition(index.row());
    connect(table, &QAction::triggered, edit, [edit, definition] {
        QZYVParameterTableDialog dialog(definition, edit->text(), edit);
        // Cancelling the dialog leaves the line's text as it was.
        if (dialog.exec() == QDialog::Accepted)
            edit->setText(dialog.text());
        edit->setFocus(Qt::OtherFocusReason);
    });
    return edit;
}

void QZYVParameterDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void QZYVParameterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Outer blanks are dropped before the text goes to the inherited overload that takes a string.
    // The using declaration in the header keeps that overload visible, since this override would
    // otherwise hide it.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        setModelData(edit->text().trimmed(), model, index);
}
