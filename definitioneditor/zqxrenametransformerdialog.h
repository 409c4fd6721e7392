// Renaming a transformer: a dialog asks for the new name and checks it against the current name and the
// names the transformer had before; a question then recommends saving under a file name that matches
// the new name, or overwriting the current file. renameTransformer runs both steps and says what the
// user decided; it changes nothing itself.
#pragma once

#include <widgets/qzyvdialog.h>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QZYVLineEdit;

struct ZqxRenameResult
{
    QString newName;
    QList<QString> updatedAliases;
    bool overwrite = false;
};

// The shared title of the rename dialog, its error boxes and its save-as question.
QString renameTransformerTitle();

std::optional<ZqxRenameResult> renameTransformer(const QString& currentName, const QList<QString>& historicalNames,
                                                 QWidget* parent);

namespace detail {

class ZqxRenameTransformerDialog : public QZYVDialog
{
    Q_OBJECT

public:
    ZqxRenameTransformerDialog(const QString& currentName, const QList<QString>& historicalNames, QWidget* parent);
    ~ZqxRenameTransformerDialog() override;

    QString getNewName() const;
    // Shows an error box for the first check the name fails; true when it passes them all.
    bool validateName(const QString& name);
    QZYVLineEdit* nameEdit() const { return newName_; }

    // Test mode: "newName" types the new name.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private slots:
    void onNextClicked();

private:
    void setupUI();

    QString currentName_;
    QList<QString> historicalNames_;
    QZYVLineEdit* newName_ = nullptr;
};

} // namespace detail
