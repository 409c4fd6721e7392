/*
 * Turns the text settings of a dataset into the separator, encoding and header flag that the CSV
 * code works with. from() is the entry point and leaves the first two to the static helpers. A
 * missing setting arrives as an empty string and falls back to its default, while an unknown
 * encoding ends in an exception.
 */
#include "engine/zyvcsvsettings.h"

#include "engine/zyvengineerror.h"

ZYVCsvSettings ZYVCsvSettings::from(const QHash<QString, QString>& settings, bool reader, const QString& path)
{
    ZYVCsvSettings out;
    out.separator = separatorFrom(settings.value(QStringLiteral("SEPARATOR")));
    out.encoding = encodingFrom(settings.value(QStringLiteral("ENCODING")), path);
    const QString header = settings.value(reader ? QStringLiteral("SKIP_HEADER") : QStringLiteral("WRITE_FIELD_NAMES")).trimmed();
    // Only "No", "false" (in any case) and "0" switch the header off; a missing setting is an
    // empty string, matches none of them and leaves it on.
    out.header = header.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0 && header != QLatin1String("0")
                 && header.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    return out;
}

QChar ZYVCsvSettings::separatorFrom(const QString& setting)
{
    // A single character is the separator itself, blanks too (a decoded "<space>" or "<u0009>").
    if (setting.size() == 1)
        return setting.at(0);
    // Several blanks trim to nothing and so give the comma, while a blank in double quotes
    // survives, because the quotes come off after the trim.
    QString s = setting.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    if (s.isEmpty() || s == QLatin1String("<comma>"))
        return QLatin1Char(',');
    if (s.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 || s == QLatin1String("<u0009>") || s == QLatin1String("\\t"))
        return QLatin1Char('\t');
    if (s == QLatin1String("<space>") || s.compare(QLatin1String("space"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(' ');
    // Four hex digits between "<u" and ">": "<u003B>" has 7 characters, "003B" is read as 0x3B,
    // and the separator is ';'.
    if (s.startsWith(QLatin1String("<u")) && s.endsWith(QLatin1Char('>')) && s.size() == 7) {
        bool ok = false;
        const uint code = s.mid(2, 4).toUInt(&ok, 16);
        if (ok)
            return QChar(char16_t(code));
    }
    return s.at(0);
}

ZYVTextCodec::Encoding ZYVCsvSettings::encodingFrom(const QString& setting, const QString& path)
{
    const std::optional<ZYVTextCodec::Encoding> encoding = ZYVTextCodec::encodingFor(setting);
    if (!encoding)
        throw ZYVEngineError(path, 0, QStringLiteral("the encoding '%1' is not one the engine reads or writes "
                                                     "(UTF-8, ISO-8859-1, windows-1252, UTF-16)").arg(setting.trimmed()));
    return *encoding;
}
