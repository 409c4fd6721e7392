// Password fields (PASSWORD, PASSWORD_CONFIRM): the text is masked, never shown in clear; with a
// confirmation field the value is taken only while both entries agree.
#pragma once

#include "prompter/qzyvparameter.h"

class QLineEdit;

class QZYVPasswordParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVPasswordParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                          QWidget* parent);

    QString widgetKind() const override { return QStringLiteral("password"); }
    QString widgetValue() const override;
    QString widgetProblem() const override;
    QLineEdit* lineEdit() const { return line_; }
    // The confirmation field; null when the definition asks for none.
    QLineEdit* confirmEdit() const { return confirm_; }
    // Read-only views that only show a form (the comparison's) never hold the secret in their fields:
    // from now on the fields show a fixed mask when there is a value, and nothing is committed.
    void showMaskedOnly();
    bool isMaskedOnly() const { return maskedOnly_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QLineEdit* line_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    bool maskedOnly_ = false;
};
