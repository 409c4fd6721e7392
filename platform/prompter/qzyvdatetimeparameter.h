// Date and time fields (DATETIME, DATE, TIME): values "yyyyMMddHHmmss", "yyyyMMdd" and "HHmmss". The
// field's lowest value stands for "no value", so an optional field can be left empty.
#pragma once

#include "prompter/qzyvparameter.h"

class QDateTimeEdit;

class QZYVDatetimeParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVDatetimeParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                          QWidget* parent);

    QString widgetKind() const override { return kind_; }
    QString widgetValue() const override;
    QString widgetProblem() const override;
    QDateTimeEdit* editor() const { return edit_; }
    QString valueFormat() const { return format_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QString kind_;
    QString format_;
    QString unreadable_; // a value the field cannot show, kept as it was
    QDateTimeEdit* edit_ = nullptr;
};
