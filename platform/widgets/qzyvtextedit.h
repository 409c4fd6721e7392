// The suite's rich-text edit field, and the standard editing menu for text shown in a graphics scene
// (which has no menu of its own).
#pragma once

#include <QTextEdit>

class QGraphicsTextItem;
namespace ui::param::model {
class StringValidator;
}
class QMenu;
class QPoint;

class QZYVTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit QZYVTextEdit(QWidget* parent = nullptr);
    ~QZYVTextEdit() override;

    // The validator of the field's plain text, which the field takes over: it is handed the text at each
    // change and when the field loses the focus. Null: none.
    void setValidator(ui::param::model::StringValidator* validator);
    ui::param::model::StringValidator* validator() const { return validator_; }

    // Undo, Redo | Cut, Copy, Paste, Delete | Select All on the item's document and text cursor, with the
    // object names "edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete" and
    // "select-all"; entries that cannot act are disabled. `position` is the scene position asked about.
    // The caller owns the menu.
    static QMenu* contextMenuForQGraphicsTextItem(QGraphicsTextItem* item, const QPoint& position);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void validate();

    ui::param::model::StringValidator* validator_ = nullptr;
};
