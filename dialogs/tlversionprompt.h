// Asks which version of a custom transformer to work with when its file holds several versions:
// create a new version, or edit one of the existing versions chosen from a list. The document
// controller and the comparison views run it modally and take getVersion() once it is accepted.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QRadioButton;
class QZYVComboBox;

class TLVersionPrompt : public QZYVDialog
{
    Q_OBJECT

public:
    // `requestedVersion`: the version the caller asked for, preselected in the list, or -1 for none.
    // `newVersionFlag`: whether creating a new version is offered.
    TLVersionPrompt(const QString& transformerName, const QList<int>& versions, bool newVersionFlag,
                    int requestedVersion, QWidget* parent = nullptr);
    ~TLVersionPrompt() override;

    // The new version (one more than the highest listed, at least 1) while "Create New Version" is
    // checked; otherwise the version chosen in the list, 0 when the list has none.
    int getVersion() const;

    // Test mode: a script's "versioncmb" value picks that version in the list, with "Edit Existing
    // Version" checked; the record gives the version the dialog answers and its message.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private Q_SLOTS:
    // The version list is enabled exactly while "Edit Existing Version" is checked.
    void onRadioChange();

private:
    int newVersion_ = 1;
    QRadioButton* newVersionButton_ = nullptr;
    QRadioButton* editButton_ = nullptr;
    QZYVComboBox* versionList_ = nullptr;
    QLabel* message_ = nullptr;
};
