/*
 * Stores grid and guide settings through the settings manager and ties them to Qt controls in both
 * directions. A user's edit arrives in changeValue, which stores it silently; setValue stores a
 * value and then signals, so the controls follow. A control that changes this way fires its own
 * signal and lands in changeValue again, and the round ends there because changeValue emits
 * nothing.
 */
#include "canvas/tlgridsettingsvalue.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvcolorbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>

namespace {

// Switches and numbers are read and written as flags, colours as numbers (the settings' kinds).
ui::core::ZYVStatValType gridValueKind(const QVariant& value)
{
    // A QVariant holding an int converts to bool as well, so 150 and true both give the flag kind;
    // a QColor does not convert, which leaves it the number kind.
    return value.canConvert<bool>() ? ui::core::kStatValFlag : ui::core::kStatValNumber;
}

// A stored value as a colour: another type is converted, what does not convert is the invalid colour.
QColor gridValueColour(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    QColor colour;
    if (!QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QColor>(), &colour))
        return QColor();
    return colour;
}

} // namespace

TLGridSettingsValue::TLGridSettingsValue(const QString& key, const QVariant& defaultValue, QObject* parent)
    : QObject(parent), key_(key), defaultValue_(defaultValue)
{ }

QVariant TLGridSettingsValue::currentValue() const
{
    return ui::core::SettingsManager::instance()->value(gridValueKind(defaultValue_), key_, defaultValue_);
}

void TLGridSettingsValue::unsetValue()
{
    ui::core::SettingsManager::instance()->unsetValue(key_, ui::core::kStatValNumber, defaultValue_);
}

void TLGridSettingsValue::changeValue(const QVariant& value)
{
    if (value == defaultValue_)
        unsetValue();
    else
        ui::core::SettingsManager::instance()->setValue(gridValueKind(value), key_, value);
}

void TLGridSettingsValue::setValue(const QVariant& value)
{
    if (value == defaultValue_)
        unsetValue();
    else
        ui::core::SettingsManager::instance()->setValue(ui::core::kStatValNumber, key_, value);
    Q_EMIT valueChanged(value);
    // The typed signals follow what the variant converts to, not what it holds: an int of 40 sends
    // both intValueChanged(40) and boolValueChanged(true), while a QColor sends only
    // colorValueChanged of the three.
    if (value.canConvert<int>())
        Q_EMIT intValueChanged(value.toInt());
    if (value.canConvert<bool>())
        Q_EMIT boolValueChanged(value.toBool());
    if (value.canConvert<QColor>())
        Q_EMIT colorValueChanged(gridValueColour(value));
}

void ConnectSettings(QGroupBox* box, TLGridSettingsValue* value)
{
    box->setChecked(value->currentValue().toBool());
    QObject::connect(box, &QGroupBox::toggled, value, [value](bool on) { value->changeValue(QVariant(on)); });
    QObject::connect(value, &TLGridSettingsValue::boolValueChanged, box, &QGroupBox::setChecked);
}

void ConnectSettings(QCheckBox* box, TLGridSettingsValue* value)
{
    box->setChecked(value->currentValue().toBool());
    QObject::connect(box, &QCheckBox::toggled, value, [value](bool on) { value->changeValue(QVariant(on)); });
    QObject::connect(value, &TLGridSettingsValue::boolValueChanged, box, &QCheckBox::setChecked);
}

void ConnectSettings(QSpinBox* box, TLGridSettingsValue* value)
{
    // The stored number is loaded before the connections exist, so showing it does not write it
    // back. This matters because QSpinBox::setValue clamps to the box's range, and the clamped
    // number would otherwise be stored.
    box->setValue(value->currentValue().toInt());
    QObject::connect(box, &QSpinBox::valueChanged, value, [value](int number) { value->changeValue(QVariant(number)); });
    QObject::connect(value, &TLGridSettingsValue::intValueChanged, box, &QSpinBox::setValue);
}

void ConnectSettings(QZYVColorButton* button, TLGridSettingsValue* value)
{
    button->setCurrentColor(gridValueColour(value->currentValue()));
    QObject::connect(button, &QZYVColorButton::colorChanged, value,
                     [value](const QColor& colour) { value->changeValue(QVariant(colour)); });
    QObject::connect(value, &TLGridSettingsValue::colorValueChanged, button, &QZYVColorButton::changeColor);
}

#include "moc_tlgridsettingsvalue.cpp"
