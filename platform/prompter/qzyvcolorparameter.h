// Colour fields (COLOR): the value is "r,g,b" (or "r,g,b,a" for RGBA) with components from 0 to 1,
// or from 0 to 255 when the definition says so. A swatch button opens the colour chooser; in test
// mode the interaction layer answers it (kind "color", the answer a value in the field's form).
#pragma once

#include "prompter/qzyvparameter.h"

#include <QColor>
#include <optional>

class QLineEdit;
class QToolButton;

class QZYVColorParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVColorParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                       QWidget* parent);

    QString widgetKind() const override { return QStringLiteral("color"); }
    QString widgetValue() const override;
    QString widgetProblem() const override;
    QLineEdit* lineEdit() const { return line_; }
    QToolButton* swatch() const { return swatch_; }

    // Reads and writes the value forms: components 0..1 (integers false) or 0..255 (true).
    static std::optional<QColor> parseColor(const QString& value, bool integers);
    static QString formatColor(const QColor& colour, bool alpha, bool integers);

public slots:
    void chooseColor();

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    void showSwatch();

    QLineEdit* line_ = nullptr;
    QToolButton* swatch_ = nullptr;
    bool alpha_ = false;
    bool integers_ = false;
};
