/*
 * Splits the head of a workspace into name and value tags and finds where the body begins. The
 * text reader walks the lines after the magic line, carrying a byte position and a line number
 * together so that errors and the body start can be located. The JSON reader applies the same
 * rules for names, duplicates and size to an array of objects. Both finish by checking that the
 * tags would still fit after a later save. Bad input leaves through WorkspaceLoaderException, so a
 * caller gets no half-read header.
 */
#include "zqwheader.h"

#include "tlsuperdocrecoverymanager.h"
#include "workspaceloaderexception.h"
#include "workspacepassword.h"
#include "workspacesaver.h"
#include "xmlcomponentwriter.h"

#include "uicore/parsabletext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QSet>

namespace {
// Returns the line starting at from without its LF or CRLF, and sets next to the start of the
// following line. For "ab\r\ncd" from 0 the LF is at 3, so next is 4 and the result is "ab". A
// last line without LF sets next to data.size(), which ends the loop in read.
QByteArray zqwheaderLine(const QByteArray& data, qsizetype from, qsizetype& next)
{
    qsizetype end = data.indexOf('\n', from);
    next = end < 0 ? data.size() : end + 1;
    if (end < 0)
        end = data.size();
    QByteArray line = data.mid(from, end - from);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
} // namespace

bool ZQWHeader::hasMagic(const QByteArray& data)
{
    // A UTF-8 byte order mark is skipped. The whole line has to equal the magic, so even a
    // trailing space makes the test fail.
    qsizetype from = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype next = 0;
    return zqwheaderLine(data, from, next) == XMLComponentWriter::kMagic;
}

ZQWHeader ZQWHeader::read(const QByteArray& data, const QString& file)
{
    ZQWHeader header;
    // Positions count from the start of data, byte order mark included, so bodyOffset can be used
    // on the same buffer without correction.
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype next = 0;
    const QByteArray magic = zqwheaderLine(data, pos, next);
    if (magic != XMLComponentWriter::kMagic)
        throw WorkspaceLoaderException(QStringLiteral("not a workspace: the first line is not \"%1\"")
                                           .arg(QLatin1String(XMLComponentWriter::kMagic)),
                                       file, 1, 1);
    int line = 2;
    pos = next;
    QSet<QString> seen;
    while (pos < data.size()) {
        const QByteArray text = zqwheaderLine(data, pos, next);
        // Blank lines are skipped between tags and also before the body, so bodyOffset lands on
        // the first line with content, or on data.size() when there is none.
        if (text.trimmed().isEmpty()) {
            pos = next;
            ++line;
            continue;
        }
        // pos still points at the start of this line, so the body keeps it whole, leading blanks
        // included.
        if (!text.startsWith("#!"))
            break;
        // Tested before the append: exactly kMaxTags tags are accepted and the next tag line
        // throws, without reading the rest of an oversized header.
        if (header.tags.size() >= kMaxTags)
            throw WorkspaceLoaderException(QStringLiteral("more than %1 header lines").arg(kMaxTags), file, line, 1);
        // #! NAME="value"
        qsizetype i = 2;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // Indexes are zero-based and reported columns one-based. In #! NAME="v" the name starts at
        // 3 (column 4), the equals sign is at 7 and the value starts at 9.
        const qsizetype nameStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != ' ')
            ++i;
        const QString name = QString::fromLatin1(text.mid(nameStart, i - nameStart));
        if (!XMLComponentWriter::isHeaderName(name))
            throw WorkspaceLoaderException(QStringLiteral("malformed header line: expected NAME=\"value\""), file, line,
                                           int(nameStart) + 1);
        // The size test comes first because text[i + 1] is read after it: #! NAME= has 8 bytes and
        // i is 7, so it throws here. A space before the equals sign is refused too, since the name
        // scan stops at the space.
        if (i + 1 >= text.size() || text[i] != '=' || text[i + 1] != '"')
            throw WorkspaceLoaderException(QStringLiteral("malformed header line: expected =\" after %1").arg(name),
                                           file, line, int(i) + 1);
        const qsizetype valueStart = i + 2;
        // The first quote closes the value. A bare quote inside a value therefore ends it early,
        // and what follows is reported as text after the value.
        const qsizetype close = text.indexOf('"', valueStart);
        if (close < 0)
            throw WorkspaceLoaderException(QStringLiteral("malformed header line: the value is not closed"), file, line,
                                           int(text.size()) + 1);
        if (!text.mid(close + 1).trimmed().isEmpty())
            throw WorkspaceLoaderException(QStringLiteral("malformed header line: text after the value"), file, line,
                                           int(close) + 2);
        // Names must be unique, because value() returns the first match and linesWhenSaved counts
        // each name once.
        if (seen.contains(name))
            throw WorkspaceLoaderException(QStringLiteral("the header tag %1 appears twice").arg(name), file, line,
                                           int(nameStart) + 1);
        seen.insert(name);
        // Decoding comes after the closing quote was found in the raw bytes, so a quote produced
        // by decoding cannot end the value.
        header.tags.append(
            {name, ui::core::zyvParsableTextDecode(QString::fromUtf8(text.mid(valueStart, close - valueStart)))});
        pos = next;
        ++line;
    }
    // By now line is where the body starts, so this error points just past the tags rather than at
    // one of them.
    if (!fitsWhenSaved(header.tags))
        throw WorkspaceLoaderException(tooManyWhenSaved(header.tags), file, line, 1);
    header.bodyOffset = pos;
    header.bodyLine = line;
    return header;
}

