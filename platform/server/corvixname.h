// The rule for the names a server of the suite keeps (repositories, items, deployment parameters, named
// connections, web services, database types), shared by the local server and the client: a name is also
// a file name when it is downloaded, so it may hold no path separator and no "..", and no control
// character. Both ends refuse a name that breaks it before anything is stored or sent.
#pragma once

#include <QtCore/QString>

namespace corvix_rest_api {

inline constexpr int kMaxNameLength = 255;

// Empty when the name may be used; otherwise why not (in words for a message).
inline QString nameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("the name is empty");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("the name is longer than %1 characters").arg(kMaxNameLength);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("the name holds a path separator");
    if (name.contains(QLatin1String("..")) || name == QLatin1String("."))
        return QStringLiteral("the name holds \"..\"");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("the name holds a control character");
    return QString();
}

inline bool isValidName(const QString& name)
{
    return nameProblem(name).isEmpty();
}

} // namespace corvix_rest_api
