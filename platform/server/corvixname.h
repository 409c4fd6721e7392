// The rule for the names a server of the suite keeps (repositories, items, deployment parameters, named
// connections, web services, database types), shared by the local server and the client: a name is also
// a file name when it is downloaded, so it may hold no path separator and no "..", no control character
// and no bidirectional control (which would show it as another name). Both ends refuse a name that breaks it before anything is stored or sent.
#pragma once

#include <QtCore/QString>

namespace corvix_rest_api {

inline constexpr int kMaxNameLength = 255;

// Marks, embeddings, overrides and isolates that make a text read otherwise than it is
// ("evil<U+202E>gpj.zqw" shows as "evilwqz.jpg").
inline bool isBidirectionalControl(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

inline QString codePoint(QChar c)
{
    return QStringLiteral("U+%1").arg(QString::number(unsigned(c.unicode()), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// The name as a message may show it: control characters and bidirectional controls as <U+XXXX>.
inline QString shownName(const QString& name)
{
    QString shown;
    for (const QChar c : name)
        shown += c.category() == QChar::Other_Control || isBidirectionalControl(c) ? QLatin1Char('<') + codePoint(c) + QLatin1Char('>')
                                                                                  : QString(c);
    return shown;
}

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
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the name holds a control character");
        if (isBidirectionalControl(c))
            return QStringLiteral("the name holds a bidirectional control character (%1)").arg(codePoint(c));
    }
    return QString();
}

inline bool isValidName(const QString& name)
{
    return nameProblem(name).isEmpty();
}

} // namespace corvix_rest_api