const QStringList& ZQWHeader::tagsASaveMayAdd()
{
    static const QStringList names{WorkspaceSaver::kParmLastSaveBuild,
                                   WorkspaceSaver::kParmLastSaveDate,
                                   WorkspacePassword::kParmPassword,
                                   TLSuperDocRecoveryManager::kTagRecoveryFor,
                                   QStringLiteral("INSPECTOR_DIR"),
                                   QStringLiteral("RUN_OBJECTS"),
                                   QStringLiteral("RUN_WORKSPACE")};
    return names;
}

int ZQWHeader::linesWhenSaved(const QList<QPair<QString, QString>>& tags)
{
    // Starts from all the names a save may add and takes off those already present. With 7 such
    // names and 10 tags holding 2 of them, 5 are added and the result is 15. A repeated name would
    // be taken off twice, so the tags must be unique.
    int added = int(tagsASaveMayAdd().size());
    for (const auto& t : tags)
        if (tagsASaveMayAdd().contains(t.first))
            --added;
    return int(tags.size()) + added;
}

bool ZQWHeader::fitsWhenSaved(const QList<QPair<QString, QString>>& tags)
{
    // The plain count is tested first, so linesWhenSaved only narrows a size to int that is within
    // kMaxTags. 99,993 tags with none of the 7 names just fit; 99,994 do not.
    return tags.size() <= kMaxTags && linesWhenSaved(tags) <= kMaxTags;
}

QString ZQWHeader::tooManyWhenSaved(const QList<QPair<QString, QString>>& tags)
{
    return QStringLiteral("%1 header lines: with those a save may add (%2) that is more than %3")
        .arg(tags.size())
        .arg(tagsASaveMayAdd().join(QStringLiteral(", ")))
        .arg(kMaxTags);
}

QList<QPair<QString, QString>> ZQWHeader::fromJson(const QJsonArray& entries, const QString& file)
{
    QList<QPair<QString, QString>> tags;
    QSet<QString> seen;
    if (entries.size() > kMaxTags)
        throw WorkspaceLoaderException(QStringLiteral("more than %1 header lines").arg(kMaxTags), file);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("header entry %1: ").arg(i + 1);
        // For an entry that is not an object, toObject gives an empty one, so the lookups below
        // are harmless and the isObject test then refuses it.
        const QJsonObject entry = entries.at(i).toObject();
        const QJsonValue name = entry.value(QStringLiteral("name"));
        const QJsonValue value = entry.value(QStringLiteral("value"));
        if (!entries.at(i).isObject() || !name.isString() || !value.isString())
            throw WorkspaceLoaderException(where + QStringLiteral("expected {\"name\": \"NAME\", \"value\": \"text\"}"),
                                           file);
        if (!XMLComponentWriter::isHeaderName(name.toString()))
            throw WorkspaceLoaderException(where + QStringLiteral("malformed header name \"%1\"").arg(name.toString()),
                                           file);
        if (seen.contains(name.toString()))
            throw WorkspaceLoaderException(
                where + QStringLiteral("the header tag %1 appears twice").arg(name.toString()), file);
        seen.insert(name.toString());
        // The value is stored as the JSON string gives it, without the parsable-text decoding that
        // read applies.
        tags.append({name.toString(), value.toString()});
    }
    if (!fitsWhenSaved(tags))
        throw WorkspaceLoaderException(tooManyWhenSaved(tags), file);
    return tags;
}

bool ZQWHeader::contains(const QString& name) const
{
    for (const auto& t : tags)
        if (t.first == name)
            return true;
    return false;
}

QString ZQWHeader::value(const QString& name, const QString& fallback) const
{
    // A tag that is present with an empty value returns that empty value; the fallback is only for
    // a missing name.
    for (const auto& t : tags)
        if (t.first == name)
            return t.second;
    return fallback;
}
