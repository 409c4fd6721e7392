// One grid or guide setting bridged to the controls that show it: reads go to the settings with the
// setting's default, a control's change is written at once (a value equal to the default removes the
// key), and a change made in code is written and handed back to the controls. ConnectSettings binds a
// control both ways.
#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QSpinBox;
class QZYVColorButton;

class TLGridSettingsValue : public QObject
{
    Q_OBJECT

public:
    TLGridSettingsValue(const QString& key, const QVariant& defaultValue, QObject* parent);

    QString key() const { return key_; }
    QVariant defaultValue() const { return defaultValue_; }
    // Writes the value (removes the key for the default) and tells the controls.
    void setValue(const QVariant& value);
    QVariant currentValue() const;
    void unsetValue();

public Q_SLOTS:
    // A control changed: written at once, nothing told.
    void changeValue(const QVariant& value);

Q_SIGNALS:
    void valueChanged(const QVariant& value);
    void intValueChanged(int value);
    void boolValueChanged(bool value);
    void colorValueChanged(const QColor& value);

private:
    QString key_;
    QVariant defaultValue_;
};

void ConnectSettings(QGroupBox* box, TLGridSettingsValue* value);
void ConnectSettings(QCheckBox* box, TLGridSettingsValue* value);
void ConnectSettings(QSpinBox* box, TLGridSettingsValue* value);
void ConnectSettings(QZYVColorButton* button, TLGridSettingsValue* value);
