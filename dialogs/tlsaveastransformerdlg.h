// "Export as Custom Transformer": the name, category, insert mode, folder and optional password of a
// custom transformer exported to a transformer file of its own. It writes nothing: the export command
// fills it, runs it and reads the answers back. The password leaves it only as an Argon2id hash, made
// when OK is pressed; a password that cannot be hashed keeps the dialog open with an error rather than
// exporting the transformer unprotected. An empty password field answers an empty text.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QPushButton;
class QZYVComboBox;
class QZYVLineEdit;
class QZYVParameter;
class QZYVPushButton;

namespace ui::param::model {
class StringValidator;
}

class TLSaveAsTransformerDlg : public QZYVDialog
{
    Q_OBJECT

public:
    explicit TLSaveAsTransformerDlg(QWidget* parent);
    ~TLSaveAsTransformerDlg() override;

    // The folders offered: of the resource folders, in order, those neither inside the installation
    // folder nor inside the application's data folder (plain prefix tests, letter case kept).
    static QStringList saveLocations(const QStringList& resourceFolders, const QString& installation,
                                     const QString& appData);

    void setTransformerName(const QString& name);
    QString transformerName() const;
    // In the category list box's own form (chosen categories joined by ",").
    void setCategory(const QString& category);
    QString category() const;
    // A listed folder becomes the current entry; any other is shown as typed. Nothing for an empty text.
    void setLocation(const QString& location);
    QString location() const;
    // Display texts and values alternately; the entry whose value is `current` (else the first) is chosen.
    void setTransformerInsertMode(const QList<QString>& displayAndValuePairs, const QString& current);
    QString transformerInsertMode() const;
    // The hash of the password typed, made when OK was pressed; empty when none was typed.
    QString password() const;
    // Scripted answers in test mode: "name", "category", "insertMode" (a stored value), "location" and
    // "password" (typed into its field; only its hash leaves the dialog), each when given.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);

    QZYVLineEdit* nameField() const { return name_; }
    QZYVLineEdit* passwordField() const { return password_; }
    QZYVComboBox* locationBox() const { return location_; }
    QZYVComboBox* insertModeBox() const { return insertMode_; }
    QZYVParameter* categoryBox() const { return category_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* browseButton() const;
    int lastLocationIndex() const { return lastLocationIndex_; }

public Q_SLOTS:
    void selectCustomLocation();
    void onSelectCustomLocation();
    void onOk();

private:
    void setupUi();
    void populateLocations();

    QZYVLineEdit* name_ = nullptr;
    QZYVLineEdit* password_ = nullptr;
    QZYVParameter* category_ = nullptr;
    QZYVComboBox* location_ = nullptr;
    QZYVComboBox* insertMode_ = nullptr;
    QZYVPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
    ui::param::model::StringValidator* locationValidator_ = nullptr;
    int lastLocationIndex_ = -1;
    QString passwordHash_;
};
