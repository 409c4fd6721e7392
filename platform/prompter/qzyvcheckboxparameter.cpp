/*
 * Translates between the two states of a check box and two stored strings. A toggle by the user
 * commits widgetValue(), while showValue() goes the other way and commits nothing.
 */
#include "prompter/qzyvcheckboxparameter.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QCheckBox>
#include <QHBoxLayout>

QZYVCheckboxParameter::QZYVCheckboxParameter(ui::param::model::Parameter* parameter,
                                             const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    box_ = new QCheckBox(this);
    box_->setObjectName(QStringLiteral("editor"));
    connect(box_, &QCheckBox::toggled, this, [this](bool) { commitValue(widgetValue()); });
    editorRow()->addWidget(box_);
    editorRow()->addStretch(1);
    finishSetup();
}

QString QZYVCheckboxParameter::checkedValue() const
{
    const auto* settings = parameter()->definition().settingsAs<ui::param::def::CheckboxSettings>();
    return settings ? settings->checkedValue() : QStringLiteral("Yes");
}

QString QZYVCheckboxParameter::uncheckedValue() const
{
    const auto* settings = parameter()->definition().settingsAs<ui::param::def::CheckboxSettings>();
    return settings ? settings->uncheckedValue() : QStringLiteral("No");
}

QString QZYVCheckboxParameter::widgetValue() const
{
    return box_->isChecked() ? checkedValue() : uncheckedValue();
}

void QZYVCheckboxParameter::showValue(const QString& value)
{
    // setChecked() emits toggled when the state changes, and that would commit a value merely
    // because it was shown. With the signal blocked, a stored text other than the checked value,
    // say "maybe" where "Yes" is the checked value, shows as unticked without being replaced by
    // the unchecked value here.
    const QSignalBlocker blocker(box_);
    box_->setChecked(value == checkedValue());
}

QWidget* QZYVCheckboxParameter::valueWidget() const
{
    return box_;
}

#include "moc_qzyvcheckboxparameter.cpp"
