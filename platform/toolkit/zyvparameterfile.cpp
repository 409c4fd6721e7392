/*
 * Converts an argument list to the parameter file's text and back. Writing goes through text(),
 * which quotes each argument onto one line; reading splits the file into lines, sets aside the
 * header and the delete directive, and unquotes the rest. The two quoting functions must stay each
 * other's inverse, or arguments change between writer and reader.
 */
#include "toolkit/zyvparameterfile.h"

#include <QtCore/QFile>

namespace zyvutil {

QString rawQuotifyForMappingFile(const QString& text, const QString& extra)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('"'));
    for (const QChar c : text) {
        // Line breaks become two visible characters, so an argument never spans lines. The text
        // a"b is written as "a\"b". Keep n and r out of extra: their escapes would read back as
        // line breaks.
        if (c == QLatin1Char('\n'))
            out.append(QStringLiteral("\\n"));
        else if (c == QLatin1Char('\r'))
            out.append(QStringLiteral("\\r"));
        else if (c == QLatin1Char('\\') || c == QLatin1Char('"') || extra.contains(c))
            out.append(QLatin1Char('\\')).append(c);
        else
            out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

QStringList unquoteMappingFileLine(const QString& line)
{
    if (!line.startsWith(QLatin1Char('"')))
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            break;
        // The character after a backslash is consumed here, so an escaped quote does not end the
        // text. A lone backslash at the line's end is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            const QChar n = line.at(++i);
            out.append(n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n);
        } else {
            out.append(c);
        }
    }
    return {out};
}

} // namespace zyvutil

QByteArray ZYVParameterFile::text(const QStringList& arguments, bool workspaceRun)
{
    QString out = QStringLiteral("#! encoding=\"utf-8\"\n");
    if (workspaceRun)
        out += QStringLiteral("DELETE_FILE_AFTER_LOAD\n");
    for (const QString& a : arguments)
        out += zyvutil::rawQuotifyForMappingFile(a, QString()) + QLatin1Char('\n');
    return out.toUtf8();
}

bool ZYVParameterFile::write(const QString& path, const QStringList& arguments, bool workspaceRun, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray data = text(arguments, workspaceRun);
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ZYVParameterFile::read(const QString& path, QStringList* arguments, bool* deleteAfterLoad, QString* error)
{
    QFile file(path);
    // Files above 64 MiB are refused before being read. A missing file has size 0 and fails at
    // open() instead.
    if (file.size() > (qint64(64) << 20) || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.exists() ? QStringLiteral("cannot be read") : QStringLiteral("does not exist");
        return false;
    }
    // The final line feed yields one empty last line, skipped below. An empty argument survives,
    // because it is written as a pair of quotes.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool first = true;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (first) {
            first = false;
            if (line.startsWith(QLatin1String("#!")))
                continue;
        }
        if (line.isEmpty())
            continue;
        // Only the bare line counts; an argument with this same text arrives in quotes. The flag
        // is set but never cleared, so the caller must initialise it to false.
        if (line == QLatin1String("DELETE_FILE_AFTER_LOAD")) {
            if (deleteAfterLoad)
                *deleteAfterLoad = true;
            continue;
        }
        *arguments += zyvutil::unquoteMappingFileLine(line);
    }
    return true;
}
