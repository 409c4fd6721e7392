/*
 * Edits a date, a time or both in one QDateTimeEdit and exchanges values as plain digit text. The
 * constructor settles kind_, format_ and the displayed form together, and widgetValue and
 * showValue then convert by format_. A value that cannot be shown is held in unreadable_ and
 * handed back unchanged until the user edits the field or another value is shown.
 */
#include "prompter/qzyvdatetimeparameter.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>

QZYVDatetimeParameter::QZYVDatetimeParameter(ui::param::model::Parameter* parameter,
                                             const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    int format = 1;
    if (const auto* settings = parameter->definition().settingsAs<ui::param::def::DatetimeSettings>())
        format = settings->datetimeFormat();
    // The DATE and TIME types override the format taken from the settings.
    const QString type = parameter->guiType().info().type;
    if (type == QLatin1String("DATE"))
        format = 0;
    else if (type == QLatin1String("TIME"))
        format = 2;
    edit_ = new QDateTimeEdit(this);
    edit_->setObjectName(QStringLiteral("editor"));
    switch (format) {
    case 0:
        kind_ = QStringLiteral("date");
        format_ = QStringLiteral("yyyyMMdd");
        edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit_->setCalendarPopup(true);
        break;
    case 2:
        kind_ = QStringLiteral("time");
        format_ = QStringLiteral("HHmmss");
        edit_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        break;
    default:
        kind_ = QStringLiteral("datetime");
        format_ = QStringLiteral("yyyyMMddHHmmss");
        edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        edit_->setCalendarPopup(true);
        break;
    }
    edit_->setMinimumDateTime(QDateTime(QDate(1752, 9, 14), QTime(0, 0)));
    edit_->setSpecialValueText(QStringLiteral(" ")); // the lowest value: no value
    // Done before the connect below, so that setting up the empty field commits nothing.
    edit_->setDateTime(edit_->minimumDateTime());
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) {
        // Must be cleared first, or widgetValue would return the old text instead of the edit.
        unreadable_.clear();
        commitValue(widgetValue());
    });
    editorRow()->addWidget(edit_, 1);
    finishSetup();
}

QString QZYVDatetimeParameter::widgetValue() const
{
    // Comes first because edit_ still holds its earlier date while unreadable_ is set.
    if (!unreadable_.isEmpty())
        return unreadable_;
    if (edit_->dateTime() == edit_->minimumDateTime())
        return QString();
    return edit_->dateTime().toString(format_);
}

QString QZYVDatetimeParameter::widgetProblem() const
{
    if (!unreadable_.isEmpty() && !unreadable_.startsWith(QLatin1String("$(")))
        return tr("'%1' is not a date or time in the form %2").arg(unreadable_, format_);
    return QString();
}

void QZYVDatetimeParameter::showValue(const QString& value)
{
    // Without the blocker, setDateTime would fire dateTimeChanged and commit a value that is
    // merely being displayed.
    const QSignalBlocker blocker(edit_);
    unreadable_.clear();
    if (value.isEmpty()) {
        edit_->setDateTime(edit_->minimumDateTime());
        return;
    }
    QDateTime parsed = QDateTime::fromString(value, format_);
    if (!parsed.isValid() && format_ == QLatin1String("HHmmss")) {
        // The date joined to the time is not part of the written value, but it must lie above the
        // minimum: that way "000000" stays midnight instead of reading as no value.
        const QTime time = QTime::fromString(value, format_);
        if (time.isValid())
            parsed = QDateTime(QDate(2000, 1, 1), time);
    }
    if (parsed.isValid() && !value.startsWith(QLatin1String("$(")))
        edit_->setDateTime(parsed);
    else
        unreadable_ = value;
}

QWidget* QZYVDatetimeParameter::valueWidget() const
{
    return edit_;
}

#include "moc_qzyvdatetimeparameter.cpp"
