#include "encodingsdb.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace ui::core {

const EncodingsDB& EncodingsDB::instance()
{
    static const EncodingsDB database;
    return database;
}

EncodingsDB::EncodingsDB()
{
    for (const QByteArray& name : QTextCodec::availableCodecs())
        names_.append(QString::fromLatin1(name));
    names_.removeDuplicates();
    std::sort(names_.begin(), names_.end());
}

QStringList EncodingsDB::encodingsMatchingPattern(const QString& pattern) const
{
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList matching;
    if (!wildcard.isValid())
        return matching;
    for (const QString& name : names_)
        if (wildcard.match(name).hasMatch())
            matching.append(name);
    return matching;
}

bool EncodingsDB::encodingInfo(const QString& name, QString& canonicalName, QString& description, int& mib) const
{
    if (name.isEmpty())
        return false;
    const QTextCodec* codec = QTextCodec::codecForName(name.toLatin1());
    if (!codec)
        return false;
    canonicalName = QString::fromLatin1(codec->name());
    QStringList aliases;
    for (const QByteArray& alias : codec->aliases())
        aliases.append(QString::fromLatin1(alias));
    description = aliases.isEmpty()
        ? canonicalName
        : canonicalName + QStringLiteral(" (") + aliases.join(QStringLiteral(", ")) + QLatin1Char(')');
    mib = codec->mibEnum();
    return true;
}

} // namespace ui::core
