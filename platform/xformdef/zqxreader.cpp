/*
 * Parses a definition file line by line into a ZqxFile, collecting errors instead of stopping at
 * the first one. read() guards against odd or oversized files and hands the bytes to parse(),
 * which walks the lines with a four-state machine and gathers candidate sections. Sections that
 * broke a rule are only marked during the walk; a final pass drops them, checks names and version
 * numbers across the file, and signs what remains. The header-value and signature helpers are
 * static because ZqxWriter uses them too, which keeps both directions of the format in step.
 */
#include "zqxreader.h"

#include <toolkit/parsabletext.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ui::xform::def {

namespace {

// The two section markers are matched as prefixes of a trimmed line, since a name follows the
// first. BODY_END has to be the whole trimmed line, so a body line that merely contains the word
// does not close the body.
const QString kBegin = QStringLiteral("# TRANSFORMER_BEGIN");
const QString kEnd = QStringLiteral("# TRANSFORMER_END");
const QString kBodyBegin = QStringLiteral("BODY_BEGIN");
const QString kBodyEnd = QStringLiteral("BODY_END");

// Unlike trimmed(), this keeps leading white space, so indentation still counts in the signature:
// "  GUI x \t" becomes "  GUI x". A line of blanks only becomes empty.
QString stripTrailing(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// A section while it is being read. hasVersion tells a VERSION that was accepted from a number
// never set, and failed keeps a section in the list, so that parsing can go on, until the final
// pass skips it.
struct Section
{
    ZqxFile::Version version;
    bool hasVersion = false;
    bool failed = false;
};

} // namespace

bool ZqxReader::isZqxFile(const QString& path)
{
    QFile file(path);
    // A pipe or a device is never opened: opening one waits for a writer that may never come.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The length limit keeps a large file without line breaks from being read whole just to be
    // turned down.
    const QByteArray first = file.readLine(64).trimmed();
    return first == kMagic;
}

ZqxFile ZqxReader::read(const QString& path) const
{
    // A path that does not exist passes the two checks below and gets its error from open(). Line
    // -1 marks an error that concerns the whole file; zqxErrorText() leaves the line prefix out
    // for it.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        ZqxFile result;
        result.path = path;
        result.errors.append({-1, QStringLiteral("is not a regular file")});
        return result;
    }
    // Turned down by size before any byte is read. parse() repeats the test for contents handed to
    // it directly and for a file that grew after this check.
    if (info.exists() && info.size() > kMaxFileSize) {
        ZqxFile result;
        result.path = path;
        result.errors.append({-1, QStringLiteral("File is larger than %1 bytes").arg(kMaxFileSize)});
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZqxFile result;
        result.path = path;
        result.errors.append({-1, QStringLiteral("Cannot read file: %1").arg(file.errorString())});
        return result;
    }
    // What the file holds, and never more than a byte past the limit, so that a larger file is still refused:
    // asking for the limit itself would reserve 64 MiB for every file read.
    return parse(file.read(std::min(file.size(), kMaxFileSize) + 1), path);
}

