/*
 * Turns findings into report lines and hands the severity back to the caller. writeError and
 * writeWarning build the text with createOutputMessage and pass it to writeCustomBuildStepOutput,
 * the one place that touches the stream. They return their result so that a check can report and
 * return in a single statement.
 */
#include "validation/reportoutput.h"

#include <iostream>

namespace xform::validation {

void writeCustomBuildStepOutput(const std::optional<QString>& file, const QString& message, bool isError,
                                const std::optional<qint32>& line)
{
    QString location;
    // A line number given without a file is dropped, and the location stays empty.
    if (file)
        location = line ? QStringLiteral("%1(%2)").arg(*file, QString::number(*line)) : *file;
    const QString text = isError ? QStringLiteral("Transformer Validation Failed: ") + message : message;
    // One pass: text put in for one marker is never scanned for the others.
    QString reportLine = QStringLiteral("%1 : %2 XFORMVAL : %3")
                             .arg(location, isError ? QStringLiteral("error") : QStringLiteral("warning"), text);
    // One finding is one line: a line break inside a name or a message would start a second, forged one.
    for (QChar& c : reportLine)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // Converted first, because the length passed to write must count UTF-8 bytes, not QString
    // characters.
    const QByteArray bytes = reportLine.toUtf8();
    std::cout.write(bytes.constData(), bytes.size());
    std::cout << '\n' << std::flush;
}

QString createOutputMessage(const QString& message, const detail::MessageDetails& details)
{
    QString output;
    if (!details.jsonKeyPath.isEmpty())
        output = details.jsonKeyPath.join(QStringLiteral(": ")) + QStringLiteral(": ");
    output += message;
    // The suffix depends on the version: a parameter name without a version is not printed.
    if (details.version) {
        if (details.parameterName)
            output += QStringLiteral(" [Parameter '%1', Version %2]")
                          .arg(*details.parameterName, QString::number(*details.version));
        else
            output += QStringLiteral(" [Version %1]").arg(*details.version);
    }
    return output;
}

ValidationResult writeError(const QString& message, const detail::MessageDetails& details)
{
    writeCustomBuildStepOutput(details.fileName, createOutputMessage(message, details), true, std::nullopt);
    return ValidationResult::Error;
}

ValidationResult writeWarning(const QString& message, const detail::MessageDetails& details)
{
    // The switch silences the line, not the result, so hidden warnings still reach the overall
    // result.
    if (details.showWarnings)
        writeCustomBuildStepOutput(details.fileName, createOutputMessage(message, details), false, std::nullopt);
    return ValidationResult::Warning;
}

} // namespace xform::validation
