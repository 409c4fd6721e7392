// Text fields: one line (TEXT, STRING, URL, the …_OR_ATTR forms and unknown types) or several
// (TEXT_EDIT…), the code editors (TEXT_EDIT_SQL, _PYTHON, _R, _XML, _JSON, _HTML, _REGEX) in a fixed
// pitch font, and the numbers (INTEGER, FLOAT), whose text the form checks.
#pragma once

#include "prompter/qzyvparameter.h"

class QLineEdit;
class QPlainTextEdit;

class QZYVTextParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVTextParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                      QWidget* parent);

    QString widgetKind() const override { return kind_; }
    QString widgetValue() const override;
    void setReadOnly(bool readOnly) override;

    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return text_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QString kind_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};
