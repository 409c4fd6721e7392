/*
 * Checks a text against the settings of one parameter kind. validate() finds which kind the
 * settings hold and passes the text to that kind's check, or compares it directly for a check box.
 * Each check returns a Verdict at its first failure, so the order of tests decides which code the
 * caller sees when several rules are broken. Nothing is kept between calls.
 */
#include "params/parameterliteralvalidatorvisitor.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace ui::param::model {

using namespace ui::param::def;

namespace {

// A default Verdict means accepted, which is why the checks end by returning an empty one.
struct Verdict
{
    InvalidReason code = InvalidReason::None;
    QString reason;
};

Verdict reject(InvalidReason code, const QString& reason)
{
    return {code, reason};
}

Verdict checkNumber(const NumberSettings& number, const QString& value)
{
    bool ok = false;
    const double parsed = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return reject(InvalidReason::NotALiteral, QStringLiteral("not a number"));
    if (number.minimumOptional()) {
        const double minimum = *number.minimumOptional();
        // The bound itself is accepted unless it is exclusive: with a minimum of 0, the text "0"
        // fails only when minimumExclusive() is set.
        if (parsed < minimum || (number.minimumExclusive() && parsed == minimum))
            return reject(InvalidReason::BelowMinimum, QStringLiteral("below the minimum %1").arg(minimum));
    }
    if (number.maximumOptional()) {
        const double maximum = *number.maximumOptional();
        if (parsed > maximum || (number.maximumExclusive() && parsed == maximum))
            return reject(InvalidReason::AboveMaximum, QStringLiteral("above the maximum %1").arg(maximum));
    }
    // A step of zero is skipped because the ratio would divide by it. Multiples count from zero,
    // not from the minimum: with minimum 1 and step 5, "5" passes and "6" gives the ratio 1.2 and
    // fails.
    if (const auto step = number.multipleOfOptional(); step && *step != 0.0) {
        const double ratio = parsed / *step;
        // The tolerance absorbs binary rounding: 0.3 / 0.1 comes out just under 3 and still
        // passes, while 0.35 / 0.1 is about 0.5 away from a whole number and is rejected.
        if (std::fabs(ratio - std::round(ratio)) > 1e-9)
            return reject(InvalidReason::NotAMultiple, QStringLiteral("not a multiple of %1").arg(*step));
    }
    if (number.integerMultipleOf() && std::floor(parsed) != parsed)
        return reject(InvalidReason::NotAnInteger, QStringLiteral("not an integer"));
    return {};
}

Verdict checkColor(const ColorSettings& color, const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    // Either the RGBA space or the alpha flag asks for a fourth component, but it may be left out:
    // "1,0,0" then passes as well as "1,0,0,1". Without alpha, exactly three are required.
    const qsizetype wanted = (color.colorSpace() == ColorSettings::ColorSpace::RGBA || color.alpha()) ? 4 : 3;
    if (parts.size() != wanted && !(wanted == 4 && parts.size() == 3))
        return reject(InvalidReason::NotALiteral, QStringLiteral("not a colour of %1 components").arg(wanted));
    // The same text can pass or fail by component type: "255,0,0" is valid for type 1 and out of
    // range for type 0.
    const double top = color.componentValueType() == 1 ? 255.0 : 1.0;
    for (const QString& part : parts) {
        bool ok = false;
        const double component = part.trimmed().toDouble(&ok);
        if (!ok || component < 0.0 || component > top)
            return reject(InvalidReason::NotALiteral, QStringLiteral("colour components must lie in 0 to %1").arg(top));
    }
    return {};
}

Verdict checkDatetime(const DatetimeSettings& settings, const QString& value)
{
    QStringList formats;
    switch (settings.datetimeFormat()) {
    case 0:
        formats = {QStringLiteral("yyyyMMdd")};
        break;
    case 2:
        formats = {QStringLiteral("HHmmss"), QStringLiteral("HHmmss.zzz")};
        break;
    // Format 1, and any number other than 0 and 2, is read as date and time.
    default:
        formats = {QStringLiteral("yyyyMMddHHmmss"), QStringLiteral("yyyyMMddHHmmss.zzz")};
        break;
    }
    for (const QString& format : formats)
        if (QDateTime::fromString(value, format).isValid() || QTime::fromString(value, format).isValid())
            return {};
    // Every case above fills the list, as first() needs at least one entry. The message names the
    // form without milliseconds.
    return reject(InvalidReason::NotALiteral, QStringLiteral("not in the form %1").arg(formats.first()));
}

Verdict checkRange(const RangeSettings& range, const QString& value)
{
    bool ok = false;
    const double parsed = value.trimmed().toDouble(&ok);
    if (!ok)
        return reject(InvalidReason::NotALiteral, QStringLiteral("not a number"));
    if (parsed < range.minimum())
        return reject(InvalidReason::BelowMinimum, QStringLiteral("below the minimum %1").arg(range.minimum()));
    // Both ends belong to the range. With the default settings "100" passes, and "100.5" is
    // reported as AboveMaximum, not NotAnInteger, because the bounds are tested first.
    if (parsed > range.maximum())
        return reject(InvalidReason::AboveMaximum, QStringLiteral("above the maximum %1").arg(range.maximum()));
    if (range.decimals() == 0 && std::floor(parsed) != parsed)
        return reject(InvalidReason::NotAnInteger, QStringLiteral("not an integer"));
    return {};
}

} // namespace

bool ParameterLiteralValidatorVisitor::validate(const ParameterSettings& settings, const QString& value, QString& reason,
                                                InvalidReason& code)
{
    Verdict verdict;
    if (const auto* number = std::get_if<NumberSettings>(&settings))
        verdict = checkNumber(*number, value);
    else if (const auto* checkbox = std::get_if<CheckboxSettings>(&settings)) {
        // The match is exact, including case and blanks: with the default values, "yes" is
        // rejected where "Yes" passes.
        if (value != checkbox->checkedValue() && value != checkbox->uncheckedValue())
            verdict = reject(InvalidReason::NotALiteral, QStringLiteral("expected '%1' or '%2'")
                                                             .arg(checkbox->checkedValue(), checkbox->uncheckedValue()));
    } else if (const auto* color = std::get_if<ColorSettings>(&settings))
        verdict = checkColor(*color, value);
    else if (const auto* datetime = std::get_if<DatetimeSettings>(&settings))
        verdict = checkDatetime(*datetime, value);
    else if (const auto* range = std::get_if<RangeSettings>(&settings))
        verdict = checkRange(*range, value);
    // Both outputs are written on success too, so a reason left from an earlier call is cleared.
    code = verdict.code;
    reason = verdict.reason;
    return verdict.code == InvalidReason::None;
}

} // namespace ui::param::model
