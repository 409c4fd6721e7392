/*
 * Keeps a whole-number slider and a decimal number box in step by multiplying with a power of ten
 * taken from the number of decimals. A move of either widget sets the other with its signals
 * blocked, then commits the value read from the box, which is the one source of the parameter's
 * text.
 */
#include "prompter/qzyvsliderparameter.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSlider>

#include <cmath>

QZYVSliderParameter::QZYVSliderParameter(ui::param::model::Parameter* parameter,
                                         const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    double minimum = 0;
    double maximum = 100;
    double increment = 1;
    if (const auto* range = parameter->definition().settingsAs<ui::param::def::RangeSettings>()) {
        minimum = range->minimum();
        maximum = range->maximum();
        // The decimals are held to 0 to 6, which also bounds the scale. An increment of zero or
        // less becomes the smallest step shown: with 2 decimals, 0.01.
        decimals_ = qBound(0, range->decimals(), 6);
        increment = range->increment() > 0 ? range->increment() : std::pow(10.0, -decimals_);
    }
    scale_ = std::pow(10.0, decimals_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("slider"));
    // With 2 decimals the scale is 100, so a range of 0 to 1.5 gives slider positions 0 to 150.
    slider_->setRange(int(std::lround(minimum * scale_)), int(std::lround(maximum * scale_)));
    // An increment finer than the decimals would round to 0, a step that moves nothing, hence the
    // minimum of 1.
    slider_->setSingleStep(qMax(1, int(std::lround(increment * scale_))));
    spin_ = new QDoubleSpinBox(this);
    spin_->setObjectName(QStringLiteral("editor"));
    spin_->setDecimals(decimals_);
    spin_->setRange(minimum, maximum);
    spin_->setSingleStep(increment);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // Without the blocker the box would answer by setting the slider and committing a second
        // time.
        const QSignalBlocker blocker(spin_);
        spin_->setValue(position / scale_);
        commitValue(widgetValue());
    });
    connect(spin_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(int(std::lround(value * scale_)));
        commitValue(widgetValue());
    });
    editorRow()->addWidget(slider_, 1);
    editorRow()->addWidget(spin_);
    finishSetup();
}

QString QZYVSliderParameter::widgetValue() const
{
    return QString::number(spin_->value(), 'f', decimals_);
}

void QZYVSliderParameter::showValue(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return; // the form marks the value; the field keeps its position
    // Both are blocked so that showing a value does not commit it back; each widget clamps the
    // number to its own range.
    const QSignalBlocker spinBlocker(spin_);
    const QSignalBlocker sliderBlocker(slider_);
    spin_->setValue(number);
    slider_->setValue(int(std::lround(number * scale_)));
}

QWidget* QZYVSliderParameter::valueWidget() const
{
    return spin_;
}

#include "moc_qzyvsliderparameter.cpp"
