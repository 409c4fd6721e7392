// The developer dialog that chooses how the signed-in user's organisation answers: its assistant and
// assistant-context permissions, its name, whether the answer comes as a background check, and a simulated
// failure of the check (an HTTP status code and an optional message). It only collects the answers; the
// Switch Org Permissions command hands them to the account manager. Scripted runs set its fields by object
// name through applyScriptedValues ("Yes"/"No" for the boxes, text for the lines).
#pragma once

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QZYVCheckBox;

class TESTENV_TLSwitchOrgPermissionsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        bool aiEnabled = false;
        bool aiContextEnabled = false;
        QString organisationName;
        bool backgroundCheck = true;
        int httpStatusCode = 0;
        QString errorMessage;
    };

    TESTENV_TLSwitchOrgPermissionsDialog(const QString& userName, const Values& current, QWidget* parent);

    // What the user chose; a status code that is not a 32-bit decimal number is 0.
    Values values() const;
    // The status code field read as the account manager takes it.
    static int statusCodeFromText(const QString& text);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QLabel* status_ = nullptr;
    QZYVCheckBox* aiEnabled_ = nullptr;
    QZYVCheckBox* aiContext_ = nullptr;
    QLineEdit* organisation_ = nullptr;
    QZYVCheckBox* backgroundCheck_ = nullptr;
    QLineEdit* statusCode_ = nullptr;
    QLineEdit* message_ = nullptr;
};
