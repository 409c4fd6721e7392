/*
 * Produces the text form that ZqxReader reads, from a ZqxFile that was read or built in memory.
 * problem() is the gate: text() returns nothing and write() fails when it finds a reason, so no
 * output is made that breaks the rules it tests. A version that still has its lines as read is
 * written from those, otherwise sectionLines() builds them from the fields; signature() hashes the
 * same choice of lines.
 */
#include "zqxwriter.h"

#include "zqxreader.h"

#include <toolkit/atomicfile.h>
#include <toolkit/parsabletext.h>

#include <QRegularExpression>
#include <QSet>

namespace ui::xform::def {

namespace {

// A lone carriage return counts too, because the reader strips one from the end of a line and the
// text would not come back the same.
bool spansLines(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The lines a version is written with: its content as read, else its fields.
QStringList linesOf(const ZqxFile::Version& version)
{
    // Content wins over the fields, so a changed field of a version that was read reaches the
    // output only after its content has been cleared.
    return version.content.isEmpty() ? ZqxWriter::sectionLines(version) : version.content;
}

} // namespace

// Change log and warning texts are encoded, while ports, definition lines and body go out raw;
// that is why problem() tests those. Version 2 with the optional input "Clipper" starts with
// "VERSION 2" and "OPTIONAL_INPUT_PORT Clipper" if it has no log or warning.
QStringList ZqxWriter::sectionLines(const ZqxFile::Version& version)
{
    QStringList lines;
    lines.append(QStringLiteral("VERSION %1").arg(version.number));
    for (const QString& entry : version.changeLog)
        lines.append(QStringLiteral("CHANGE_LOG ") + vxk::encodeParsableText(entry));
    if (!version.upgradeWarning.isEmpty())
        lines.append(QStringLiteral("UPGRADE_WARNING ") + vxk::encodeParsableText(version.upgradeWarning));
    for (const QString& port : version.inputPorts)
        lines.append((version.optionalInputPorts.contains(port) ? QStringLiteral("OPTIONAL_INPUT_PORT ")
                                                                : QStringLiteral("INPUT_PORT "))
                     + port);
    for (const QString& port : version.outputPorts)
        lines.append(QStringLiteral("OUTPUT_PORT ") + port);
    if (!version.dataProcessingType.isEmpty())
        lines.append(QStringLiteral("DATA_PROCESSING_TYPE ") + version.dataProcessingType);
    lines += version.definitionLines;
    // An empty body gets no markers; reading the section back gives an empty body all the same.
    if (!version.body.isEmpty()) {
        lines.append(QStringLiteral("BODY_BEGIN"));
        lines += version.body;
        lines.append(QStringLiteral("BODY_END"));
    }
    return lines;
}

// Taken over the lines text() would write, so a version that was read and still has its content
// keeps the signature the reader gave it.
QString ZqxWriter::signature(const ZqxFile::Version& version)
{
    return ZqxReader::contentSignature(linesOf(version));
}

// Returns the first reason found, or an empty string when the file can be written. The checks
// mirror what the reader would refuse or change.
QString ZqxWriter::problem(const ZqxFile& file)
{
    static const QRegularExpression tagName(QStringLiteral("^[A-Z0-9_]+$"));
    const QString title = file.headerValue(QStringLiteral("TITLE"));
    if (title.trimmed().isEmpty())
        return QStringLiteral("the definition has no TITLE");
    // The reader trims the name after the opening marker but not the decoded TITLE, so " Clip"
    // would come back as "Clip" in the section and no longer match.
    if (title != title.trimmed() || spansLines(title))
        return QStringLiteral("the name '%1' cannot be written on one line").arg(title);
    for (const auto& [name, value] : file.header) {
        Q_UNUSED(value);
        if (!tagName.match(name).hasMatch())
            return QStringLiteral("'%1' is not an upper-case tag name").arg(name);
    }
    if (file.versions.isEmpty())
        return QStringLiteral("the definition has no version");
    QSet<int> numbers;
    for (const ZqxFile::Version& version : file.versions) {
        if (version.number <= 0)
            return QStringLiteral("version %1 is not a positive number").arg(version.number);
        if (numbers.contains(version.number))
            return QStringLiteral("version %1 is given twice").arg(version.number);
        numbers.insert(version.number);
        // An empty name is accepted because text() puts the title on each section's marker anyway.
        if (!version.name.isEmpty() && version.name != title)
            return QStringLiteral("version %1 names '%2', not '%3'").arg(version.number).arg(version.name, title);
        // The checks below concern the fields, which are written only when there is no content.
        if (!version.content.isEmpty())
            continue;
        // A port name runs to the end of its line, and the reader trims that line: "A " would come
        // back as "A".
        for (const QStringList* list : {&version.inputPorts, &version.outputPorts})
            for (const QString& port : *list)
                if (port.trimmed().isEmpty() || port != port.trimmed() || spansLines(port))
                    return QStringLiteral("version %1 has a port named '%2'").arg(version.number).arg(port);
        for (const QString& line : version.definitionLines)
            if (spansLines(line))
                return QStringLiteral("a definition line of version %1 spans lines").arg(version.number);
        // The reader compares the trimmed line, so even an indented BODY_END would close the body
        // and turn the lines after it into statements.
        for (const QString& line : version.body)
            if (spansLines(line) || line.trimmed() == QLatin1String("BODY_END"))
                return QStringLiteral("the body of version %1 holds a line that ends it early").arg(version.number);
    }
    return QString();
}

// An empty result can only mean that problem() found something, since valid output holds at least
// the magic line.
QByteArray ZqxWriter::text(const ZqxFile& file)
{
    if (!problem(file).isEmpty())
        return QByteArray();
    const QString title = file.headerValue(QStringLiteral("TITLE"));
    QStringList lines{QString::fromLatin1(ZqxReader::kMagic)};
    for (const auto& [name, value] : file.header)
        lines.append(QStringLiteral("#! %1=\"%2\"").arg(name, ZqxReader::encodeHeaderValue(value)));
    for (const ZqxFile::Version& version : file.versions) {
        // The blank line falls between sections, where the reader skips it, so it does not become
        // part of any signature.
        lines.append(QString());
        lines.append(QStringLiteral("# TRANSFORMER_BEGIN ") + title);
        lines += linesOf(version);
        lines.append(QStringLiteral("# TRANSFORMER_END"));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool ZqxWriter::write(const ZqxFile& file, const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Checked here although text() checks again: text() reports a problem only as an empty array,
    // which would otherwise be written over the existing file. On success error is left untouched.
    const QString reason = problem(file);
    if (!reason.isEmpty())
        return fail(reason);
    if (QString failure; !vxk::AtomicFile::writeFile(path, text(file), &failure))
        return fail(failure);
    return true;
}

} // namespace ui::xform::def
