#include "parsabletext.h"

#include "toolkit/parsabletext.h"

namespace ui::core {

QString zyvParsableTextEncode(const QString& text)
{
    return vxk::encodeParsableText(text);
}

QString zyvParsableTextDecode(const QString& text)
{
    return vxk::decodeParsableText(text);
}

QStringList zyvParsableTextDecodedSplit(const QString& text, const QString& separator)
{
    QStringList parts;
    if (text.isEmpty())
        return parts;
    const QStringList raw = separator.isEmpty() ? QStringList{text} : text.split(separator, Qt::KeepEmptyParts);
    parts.reserve(raw.size());
    for (const QString& part : raw)
        parts << zyvParsableTextDecode(part);
    return parts;
}

QString zyvParsableTextEncodedJoin(const QStringList& items, const QString& separator)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts << zyvParsableTextEncode(item);
    return parts.join(separator);
}

} // namespace ui::core

namespace qzyv {

QString zyvParsableTextEncodeExtra(const QString& text, QChar extra, const QString& replacement)
{
    QString result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != extra)
            continue;
        result += ui::core::zyvParsableTextEncode(text.mid(start, i - start));
        if (i < text.size())
            result += replacement;
        start = i + 1;
    }
    return result;
}

} // namespace qzyv
