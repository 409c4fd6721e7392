// Keeps a query dialog's OK button enabled only while the form is valid and every extra validator of
// its fields passes (a package-name rule, ...). Each validator watches one field by parameter name and
// sees its value as it changes; the first failing validator's message is shown above the buttons.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QLabel;
class QZYVQueryDialog;

namespace ui::param::model {
class StringValidator;
class Validator;
}

class QZYVEnableWhenValid : public QObject
{
    Q_OBJECT

public:
    using Field = QPair<QString, ui::param::model::StringValidator*>;

    // Becomes a child of the dialog; the validators stay the caller's (parent them to the dialog).
    QZYVEnableWhenValid(QZYVQueryDialog* dialog, const QList<Field>& fields);
    // Any button: enabled exactly while the validator (often a group of them) is valid. A child of the
    // button.
    QZYVEnableWhenValid(QAbstractButton* button, ui::param::model::Validator* validator);

    bool allValid() const;
    // The first failing validator's message, empty when all pass.
    QString message() const;

protected:
    // The dialog enables OK on its own when the form turns valid; the extra checks are applied after it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QPointer<QZYVQueryDialog> dialog_;
    QPointer<QAbstractButton> button_;
    QPointer<ui::param::model::Validator> validator_;
    QList<Field> fields_;
    QLabel* label_ = nullptr;
    bool refreshing_ = false;
};
