#include "validationfixture.h"

#include "xformdef/zqxjreader.h"

#include <QRegularExpression>

#include <iostream>

namespace validationtest {

CoutCapture::CoutCapture() : previous_(std::cout.rdbuf(buffer_.rdbuf())) { }

CoutCapture::~CoutCapture()
{
    std::cout.rdbuf(previous_);
}

QByteArray CoutCapture::bytes() const
{
    const std::string text = buffer_.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

QStringList CoutCapture::lines() const
{
    QStringList lines = QString::fromUtf8(bytes()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

ui::xform::def::TransformerVersion makeVersion(int number, const QStringList& changeLog)
{
    ui::xform::def::TransformerVersion version;
    version.number = number;
    version.changeLog = changeLog;
    return version;
}

ui::xform::def::Transformer makeTransformer(const QString& name, const QList<int>& versionNumbers)
{
    ui::xform::def::Transformer transformer;
    transformer.info.name = name;
    transformer.info.categories = QStringList{QStringLiteral("Attributes")};
    for (const int number : versionNumbers)
        transformer.versions.append(makeVersion(number));
    return transformer;
}

ui::param::def::Parameter textParameter(const QString& name, const QString& prompt)
{
    return ui::param::def::Parameter(name, ui::param::def::TextSettings(), prompt);
}

ui::param::def::Parameter choiceParameter(const QString& name, const QStringList& values)
{
    ui::param::def::Parameter parameter(name, ui::param::def::DropdownSettings(), QStringLiteral("Choose:"));
    ui::param::def::ChoiceSettings settings;
    QList<ui::param::def::ChoiceElement> choices;
    for (const QString& value : values)
        choices.append(ui::param::def::makeChoiceElement(value));
    settings.choices = choices;
    parameter.setChoiceSettings(settings);
    return parameter;
}

QStringList validationLines(const ui::xform::def::Transformer& transformer, const QString& fileName, bool showWarnings,
                            xform::validation::ValidationResult* result)
{
    CoutCapture capture;
    const auto outcome = xform::validation::validateTransformer(transformer, fileName, showWarnings);
    if (result)
        *result = outcome;
    return capture.lines();
}

QStringList findingsOf(const QByteArray& definition)
{
    QList<QString> errors;
    const ui::xform::def::Transformer transformer = ui::xform::def::toTransformer(definition, errors);
    if (!errors.isEmpty())
        return {QStringLiteral("unreadable: ") + errors.join(QLatin1Char(' '))};
    static const QRegularExpression suffix(QStringLiteral(" \\[(Parameter '[^']*', )?Version \\d+\\]$"));
    QStringList out;
    for (QString line : validationLines(transformer, QStringLiteral("T.zqxj"))) {
        const bool error = line.contains(QLatin1String(" : error XFORMVAL : "));
        line = line.section(QStringLiteral(" XFORMVAL : "), 1);
        line.remove(QStringLiteral("Transformer Validation Failed: "));
        line.remove(suffix);
        out.append((error ? QStringLiteral("E: ") : QStringLiteral("W: ")) + line);
    }
    return out;
}

} // namespace validationtest
