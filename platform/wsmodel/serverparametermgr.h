// What a main document remembers of publishing it to the server: the server properties the publishing
// wizard chose, the workspace title and file name it was last saved under for publishing, the uploaded
// places its resources were given (local path to the path on the server), and how each named connection
// it refers to is to be uploaded; and, for a workspace fetched from the server's data virtualization, the
// record of that definition (DVParameters). Saved in the workspace file; not recorded (publishing is not
// an edit).
#pragma once

#include "zyvcorvixmetadata.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class ServerParameterMgr
{
public:
    using DVParameters = ZYVCorvixMetadata::DataVirtualization;

    const QStringList& properties() const { return properties_; }
    void setProperties(const QStringList& properties) { properties_ = properties; }

    // The name the workspace was last published under, and its file name.
    const QString& firstName() const { return firstName_; }
    void setFirstName(const QString& name) { firstName_ = name; }
    const QString& secondName() const { return secondName_; }
    void setSecondName(const QString& name) { secondName_ = name; }

    // Absolute local path to what publishing made of it.
    const QHash<QString, QString>& resourcePaths() const { return resourcePaths_; }
    void setResourcePaths(const QHash<QString, QString>& paths) { resourcePaths_ = paths; }

    // A connection's upload mode (ZYVCorvixMetadata::NamedConnection::UploadMode); `fallback` for a
    // connection the workspace holds no choice for.
    int connectionUploadMode(const QString& name, int fallback) const { return uploadModes_.value(name, fallback); }
    void setConnectionUploadMode(const QString& name, int mode) { uploadModes_.insert(name, mode); }
    void clearConnectionUploadMode(const QString& name) { uploadModes_.remove(name); }
    // Connection name to upload mode, in name order.
    const QMap<QString, int>& connectionUploadModes() const { return uploadModes_; }

    // The data-virtualization definition the workspace was fetched as; none for other workspaces.
    const std::optional<DVParameters>& dvParameters() const { return dvParameters_; }
    void setDVParameters(const std::optional<DVParameters>& parameters) { dvParameters_ = parameters; }

    // Nothing of publishing is remembered (the data-virtualization record aside, which is saved apart).
    bool isPublishingRecordEmpty() const
    {
        return properties_.isEmpty() && firstName_.isEmpty() && secondName_.isEmpty() && resourcePaths_.isEmpty()
            && uploadModes_.isEmpty();
    }
    bool isEmpty() const { return isPublishingRecordEmpty() && !dvParameters_; }
    void clear() { *this = ServerParameterMgr(); }

    bool operator==(const ServerParameterMgr&) const = default;

private:
    QStringList properties_;
    QString firstName_;
    QString secondName_;
    QHash<QString, QString> resourcePaths_;
    QMap<QString, int> uploadModes_;
    std::optional<DVParameters> dvParameters_;
};
