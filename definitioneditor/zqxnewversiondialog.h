// The New Version dialog: says which version is made from which, and takes the new version's change
// log. OK is enabled only while the change log is valid.
#pragma once

#include <widgets/qzyvdialog.h>

#include <QVariantMap>

class QDialogButtonBox;
class QZYVTextEdit;

class ZqxNewVersionDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // newNumber is made from baseNumber, the newest version.
    ZqxNewVersionDialog(int newNumber, int baseNumber, QWidget* parent);
    ~ZqxNewVersionDialog() override;

    // The change log typed, white space trimmed at both ends.
    QString changeLog() const;
    QZYVTextEdit* changeLogEdit() const { return edit_; }
    bool isOkEnabled() const;

    // Test mode: "changeLog" types the change log.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QZYVTextEdit* edit_;
    QDialogButtonBox* buttons_;
};
