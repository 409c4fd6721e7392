// How the server client and the prompter's logger reach the workspace editor without knowing it: the
// editor makes one implementation of this interface at start-up and publishes it as
// QZYVUtil::gTrellanInfo until shutdown. Null in programs that are not the editor.
#pragma once

#include "uicore/loglevel.h"

#include <QList>
#include <QString>

class IQZYVTrellanCallback
{
public:
    virtual ~IQZYVTrellanCallback() = default;

    // Whether the transformer catalogue knows a transformer of that name (any version), or the open
    // workspace embeds a custom transformer of that name.
    virtual bool transformerExists(const QString& name) = 0;
    // The log window: emptied, shown, and one line added.
    virtual void clearLog() = 0;
    virtual void showLog() = 0;
    virtual void logMessage(const QString& text, const ui::core::LogLevel& level) = 0;
    // The kind of server item the open document publishes as (0 none, 1 workspace, 2 custom format,
    // 3 custom transformer).
    virtual int serverItemType() = 0;
    // The custom transformer's name when the open document is a transformer definition.
    virtual QString customTransformerName() = 0;
};

class QZYVAbstractTrellanCallback : public IQZYVTrellanCallback
{
public:
    // Saves the copy of the open workspace that publishing sends, as `fileName` in a new folder of the
    // user's own, remembering the server properties and the name it is published under (`firstName`);
    // `path` is the copy (empty when it could not be saved, after the user was told). A program that is
    // not the editor has no workspace to publish.
    virtual bool saveWorkspaceForPublishing(const QList<QString>& properties, const QString& firstName,
                                            const QString& fileName, QString& path)
    {
        Q_UNUSED(properties);
        Q_UNUSED(firstName);
        Q_UNUSED(fileName);
        path.clear();
        return false;
    }
};

namespace QZYVUtil {
// The editor's callback while the editor runs; null otherwise.
extern QZYVAbstractTrellanCallback* gTrellanInfo;
} // namespace QZYVUtil
