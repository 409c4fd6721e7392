// Asks for a password: a prompt, a hidden entry field, OK and Cancel. The password is handed to the
// caller only; it is never logged or recorded (in test mode the record shows a mask).
#pragma once

#include "widgets/qzyvdialog.h"

class QLineEdit;

class QZYVPasswordPromptDialog : public QZYVDialog
{
    Q_OBJECT

public:
    explicit QZYVPasswordPromptDialog(const QString& prompt, QWidget* parent = nullptr);
    ~QZYVPasswordPromptDialog() override;

    QString enteredPassword() const;

    // The password entered; a null text when the user cancelled (an accepted empty entry is an empty,
    // non-null text). In test mode the script's answer (kind "password", text the prompt).
    static QString password(const QString& prompt, QWidget* parent = nullptr);

private:
    QLineEdit* field_;
};
