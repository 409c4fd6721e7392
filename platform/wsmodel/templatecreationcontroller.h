// What saving a workspace as a template needs from the program: the user's answers (where, which
// metadata, which files, whether to publish and to keep data caches), the workspace's metadata
// written as an undoable edit, the canvas picture and the publishing wizard.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class TLSuperDoc;

class TemplateCreationController
{
public:
    virtual ~TemplateCreationController() = default;

    // Asks the user; `proposedPath` may be empty, `referencedFiles` are the files the workspace
    // reads, `unsaved` tells that the workspace was never saved. True when the user went on.
    virtual bool prepareCreation(const QString& proposedPath, const QList<QString>& referencedFiles,
                                 const QHash<QString, QString>& metadata, bool unsaved) = 0;
    virtual void setPrimaryDocumentMetadata(TLSuperDoc* superDoc, const QHash<QString, QString>& metadata) = 0;
    virtual void performPublishToZYVServer() = 0;
    // Writes the template's picture (PNG) at `path`.
    virtual void savePreviewImage(const QString& path) = 0;

    virtual QString path() const = 0;
    virtual QHash<QString, QString> metadataValues() const = 0;
    virtual QList<QString> filesToInclude() const = 0;
    virtual bool publishToZYVServerRequested() const = 0;
    virtual bool saveDataCachesRequested() const = 0;
};
