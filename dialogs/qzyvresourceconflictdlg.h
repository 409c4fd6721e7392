// Settles a name conflict when a resource (a custom transformer, a custom format) is installed under a
// name already taken: overwrite what is installed, or install under a new name, proposed free and
// checked as it is typed. The caller gives every text but the check's, and whether overwriting is
// offered at all; it reads overwrite() and name() after acceptance.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QSet>

class QPushButton;
class QZYVLabel;
class QZYVLineEdit;
class QZYVRadioButton;

class QZYVResourceConflictDlg : public QZYVDialog
{
    Q_OBJECT

public:
    static const QString kResourceConflictHelp; // "resource_conflict_help.htm"

    QZYVResourceConflictDlg(const QString& title, const QString& text, const QString& overwriteText,
                            const QString& newNameText, const QString& cancelToolTip, const QString& name,
                            QSet<QString>& existingNames, QWidget* parent, bool allowOverwrite);
    ~QZYVResourceConflictDlg() override;

    bool overwrite() const;
    QString name() const;

    QZYVRadioButton* overwriteChoice() const { return overwriteChoice_; }
    QZYVRadioButton* newNameChoice() const { return newNameChoice_; }
    QZYVLineEdit* nameField() const { return nameField_; }
    QPushButton* okButton() const { return ok_; }

private:
    QZYVRadioButton* newNameChoice_ = nullptr;
    QZYVLabel* newNameText_ = nullptr;
    QZYVRadioButton* overwriteChoice_ = nullptr;
    QZYVLabel* overwriteText_ = nullptr;
    QZYVLineEdit* nameField_ = nullptr;
    QSet<QString> existingNames_;
    QPushButton* ok_ = nullptr;
};
