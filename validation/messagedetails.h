// Where in a transformer definition a check stands: the JSON key path below the version, the file,
// whether warnings are written, the version and the parameter. Each check derives its own copy.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace xform::validation::detail {

struct MessageDetails
{
    QStringList jsonKeyPath;
    QString fileName;
    bool showWarnings = true;
    std::optional<qint32> version;
    std::optional<QString> parameterName;
};

} // namespace xform::validation::detail

namespace xform::validation {

// A copy with key appended to the key path.
detail::MessageDetails appendJsonKeyPath(const detail::MessageDetails& details, const QString& key);
// A copy naming the parameter being checked.
detail::MessageDetails setParameterName(const detail::MessageDetails& details, const QString& name);
// A copy for the checks of one version.
detail::MessageDetails setVersion(const detail::MessageDetails& details, qint32 version);

} // namespace xform::validation
