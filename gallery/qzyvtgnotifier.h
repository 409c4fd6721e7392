// The gallery's notifier: the process-wide object with signals only, through which the application, the
// document controller, the main window, the insert action, the parameter editor and the gallery services
// tell the transformer gallery and the quick-add popup that something they show changed. The emitters do
// not know the listeners. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

class QZYVTgNotifier : public QObject
{
    Q_OBJECT

public:
    // The notifier of the process, made on first use.
    static QZYVTgNotifier* instance();

Q_SIGNALS:
    // Another canvas came to the front.
    void currentDocumentChanged();
    // A document's metadata changed through the document-properties editor.
    void transformerMetadataChanged();
    // A linked custom-transformer definition was deleted.
    void transformerDefinitionDeleted(const QString& name);
    // Someone asked for the transformer listing to be reloaded.
    void transformerReloadRequested();
    // The transformer catalogue was reloaded.
    void transformersReloaded();
    // A transformer was just inserted.
    void transformerUsed(const QString& name);
    // A transformer was downloaded from the online catalogue and loaded.
    void zyvPelloxTransformerDownloaded(const QString& name);
    // The folder of embedded transformers is to be rebuilt; true while a new workspace is prepared.
    void rebuildEmbeddedFolder(bool newWorkspace);

private:
    QZYVTgNotifier() = default;
};
