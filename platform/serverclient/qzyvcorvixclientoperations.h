// What the editor asks of the connected ZYV Corvix server: publishing the open workspace (first time, with
// the publish dialog, or again, where it went last time, without asking) and fetching a workspace or a
// data-virtualization definition into a new folder of the user's own. Every dialog and error box runs
// through the interaction layer; every transfer is corvix_rest_api::RestClient's. A failure is told in an
// error box naming what failed and what the server answered, and changes nothing on the editor's side.
//
// The server properties a workspace keeps are "key=value" texts; the client reads and writes
// "repository" and "item" (where the workspace was published) and keeps the others as they are.
#pragma once

#include "wsmodel/zyvcorvixmetadata.h"

#include <QString>
#include <QStringList>

class QWidget;
class QZYVAbstractTrellanCallback;

class QZYVCorvixClientOperations
{
public:
    enum DialogType : int { WorkspaceDialog = 0, DataVirtualizationDialog = 1 };
    using DVParameters = ZYVCorvixMetadata::DataVirtualization;

    static QZYVCorvixClientOperations* instance();

    // Publishes the workspace at `path` (its name; the callback saves the copy that is sent) after the
    // publish dialog. `properties` in and out: the workspace's server properties. `publishedBefore`:
    // the workspace was published in this session (the name it went under, `firstName`, is proposed).
    bool publish(const QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                 bool publishedBefore, const QString& firstName, QWidget* parent);
    // Publishes it again where the properties say it went, under `firstName`, replacing what is there,
    // without a dialog; with no record of where it went, as publish() does.
    bool republish(const QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                   const QString& firstName, const QString& secondName, QWidget* parent);
    // The same for a data-virtualization workspace, whose definition record goes with it.
    bool publishDV(const QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                   bool publishedBefore, const DVParameters& dvParameters, QWidget* parent);
    bool republishDV(const QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                     const DVParameters& dvParameters, QWidget* parent);

    // Asks which item to download (`dialogType`: WorkspaceDialog or DataVirtualizationDialog) and
    // downloads it into a new folder (0700); `path` the file, `properties` the item's server properties,
    // `dvParameters` its data-virtualization record (the generation directives it carries written beside
    // the file). False, with nothing left behind, when cancelled or refused. `component`: telemetry.
    bool fetch(QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
               DVParameters& dvParameters, int dialogType, int component, QWidget* parent);

    // A server property's value; empty when the properties hold none.
    static QString property(const QStringList& properties, const QString& key);
    static void setProperty(QStringList& properties, const QString& key, const QString& value);

private:
    struct Target
    {
        QString repository;
        QString name;
        QString description;
    };
    bool publishItem(const QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                     const QString& kind, const Target* known, const QString& proposedName,
                     const DVParameters* dvParameters, QWidget* parent);
};