ZqxFile ZqxReader::parse(const QByteArray& contents, const QString& path) const
{
    ZqxFile result;
    result.path = path;
    if (contents.size() > kMaxFileSize) {
        result.errors.append({-1, QStringLiteral("File is larger than %1 bytes").arg(kMaxFileSize)});
        return result;
    }

    // Splitting at line feeds and then dropping one carriage return per line makes CRLF and LF
    // files give the same lines, and so the same signatures.
    QStringList lines = QString::fromUtf8(contents).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String(kMagic)) {
        result.errors.append(
            {1, QStringLiteral("Not a transformer definition: the first line must be %1").arg(QLatin1String(kMagic))});
        return result;
    }

    // The value group is greedy and runs to the last quote on the line: #! TITLE="Clip" gives
    // TITLE and Clip. The tag pattern must agree with the one in ZqxWriter::problem().
    static const QRegularExpression headerLine(QStringLiteral("^#!\\s*([A-Z0-9_]+)=\"(.*)\"\\s*$"));
    static const QSet<QString> dataProcessingWords{QStringLiteral("source"), QStringLiteral("destination"),
                                                   QStringLiteral("both"), QStringLiteral("neither")};

    enum class State { Header, Between, Section, Body };
    State state = State::Header;
    QList<Section> sections;
    auto error = [&](int line, const QString& message) { result.errors.append({line, message}); };
    // Besides reporting, this condemns the newest section. Use it only while the problem belongs
    // to that section; outside one, error() is right, because the newest section is then already
    // closed and must be kept.
    auto fail = [&](int line, const QString& message) {
        error(line, message);
        if (!sections.isEmpty())
            sections.last().failed = true;
    };

    // Index 0 is the magic line, already checked. Reported line numbers count from 1, hence i + 1.
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString& raw = lines.at(i);
        const QString trimmed = raw.trimmed();

        // Tested before all else, so that markers, header lines and statements inside a body stay
        // plain data. content receives each raw line including BODY_END, while body receives only
        // the lines before it.
        if (state == State::Body) {
            sections.last().version.content.append(raw);
            if (trimmed == kBodyEnd)
                state = State::Section;
            else
                sections.last().version.body.append(raw);
            continue;
        }

        if (state == State::Section) {
            Section& section = sections.last();
            // The marker lines never enter content, so neither they nor the name on the opening
            // marker affect the signature.
            if (trimmed.startsWith(kEnd)) {
                state = State::Between;
                continue;
            }
            // An opening marker inside an open section ends that section as failed. fail() has to
            // run before the new section is appended below, or it would condemn the new one.
            if (trimmed.startsWith(kBegin)) {
                fail(lineNo,
                     QStringLiteral("Section of version starting at line %1 is not closed")
                         .arg(section.version.firstLine));
                state = State::Between; // fall through to open the new section below
            } else {
                // Stored before the keyword is looked at, so blank lines, comments and the exact
                // spacing survive into the signature and into what ZqxWriter writes back.
                section.version.content.append(raw);
                if (trimmed.isEmpty())
                    continue;
                // Only the first space separates: "INPUT_PORT My Port" gives INPUT_PORT and "My
                // Port". A tab does not, so "VERSION<tab>3" is one unknown keyword.
                const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
                const QString keyword = blank < 0 ? trimmed : trimmed.left(blank);
                const QString rest = blank < 0 ? QString() : trimmed.mid(blank + 1);
                ZqxFile::Version& v = section.version;
                if (keyword == QLatin1String("VERSION")) {
                    // Zero, negative, non-numeric and overflowing numbers are all refused.
                    // hasVersion then stays false, but the section is marked failed, so the final
                    // pass does not report a missing VERSION as well.
                    bool ok = false;
                    const int number = rest.trimmed().toInt(&ok);
                    if (section.hasVersion)
                        fail(lineNo, QStringLiteral("VERSION given twice in one section"));
                    else if (!ok || number <= 0)
                        fail(lineNo, QStringLiteral("Invalid version number '%1'").arg(rest));
                    else {
                        v.number = number;
                        section.hasVersion = true;
                    }
                } else if (keyword == QLatin1String("CHANGE_LOG")) {
                    // Each CHANGE_LOG line adds an entry, whereas a repeated UPGRADE_WARNING
                    // replaces the earlier one.
                    v.changeLog.append(vxk::decodeParsableText(rest));
                } else if (keyword == QLatin1String("UPGRADE_WARNING")) {
                    v.upgradeWarning = vxk::decodeParsableText(rest);
                } else if (keyword == QLatin1String("INPUT_PORT") || keyword == QLatin1String("OPTIONAL_INPUT_PORT")) {
                    if (rest.isEmpty()) {
                        fail(lineNo, QStringLiteral("%1 without a port name").arg(keyword));
                    } else {
                        // An optional port goes into both lists: inputPorts keeps the order of all
                        // inputs, and optionalInputPorts is looked up by name.
                        v.inputPorts.append(rest);
                        if (keyword.startsWith(QLatin1String("OPTIONAL")))
                            v.optionalInputPorts.append(rest);
                    }
                } else if (keyword == QLatin1String("OUTPUT_PORT")) {
                    if (rest.isEmpty())
                        fail(lineNo, QStringLiteral("OUTPUT_PORT without a port name"));
                    else
                        v.outputPorts.append(rest);
                } else if (keyword == QLatin1String("DATA_PROCESSING_TYPE")) {
                    if (!dataProcessingWords.contains(rest))
                        fail(lineNo, QStringLiteral("Unknown data processing type '%1'").arg(rest));
                    else
                        v.dataProcessingType = rest;
                } else if (keyword == QLatin1String("GUI") || keyword == QLatin1String("DEFAULT_VALUE")
                           || keyword == QLatin1String("DEFAULT_MACRO")) {
                    // Kept whole, keyword included, because the form builder interprets these
                    // lines later, during migration.
                    v.definitionLines.append(trimmed);
                } else if (keyword == kBodyBegin) {
                    state = State::Body;
                } else if (keyword.startsWith(QLatin1Char('#'))) {
                    // a comment inside a section
                } else {
                    fail(lineNo, QStringLiteral("Unknown statement '%1'").arg(keyword));
                }
                continue;
            }
        }

        // Header or between sections.
        if (trimmed.isEmpty())
            continue;
        // This test has to come before the one for plain comments, since a header line also starts
        // with '#' and would otherwise be skipped silently.
        if (trimmed.startsWith(QLatin1String("#!"))) {
            const auto match = headerLine.match(trimmed);
            if (state != State::Header)
                error(lineNo, QStringLiteral("Header line after the first section"));
            else if (!match.hasMatch())
                error(lineNo, QStringLiteral("Malformed header line; expected #! NAME=\"value\""));
            else
                result.header.append({match.captured(1), decodeHeaderValue(match.captured(2))});
            continue;
        }
        if (trimmed.startsWith(kBegin)) {
            Section section;
            section.version.firstLine = lineNo;
            section.version.name = trimmed.mid(kBegin.size()).trimmed();
            // Appended before the name is checked, so that fail() marks this section and not the
            // one before it.
            sections.append(section);
            if (section.version.name.isEmpty())
                fail(lineNo, QStringLiteral("Transformer section without a name"));
            state = State::Section;
            continue;
        }
        if (trimmed.startsWith(kEnd)) {
            error(lineNo, QStringLiteral("%1 without a matching %2").arg(kEnd, kBegin));
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('#')))
            continue;
        error(lineNo, QStringLiteral("Statement outside a transformer section"));
    }

    // The input ended inside a section. The error points at the line that opened it, as the end of
    // the file would not show which section is meant.
    if (state == State::Section || state == State::Body) {
        const Section& open = sections.last();
        error(open.version.firstLine,
              state == State::Body ? QStringLiteral("BODY_BEGIN without BODY_END")
                                   : QStringLiteral("Section is not closed with %1").arg(kEnd));
        sections.last().failed = true;
    }

    // Without a TITLE, the first section that did not fail and has a VERSION sets the name for the
    // rest. With TITLE "Clip", a section named "Clipper" is reported and dropped.
    const QString title = result.headerValue(QStringLiteral("TITLE"));
    QString expectedName = title;
    QSet<int> numbers;
    for (Section& section : sections) {
        if (section.failed)
            continue;
        ZqxFile::Version& v = section.version;
        if (!section.hasVersion) {
            error(v.firstLine, QStringLiteral("Section without VERSION"));
            continue;
        }
        if (expectedName.isEmpty())
            expectedName = v.name;
        if (v.name != expectedName) {
            error(v.firstLine,
                  title.isEmpty()
                      ? QStringLiteral("Section names '%1' but the file defines '%2'").arg(v.name, expectedName)
                      : QStringLiteral("Section names '%1' but TITLE is '%2'").arg(v.name, expectedName));
            continue;
        }
        // Of two sections with the same number the first is kept. Numbers are recorded only after
        // the name check, so a section dropped for its name does not block its number.
        if (numbers.contains(v.number)) {
            error(v.firstLine, QStringLiteral("Version %1 is defined twice").arg(v.number));
            continue;
        }
        numbers.insert(v.number);
        // The default fills the field only; content is untouched. A section that spells out
        // "neither" therefore has a different signature from one that leaves the line out.
        if (v.dataProcessingType.isEmpty())
            v.dataProcessingType = QStringLiteral("neither");
        v.signature = contentSignature(v.content);
        result.versions.append(v);
    }
    return result;
}

// Works in one pass over the characters, so names it has just written are not escaped again. Text
// that already looks like a name survives too: <lf> becomes <lt>lf<gt>, and a"b becomes a<quote>b.
QString ZqxReader::encodeHeaderValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("<quote>"); break;
        case '<': out += QLatin1String("<lt>"); break;
        case '>': out += QLatin1String("<gt>"); break;
        case '\r': out += QLatin1String("<cr>"); break;
        case '\n': out += QLatin1String("<lf>"); break;
        default: out += c;
        }
    }
    return out;
}

QString ZqxReader::decodeHeaderValue(const QString& value)
{
    return vxk::decodeParsableText(value);
}

// {"VERSION 1  ", "INPUT_PORT A"} is hashed as "VERSION 1\nINPUT_PORT A", with no line feed at the
// end. Blank lines and leading white space count, so adding either changes the signature.
QString ZqxReader::contentSignature(const QStringList& content)
{
    QStringList lines;
    lines.reserve(content.size());
    for (const QString& line : content)
        lines.append(stripTrailing(line));
    const QByteArray bytes = lines.join(QLatin1Char('\n')).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace ui::xform::def
