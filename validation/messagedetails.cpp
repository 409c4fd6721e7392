/*
 * Each function copies the details it is given, changes one field of the copy and returns it, so a
 * nested check can extend its context without affecting its caller or the checks beside it.
 */
#include "validation/messagedetails.h"

namespace xform::validation {

detail::MessageDetails appendJsonKeyPath(const detail::MessageDetails& details, const QString& key)
{
    detail::MessageDetails copy = details;
    copy.jsonKeyPath.append(key);
    return copy;
}

detail::MessageDetails setParameterName(const detail::MessageDetails& details, const QString& name)
{
    detail::MessageDetails copy = details;
    copy.parameterName = name;
    return copy;
}

detail::MessageDetails setVersion(const detail::MessageDetails& details, qint32 version)
{
    detail::MessageDetails copy = details;
    copy.version = version;
    return copy;
}

} // namespace xform::validation
