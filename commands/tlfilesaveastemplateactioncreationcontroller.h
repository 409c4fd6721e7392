// The program's side of saving a workspace as a template: the model's template procedure calls it for
// the user's answers (path, metadata, files to include, publishing and data caches), to write the
// chosen metadata as an undoable edit and to draw the template's picture. One per run of the command.
#pragma once

#include "wsmodel/templatecreationcontroller.h"

#include <QCoreApplication>

class TLSuperDocView;

class TLFileSaveAsTemplateActionCreationController : public TemplateCreationController
{
    Q_DECLARE_TR_FUNCTIONS(TLFileSaveAsTemplateActionCreationController)

public:
    // `view` draws the picture; null draws none.
    explicit TLFileSaveAsTemplateActionCreationController(TLSuperDocView* view);
    ~TLFileSaveAsTemplateActionCreationController() override;

    bool prepareCreation(const QString& proposedPath, const QList<QString>& referencedFiles,
                         const QHash<QString, QString>& metadata, bool useDefaultWorkspaceFolder) override;
    void setPrimaryDocumentMetadata(TLSuperDoc* superDoc, const QHash<QString, QString>& metadata) override;
    void performPublishToZYVServer() override;
    void savePreviewImage(const QString& path) override;

    QString path() const override { return path_; }
    QHash<QString, QString> metadataValues() const override { return metadata_; }
    QList<QString> filesToInclude() const override { return files_; }
    bool publishToZYVServerRequested() const override { return publish_; }
    bool saveDataCachesRequested() const override { return saveCaches_; }

    // Whether the last prepareCreation offered the data-cache choice (the workspace caches data).
    bool dataCachesOffered() const { return cachesOffered_; }

private:
    TLSuperDocView* view_;
    QString path_;
    QHash<QString, QString> metadata_;
    QList<QString> files_;
    bool publish_ = false;
    bool saveCaches_ = false;
    bool cachesOffered_ = false;
};
