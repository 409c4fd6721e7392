/*
 * Adds a leading icon and a validator to QLineEdit. Each text change goes to the validator, and
 * its signals come back to showValidity(), which sets the tool tip and the "zyvInvalid" property.
 */
#include "widgets/qzyvlineedit.h"

#include "params/validatefields.h"
#include "params/validator.h"

#include <QAction>

QZYVLineEdit::QZYVLineEdit(QWidget* parent) : QLineEdit(parent) { }

QZYVLineEdit::QZYVLineEdit(const QString& objectName, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(objectName);
}

QZYVLineEdit::~QZYVLineEdit() = default;

void QZYVLineEdit::setDefaultText(const QString& text)
{
    setPlaceholderText(text);
}

void QZYVLineEdit::setLeadingIcon(const QIcon& icon)
{
    if (leading_) {
        removeAction(leading_);
        delete leading_;
        leading_ = nullptr;
    }
    if (!icon.isNull())
        leading_ = addAction(icon, QLineEdit::LeadingPosition);
}

QIcon QZYVLineEdit::leadingIcon() const
{
    return leading_ ? leading_->icon() : QIcon();
}

void QZYVLineEdit::setZYVValidator(ui::param::model::StringValidator* validator)
{
    if (validator_)
        disconnect(validator_, nullptr, this, nullptr);
    // Taken only when no validator is in place, since otherwise the current tool tip may be a
    // validator's message.
    if (!validator_)
        ownToolTip_ = toolTip();
    validator_ = validator;
    if (!validator_)
        return;
    connect(this, &QLineEdit::textChanged, validator_, &ui::param::model::StringValidator::setValue);
    connect(validator_, &ui::param::model::Validator::validChanged, this, &QZYVLineEdit::showValidity);
    connect(validator_, &ui::param::model::Validator::messageChanged, this, &QZYVLineEdit::showValidity);
    // textChanged reports later changes only, so the present text is passed on by hand; the direct
    // call below shows the result whether or not a signal came.
    validator_->setValue(text());
    showValidity();
}

ui::param::model::StringValidator* QZYVLineEdit::zyvValidator() const
{
    return validator_;
}

// Call setZYVValidator() first: a validator set afterwards is not added to the group.
void QZYVLineEdit::registerValidator(ui::param::model::ValidateFields* fields)
{
    if (fields && validator_)
        fields->add(validator_);
}

void QZYVLineEdit::showValidity()
{
    const bool refused = validator_ && !validator_->isValid();
    setToolTip(refused && !validator_->message().isEmpty() ? validator_->message() : ownToolTip_);
    setProperty("zyvInvalid", refused);
}

#include "moc_qzyvlineedit.cpp"
