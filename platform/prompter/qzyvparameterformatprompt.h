// The field of a form's format-prompt parameter: shows the settings of a format (its settings box) in
// place of a plain text field and keeps the parameter's value the settings' runtime macros
// ("NAME,value,…"). It holds the format prompt, so that code working from any widget inside the
// form can find the format whose settings the user is editing.
#pragma once

#include "prompter/qzyvparameter.h"

#include <QPointer>

class QZYVFormatPrompt;

class QZYVParameterFormatPrompt : public QZYVParameter
{
    Q_OBJECT
public:
    // The prompt is not owned and must outlive the field.
    QZYVParameterFormatPrompt(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                              QZYVFormatPrompt* prompt, QWidget* parent);

    QZYVFormatPrompt* formatPrompt() const { return prompt_; }
    QString widgetKind() const override { return QStringLiteral("formatprompt"); }
    QString widgetValue() const override;

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QPointer<QZYVFormatPrompt> prompt_;
    QWidget* settingsView_ = nullptr;
};
