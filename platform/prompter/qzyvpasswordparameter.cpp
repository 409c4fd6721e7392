/*
 * Edits a text in one or two masked line edits and commits it as it is typed. Both fields share
 * one handler, which asks widgetProblem whether they agree; the value itself comes from line_
 * alone. Texts from the form arrive through showValue, which blocks the fields' signals so that
 * showing a value doesn't commit it.
 */
#include "prompter/qzyvpasswordparameter.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

QZYVPasswordParameter::QZYVPasswordParameter(ui::param::model::Parameter* parameter,
                                             const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    // Either source is enough: the settings can add the second field but not take away one the
    // type asks for.
    bool confirm = parameter->guiType().info().type == QLatin1String("PASSWORD_CONFIRM");
    if (const auto* settings = parameter->definition().settingsAs<ui::param::def::PasswordSettings>())
        confirm = confirm || settings->showConfirm();
    line_ = new QLineEdit(this);
    line_->setObjectName(parameter->name()); // scripts find the field by its parameter's name
    line_->setEchoMode(QLineEdit::Password);
    editorRow()->addWidget(line_, 1);
    // With "abc" in both fields, typing d in the first gives "abcd" against "abc", so the
    // parameter keeps its value until the second field reads "abcd" too.
    auto edited = [this](const QString&) {
        if (widgetProblem().isEmpty())
            commitValue(line_->text());
        else
            commitValue(this->parameter()->value()); // refreshes the message only
    };
    connect(line_, &QLineEdit::textChanged, this, edited);
    if (confirm) {
        confirm_ = new QLineEdit(this);
        confirm_->setObjectName(parameter->name() + QStringLiteral("_confirm"));
        confirm_->setEchoMode(QLineEdit::Password);
        confirm_->setPlaceholderText(tr("Confirm"));
        connect(confirm_, &QLineEdit::textChanged, this, edited);
        editorRow()->addWidget(confirm_, 1);
    }
    finishSetup();
}

QString QZYVPasswordParameter::widgetValue() const
{
    return line_->text();
}

QString QZYVPasswordParameter::widgetProblem() const
{
    if (confirm_ && confirm_->text() != line_->text())
        return tr("The passwords do not match");
    return QString();
}

void QZYVPasswordParameter::showMaskedOnly()
{
    // The flag must be set before showValue runs, since it selects the mask. An empty field stays
    // empty.
    maskedOnly_ = true;
    setReadOnly(true);
    showValue(line_->text());
}

void QZYVPasswordParameter::showValue(const QString& shown)
{
    const QString value = maskedOnly_ && !shown.isEmpty() ? QStringLiteral("********") : shown;
    const QSignalBlocker blockLine(line_);
    // Setting an equal text would still move the cursor to the end, in the middle of typing.
    if (line_->text() != value)
        line_->setText(value);
    if (confirm_ && confirm_->text() != value) {
        const QSignalBlocker blockConfirm(confirm_);
        confirm_->setText(value);
    }
}

QWidget* QZYVPasswordParameter::valueWidget() const
{
    return line_;
}

#include "moc_qzyvpasswordparameter.cpp"
