/*
 * Turns a choice list into exclusive radio buttons and uses the button's object name as the store
 * for the choice value, so reading and showing the parameter are both comparisons of object names.
 * A click travels from the button through the group to commitValue; a value set from outside
 * travels through showValue with the group silenced. The constructor calls finishSetup after the
 * buttons exist and are connected.
 */
#include "prompter/qzyvradioparameter.h"

#include "params/modelparameter.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

QZYVRadioParameter::QZYVRadioParameter(ui::param::model::Parameter* parameter,
                                       const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    box_ = new QWidget(this);
    box_->setObjectName(QStringLiteral("editor"));
    auto* layout = new QHBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    if (const auto& choices = parameter->definition().choiceSettings()) {
        for (const auto& choice : choices->choiceList()) {
            if (choice.isSeparator())
                continue;
            auto* button = new QRadioButton(choice.display(), box_);
            button->setObjectName(choice.value());
            group_->addButton(button);
            layout->addWidget(button);
            buttons_.append(button);
        }
    }
    layout->addStretch(1);
    // Moving from one button to another toggles twice, once off and once on. Acting on the "on"
    // half commits one value per change, read when the new button is already checked.
    connect(group_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on && !updating())
            commitValue(widgetValue());
    });
    editorRow()->addWidget(box_);
    finishSetup();
}

QZYVRadioParameter::~QZYVRadioParameter() = default;

QString QZYVRadioParameter::widgetValue() const
{
    for (const QRadioButton* button : buttons_)
        if (button->isChecked())
            return button->objectName();
    return QString();
}

void QZYVRadioParameter::showValue(const QString& value)
{
    // Blocking the group rather than the buttons is enough, since the commit hangs on the group's
    // signal.
    const QSignalBlocker blocker(group_);
    for (QRadioButton* button : buttons_)
        button->setChecked(button->objectName() == value);
}

QWidget* QZYVRadioParameter::valueWidget() const
{
    return box_;
}
