// "Save as Template": where to write a workspace template (.zqwt), its descriptive properties, which of
// the workspace's referenced files go in, and either its data caches or publishing to a ZYV Corvix
// server (never both). It writes nothing: the save-as-template command fills it, runs it and reads the
// answers back. Ticked files that turn out to be missing are left out once the user agrees.
//
// In test mode a scripted answer's "values" set the location ("TemplateLocation", as typed), tick or
// clear referenced files by path ("Yes"/"No") and the two boxes ("check", "saveCache": "Yes"/"No").
#pragma once

#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class QPushButton;
class QZYVCheckBox;
class QZYVDocumentPropertiesWidget;
class QZYVLineEdit;
class QZYVSelectionWidget;
class QZYVToolButton;

class QZYVSaveAsTemplateDlg : public QZYVDialog
{
    Q_OBJECT

public:
    QZYVSaveAsTemplateDlg(const QHash<QString, QString>& metadata, bool useDefaultWorkspaceFolder,
                          QWidget* parent);
    ~QZYVSaveAsTemplateDlg() override;

    QString templateFilePath() const;
    // Not a user edit: an existing file there is still asked about.
    void setTemplateFilePath(const QString& path);
    void setReferencedFiles(const QList<QString>& files);
    // The ticked files, without those found missing and left out.
    QList<QString> filesToInclude() const;
    void setDataCachesAvailable(bool available);
    bool publishToZyvServerRequested() const;
    bool saveDataCachesRequested() const;
    // The properties panel's values; an empty TITLE becomes the location's file name without its last
    // suffix.
    QHash<QString, QString> metadataValues() const;

    // The folder the location starts in.
    QString startFolder() const;

    QZYVLineEdit* locationField() const { return location_; }
    QZYVSelectionWidget* fileList() const { return files_; }
    QZYVCheckBox* publishBox() const { return publish_; }
    QZYVCheckBox* dataCacheBox() const { return saveCache_; }
    QZYVDocumentPropertiesWidget* propertiesPanel() const { return properties_; }
    QPushButton* okButton() const { return ok_; }
    QZYVToolButton* browseButton() const { return browse_; }
    bool confirmOverwrite() const { return confirmOverwrite_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void selectDestination();
    void onOk();
    bool verifyFilesToAdd();
    void onLocationChanged(const QString& text);

private:
    void setupUi();

    QZYVCheckBox* publish_ = nullptr;
    QZYVCheckBox* saveCache_ = nullptr;
    QZYVLineEdit* location_ = nullptr;
    QZYVSelectionWidget* files_ = nullptr;
    QZYVDocumentPropertiesWidget* properties_ = nullptr;
    QZYVToolButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool confirmOverwrite_ = true;
    QHash<QString, QString> metadata_;
    bool useDefaultWorkspaceFolder_ = false;
};
