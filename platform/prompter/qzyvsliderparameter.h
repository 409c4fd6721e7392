// Range fields (RANGE_SLIDER min%max%decimals…): a slider beside a number box, both kept within the
// range and to the definition's number of decimals.
#pragma once

#include "prompter/qzyvparameter.h"

class QDoubleSpinBox;
class QSlider;

class QZYVSliderParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVSliderParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                        QWidget* parent);

    QString widgetKind() const override { return QStringLiteral("slider"); }
    QString widgetValue() const override;
    QSlider* slider() const { return slider_; }
    QDoubleSpinBox* spinBox() const { return spin_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QSlider* slider_ = nullptr;
    QDoubleSpinBox* spin_ = nullptr;
    double scale_ = 1.0; // slider steps per unit
    int decimals_ = 0;
};
