// What publishing a workspace to the server sees of one of its resource parameters (a parameter that
// names files, folders or a connection): its identity and value, and the rewrites a publish makes to
// upload the resources and point the parameter at their uploaded places.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace QZYVServerResource {

class IParameter
{
public:
    virtual ~IParameter() = default;

    // Unique within the workspace: document, owner and parameter, joined by ':'.
    virtual QString uid() const = 0;
    virtual QString description() const = 0;
    // The value fully expanded and decoded.
    virtual QString value() const = 0;
    // The value as stored.
    virtual QString rawValue() const = 0;
    virtual bool isEncoded() const = 0;
    virtual bool isParameterReference() const = 0;
    virtual bool isConditionallyHidden() const = 0;
    virtual bool isEnabled() const = 0;
    // Stores `value` as the parameter's value; answers the stored value from before.
    virtual QString updateValue(const QString& value) = 0;
    // Rewrites the paths the value names by `paths` (absolute path to its replacement); answers the
    // value written.
    virtual QString replaceResourcePaths(const QHash<QString, QString>& paths) = 0;
    // Stores the value with the workspace's own macros expanded; answers the stored value from before.
    virtual QString removeSystemMacros() = 0;
    virtual void setZipPaths(const QHash<QString, QList<QString>>& paths) = 0;
    virtual QHash<QString, QList<QString>> zipPaths() const = 0;
    // Whether the value is the parameter's own (not a reference to a global parameter).
    virtual bool isPublished() const = 0;
    virtual bool isTable() const = 0;
    // A table's values in the columns that name files to read; empty for other parameters.
    virtual QStringList getTableInputParameterValues() const = 0;
};

} // namespace QZYVServerResource
