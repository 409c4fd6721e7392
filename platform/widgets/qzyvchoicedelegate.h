// A delegate for a column of choices: its editor is a pick list of the column's choices, which accepts
// other text only while the delegate is editable. A validator of the column (taken over) decides
// whether a cell's text is valid; invalid cells are marked and say why in their tool tip.
#pragma once

#include "widgets/qzyvstyleditemdelegate.h"

#include <QStringList>

#include <memory>

namespace ui::param::model {
class StringValidator;
}

class QZYVChoiceDelegate : public QZYVStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QZYVChoiceDelegate(QObject* parent = nullptr);
    ~QZYVChoiceDelegate() override;

    void setChoices(const QStringList& choices) { choices_ = choices; }
    const QStringList& choices() const { return choices_; }

    // Whether free text is accepted, and the validator of the column's cells (taken over; null: none).
    void setEditable(bool editable, ui::param::model::StringValidator* validator);
    bool editable() const { return editable_; }
    ui::param::model::StringValidator* validator() const { return validator_.get(); }

    // Whether the validator accepts the text (true without one); reason receives its message.
    bool isValidText(const QString& text, QString* reason = nullptr) const;
    void refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    using QZYVStyledItemDelegate::setModelData;

private:
    QStringList choices_;
    bool editable_ = false;
    std::unique_ptr<ui::param::model::StringValidator> validator_;
};
