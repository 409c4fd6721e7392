// The Paths page of the options: the folders the suite's programs use. The temporary folder can be
// changed (an existing folder the user may write to); it takes effect at once and at the next start.
#pragma once

#include "options/optionspage.h"

class QLineEdit;

class TLSettingsPaths : public OptionsPage
{
    Q_OBJECT

public:
    // The setting of the temporary folder (empty: the default one).
    static const QString kTemporaryFolderKey; // "Settings/TemporaryFolder"

    explicit TLSettingsPaths(QWidget* parent = nullptr);
    ~TLSettingsPaths() override;

    QString title() const override;
    bool apply(QString* error) override;
    QLineEdit* temporaryFolder() const { return temporary_; }

    // Makes the stored temporary folder the process's own (programs call it at start).
    static void applyStoredTemporaryFolder();

private:
    QLineEdit* temporary_;
    QString shownTemporary_;
};
