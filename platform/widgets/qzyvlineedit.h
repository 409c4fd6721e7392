// The suite's line edit: a grey default text while it is empty and an optional icon at its leading edge.
// It can carry a validator of its text: the validator sees every change of the text, and while it
// refuses the text the field shows its reason as the tool tip.
#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QPointer>

class QAction;

namespace ui::param::model {
class StringValidator;
class ValidateFields;
} // namespace ui::param::model

class QZYVLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QZYVLineEdit(QWidget* parent = nullptr);
    QZYVLineEdit(const QString& objectName, QWidget* parent);
    ~QZYVLineEdit() override;

    // Shown while the field is empty (the placeholder text).
    void setDefaultText(const QString& text);
    QString defaultText() const { return placeholderText(); }
    // A null icon removes it.
    void setLeadingIcon(const QIcon& icon);
    QIcon leadingIcon() const;

    // The validator of the text (not owned; parent it to the dialog). It is checked at once.
    void setZYVValidator(ui::param::model::StringValidator* validator);
    ui::param::model::StringValidator* zyvValidator() const;
    // Adds the field's validator to a dialog's group of validators (nothing without one).
    void registerValidator(ui::param::model::ValidateFields* fields);

private:
    void showValidity();

    QAction* leading_ = nullptr;
    QPointer<ui::param::model::StringValidator> validator_;
    QString ownToolTip_;
};
