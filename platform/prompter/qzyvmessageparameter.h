// Messages (MESSAGE, NAMEDMESSAGE): text shown across the form, no value.
#pragma once

#include "prompter/qzyvparameter.h"

class QLabel;

class QZYVMessageParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVMessageParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                         QWidget* parent);

    QString widgetKind() const override { return QStringLiteral("message"); }
    QString widgetValue() const override { return QString(); }
    QLabel* textLabel() const { return text_; }
    // Replaces the text the message shows (views that write their own messages, counts for instance).
    void updateMessage(const QString& text);

protected:
    void showValue(const QString&) override { }
    QWidget* valueWidget() const override;

private:
    QLabel* text_ = nullptr;
};
