/*
 * Reads a rule's parameters through the value callback and turns what cannot be used into
 * exceptions that name the transformer. The typed readers build on text(), which decodes what
 * raw() fetches, while the list readers split the raw value first and decode the pieces after.
 * Problems tied to one feature go to an error text or a warning instead, so the run can carry on.
 */
#include "engine/zyvrulecontext.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"

#include "toolkit/parsabletext.h"

#include <cmath>
#include <limits>

// A missing callback, an unknown parameter and an empty value look the same to callers: an empty
// text.
QString ZYVRuleContext::raw(const QString& name) const
{
    if (!value)
        return QString();
    return value(name).value_or(QString());
}

QString ZYVRuleContext::text(const QString& name) const
{
    return vxk::decodeParsableText(raw(name));
}

QString ZYVRuleContext::required(const QString& name) const
{
    const QString v = text(name);
    if (v.isEmpty())
        failParameter(name, QStringLiteral("a value is required"));
    return v;
}

// Takes the raw value because a comma that appears through decoding must not split a name.
QStringList ZYVRuleContext::names(const QString& name) const
{
    return splitNames(raw(name));
}

QStringList ZYVRuleContext::fields(const QString& name) const
{
    return splitFields(raw(name));
}

// Returns the spelling from choices, so callers can compare it exactly: a stored "yes" comes back
// as "Yes" when that is the choice. An empty value fails unless the empty text is among the
// choices.
QString ZYVRuleContext::choice(const QString& name, std::initializer_list<const char*> choices) const
{
    const QString v = text(name).trimmed();
    QStringList known;
    for (const char* c : choices) {
        const QString choiceText = QString::fromLatin1(c);
        if (v.compare(choiceText, Qt::CaseInsensitive) == 0)
            return choiceText;
        known.append(choiceText);
    }
    failParameter(name, QStringLiteral("is none of %1").arg(known.join(QStringLiteral(", "))));
}

bool ZYVRuleContext::yesNo(const QString& name) const
{
    const QString v = text(name).trimmed();
    for (const char* yes : {"Yes", "true", "1", "Y"})
        if (v.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    // The empty text counts as No, so a parameter that is missing or left blank gives false.
    for (const char* no : {"No", "false", "0", "N", ""})
        if (v.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    failParameter(name, QStringLiteral("is neither Yes nor No"));
}

// Both bounds are allowed values. A maximum equal to the largest qint64 stands for no upper limit
// and shortens the message.
qint64 ZYVRuleContext::integer(const QString& name, qint64 min, qint64 max) const
{
    bool ok = false;
    const qint64 v = text(name).trimmed().toLongLong(&ok);
    if (!ok)
        failParameter(name, QStringLiteral("is not a whole number"));
    if (v < min || v > max) {
        if (max == std::numeric_limits<qint64>::max())
            failParameter(name, QStringLiteral("must be at least %1").arg(min));
        failParameter(name, QStringLiteral("must be between %1 and %2").arg(min).arg(max));
    }
    return v;
}

double ZYVRuleContext::number(const QString& name) const
{
    bool ok = false;
    const double v = ZYVExpression::toNumber(text(name).trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        failParameter(name, QStringLiteral("is not a number"));
    return v;
}

QRegularExpression ZYVRuleContext::regex(const QString& name, bool caseSensitive) const
{
    QRegularExpression re(text(name), caseSensitive ? QRegularExpression::NoPatternOption
                                                    : QRegularExpression::CaseInsensitiveOption);
    // The error offset counts from 0; the message counts characters from 1.
    if (!re.isValid())
        failParameter(name, QStringLiteral("is not a valid regular expression: %1 at character %2")
                                .arg(re.errorString())
                                .arg(re.patternErrorOffset() + 1));
    return re;
}

std::optional<double> ZYVRuleContext::numberFor(const QString& text, const ZYVFeature& feature, QString* error) const
{
    const QString v = hasFunctions(text) ? ZYVExpression::expand(text, feature, error) : text;
    bool ok = false;
    const double d = ZYVExpression::toNumber(v.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) {
        // Keeps a message the expansion already left, so the first cause is the one reported;
        // callers must hand in an empty text to get this one.
        if (error && error->isEmpty())
            *error = QStringLiteral("'%1' is not a number").arg(v);
        return std::nullopt;
    }
    return d;
}

QString ZYVRuleContext::expand(const QString& text, const ZYVFeature& feature) const
{
    if (!hasFunctions(text))
        return text;
    QString error;
    const QString v = ZYVExpression::expand(text, feature, &error);
    if (!error.isEmpty())
        warnOnce(error);
    return v;
}

void ZYVRuleContext::fail(const QString& reason) const
{
    throw ZYVEngineError(workspaceFile, 0,
                         QStringLiteral("Transformer '%1' (%2): %3").arg(transformerName, transformerType, reason));
}

// Carries the parameter's name and the reason as separate values beside the full message, so
// ZYVParameterCheck can tell whose value was refused.
void ZYVRuleContext::failParameter(const QString& name, const QString& reason) const
{
    const QString value = text(name);
    throw ZYVParameterError(workspaceFile,
                            QStringLiteral("Transformer '%1' (%2): parameter %3 '%4' %5")
                                .arg(transformerName, transformerType, name, value, reason),
                            name, value, reason);
}

void ZYVRuleContext::refuse(const QString& reason) const
{
    QString text = QStringLiteral("Transformer '%1' (%2) cannot run in this engine").arg(transformerName, transformerType);
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    throw ZYVEngineError(workspaceFile, 0, text);
}

void ZYVRuleContext::warnOnce(const QString& text) const
{
    // Compares whole texts, so two different problems are logged once each. Without a log the text
    // is not recorded either.
    if (text.isEmpty() || warned_.contains(text) || !log)
        return;
    warned_.append(text);
    log(6, QStringLiteral("%1: %2").arg(transformerName, text));
}

QStringList ZYVRuleContext::splitFields(const QString& value)
{
    // Splitting an empty text would give one empty field, where no value must give no fields.
    // Empty fields inside a value are kept: "a,,b" gives three.
    if (value.isEmpty())
        return {};
    QStringList out = value.split(QLatin1Char(','));
    for (QString& f : out)
        f = vxk::decodeParsableText(f);
    return out;
}

// Drops empty pieces, unlike splitFields(): "a, b%%c" gives a, b and c, since a separator ends a
// name only when characters were gathered before it.
QStringList ZYVRuleContext::splitNames(const QString& value)
{
    QStringList out;
    QString current;
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('%') || c.isSpace()) {
            if (!current.isEmpty())
                out.append(vxk::decodeParsableText(current));
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        out.append(vxk::decodeParsableText(current));
    return out;
}
