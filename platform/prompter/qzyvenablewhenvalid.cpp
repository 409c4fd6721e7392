/*
 * Enables a button according to what validators say about the current values. One constructor
 * serves a query dialog, pairing parameter names with validators and adding a message label; the
 * other ties a plain button to a single validator. Changes in the dialog's form are pushed into
 * the validators, and their signals lead to refresh, which sets the button and the message. A set
 * button_ marks the plain use, and the methods branch on it.
 */
#include "qzyvenablewhenvalid.h"

#include "qzyvquerydialog.h"
#include "qzyvqueryview.h"

#include <params/modelform.h>
#include <params/modelparameter.h>
#include <params/validator.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

QZYVEnableWhenValid::QZYVEnableWhenValid(QZYVQueryDialog* dialog, const QList<Field>& fields)
    : QObject(dialog),
      dialog_(dialog),
      fields_(fields)
{
    label_ = new QLabel(dialog);
    label_->setObjectName(QStringLiteral("ValidationMessage"));
    label_->setWordWrap(true);
    label_->hide();
    // The label goes just above the last item of the layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog->layout()))
        layout->insertWidget(layout->count() - 1, label_);
    QZYVQueryView* view = dialog->view();
    for (const Field& field : fields_) {
        if (const ui::param::model::Parameter* parameter = view->form()->parameterByName(field.first))
            field.second->setValue(parameter->value());
        connect(field.second, &ui::param::model::Validator::validChanged, this, &QZYVEnableWhenValid::refresh);
    }
    connect(view, &QZYVQueryView::parameterChanged, this, [this](const QString& name, const QString& value) {
        // The loop does not stop at a match, since several validators may watch the same
        // parameter.
        for (const Field& field : fields_) {
            if (field.first == name)
                field.second->setValue(value);
        }
        refresh();
    });
    connect(view, &QZYVQueryView::validityChanged, this, &QZYVEnableWhenValid::refresh);
    dialog->okButton()->installEventFilter(this);
    connect(view, &QZYVQueryView::parameterAnnotationChanged, this, &QZYVEnableWhenValid::refresh);
    refresh();
}

QZYVEnableWhenValid::QZYVEnableWhenValid(QAbstractButton* button, ui::param::model::Validator* validator)
    : QObject(button),
      button_(button),
      validator_(validator)
{
    if (validator)
        connect(validator, &ui::param::model::Validator::validChanged, this, &QZYVEnableWhenValid::refresh);
    refresh();
}

bool QZYVEnableWhenValid::allValid() const
{
    // A button without a validator stays disabled.
    if (button_)
        return validator_ && validator_->isValid();
    for (const Field& field : fields_) {
        if (!field.second->isValid())
            return false;
    }
    return true;
}

QString QZYVEnableWhenValid::message() const
{
    if (button_)
        return validator_ && !validator_->isValid() ? validator_->message() : QString();
    // The first invalid field in list order supplies the message.
    for (const Field& field : fields_) {
        if (!field.second->isValid())
            return field.second->message();
    }
    return QString();
}

bool QZYVEnableWhenValid::eventFilter(QObject* watched, QEvent* event)
{
    // Catches OK being enabled from elsewhere while a validator still refuses, and lets refresh
    // disable it again. refreshing_ leaves out the changes refresh makes itself, and the isEnabled
    // test ignores events for disabling.
    if (event->type() == QEvent::EnabledChange && dialog_ && watched == dialog_->okButton() && !refreshing_
        && dialog_->okButton()->isEnabled() && !allValid())
        refresh();
    return QObject::eventFilter(watched, event);
}

void QZYVEnableWhenValid::refresh()
{
    if (button_) {
        button_->setEnabled(allValid());
        return;
    }
    if (!dialog_ || refreshing_)
        return;
    // Setting a validator's value can emit validChanged and lead back here, and setEnabled can
    // trigger the event filter; the flag cuts both short.
    refreshing_ = true;
    // Values set on the form in a batch (scripted values, a restored state) report no single change:
    // each validator sees its field's value as it stands now.
    for (const Field& field : fields_) {
        const ui::param::model::Parameter* parameter = dialog_->view()->form()->parameterByName(field.first);
        if (parameter && parameter->value() != field.second->value())
            field.second->setValue(parameter->value());
    }
    const bool valid = allValid();
    // OK also needs a valid view and a dialog that is not read-only, whereas the label follows the
    // validators alone, so OK can be disabled with no message shown.
    dialog_->okButton()->setEnabled(valid && dialog_->view()->isValid() && !dialog_->isReadOnly());
    label_->setText(message());
    label_->setVisible(!valid);
    refreshing_ = false;
}

#include "moc_qzyvenablewhenvalid.cpp"
