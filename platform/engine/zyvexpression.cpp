/*
 * Turns a rule's value text into its final text for one feature and does the arithmetic in it.
 * expand uses a cached template or, for a long text, has expandPlain read it directly. Either way
 * the inside of an @Evaluate( is expanded first, evaluate hands the outcome to ArithmeticParser,
 * and formatNumber writes the result. With a = 2, "@Evaluate(@Value(a)+1) m" has "2+1" inside and
 * becomes "3 m". A failure travels up as an empty result with its reason in the error string,
 * where the first reason set is kept.
 */
#include "engine/zyvexpression.h"

#include "engine/zyvexpressiontemplate.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Recursive descent over: sum := product (('+'|'-') product)*; product := unary (('*'|'/'|'%') unary)*;
// unary := '-' unary | '+' unary | atom; atom := number | '(' sum ')'.
class ArithmeticParser
{
public:
    explicit ArithmeticParser(const QString& text) : s_(text) { }

    std::optional<double> parse(QString* error)
    {
        error_ = error;
        const auto v = sum();
        skip();
        // A complete sum must use up the whole text: "2 3" reads 2, then fails with "unexpected
        // '3' at character 3".
        if (v && pos_ < s_.size())
            return fail(QStringLiteral("unexpected '%1' at character %2").arg(s_.at(pos_)).arg(pos_ + 1));
        return v;
    }

private:
    std::optional<double> fail(const QString& reason)
    {
        if (error_ && error_->isEmpty())
            *error_ = reason;
        return std::nullopt;
    }
    void skip()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    bool take(QChar c)
    {
        skip();
        if (pos_ < s_.size() && s_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::optional<double> sum()
    {
        auto left = product();
        // Looping, rather than recursing to the right, groups from the left: 10-4-3 is 6-3 = 3.
        while (left) {
            if (take(QLatin1Char('+'))) {
                const auto right = product();
                if (!right)
                    return right;
                *left += *right;
            } else if (take(QLatin1Char('-'))) {
                const auto right = product();
                if (!right)
                    return right;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<double> product()
    {
        auto left = unary();
        while (left) {
            QChar op;
            if (take(QLatin1Char('*')))
                op = QLatin1Char('*');
            else if (take(QLatin1Char('/')))
                op = QLatin1Char('/');
            else if (take(QLatin1Char('%')))
                op = QLatin1Char('%');
            else
                break;
            const auto right = unary();
            if (!right)
                return right;
            // The remainder has the sign of its left operand: -7%4 is -3, as unary has already
            // bound the minus to the 7.
            if (op == QLatin1Char('*')) {
                *left *= *right;
            } else {
                // Holds for / and % alike, and for -0, which compares equal to 0. A product that
                // overflows is no error and gives infinity.
                if (*right == 0)
                    return fail(QStringLiteral("division by zero"));
                *left = op == QLatin1Char('/') ? *left / *right : std::fmod(*left, *right);
            }
        }
        return left;
    }
    // Each unary sign and parenthesis goes one level deeper; the level is given back on the way out.
    bool enter()
    {
        // Level 256 still passes and level 257 fails. A failed level is not given back, which has
        // no effect as the whole parse ends with it.
        if (++depth_ <= ZYVExpression::kMaxNesting)
            return true;
        fail(QStringLiteral("the expression is nested deeper than %1 levels").arg(ZYVExpression::kMaxNesting));
        return false;
    }
    std::optional<double> unary()
    {
        const bool minus = take(QLatin1Char('-'));
        if (minus || take(QLatin1Char('+'))) {
            if (!enter())
                return std::nullopt;
            // Calls itself so that signs may follow one another: 5-@Value(a) with a = -3 becomes
            // 5--3, which is 5-(-3) = 8.
            auto v = unary();
            --depth_;
            if (v && minus)
                *v = -*v;
            return v;
        }
        return atom();
    }
    std::optional<double> atom()
    {
        if (take(QLatin1Char('('))) {
            if (!enter())
                return std::nullopt;
            const auto v = sum();
            --depth_;
            if (!v)
                return v;
            if (!take(QLatin1Char(')')))
                return fail(QStringLiteral("a parenthesis is not closed"));
            return v;
        }
        skip();
        const qsizetype start = pos_;
        // A sign belongs to the number only directly after an e or E: 2e-3 is one number, while
        // 2-3 stops after the 2 and leaves the minus to sum. The scan is loose on purpose of
        // simplicity: 1.2.3 is taken whole and then refused by toNumber.
        while (pos_ < s_.size()
               && (s_.at(pos_).isDigit() || s_.at(pos_) == QLatin1Char('.')
                   || ((s_.at(pos_) == QLatin1Char('e') || s_.at(pos_) == QLatin1Char('E')) && pos_ > start)
                   || ((s_.at(pos_) == QLatin1Char('+') || s_.at(pos_) == QLatin1Char('-')) && pos_ > start
                       && (s_.at(pos_ - 1) == QLatin1Char('e') || s_.at(pos_ - 1) == QLatin1Char('E')))))
            ++pos_;
        if (start == pos_) {
            if (pos_ >= s_.size())
                return fail(QStringLiteral("the expression ends too early"));
            return fail(QStringLiteral("'%1' is not a number").arg(s_.mid(pos_).section(QLatin1Char(' '), 0, 0)));
        }
        bool ok = false;
        const double v = ZYVExpression::toNumber(QStringView(s_).mid(start, pos_ - start), &ok);
        if (!ok)
            return fail(QStringLiteral("'%1' is not a number").arg(s_.mid(start, pos_ - start)));
        return v;
    }

    QString s_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    QString* error_ = nullptr;
};

} // namespace

QString ZYVExpression::expand(const QString& text, const ZYVFeature& feature, QString* error)
{
    return expand(text, feature, error, 0);
}

QString ZYVExpression::expand(const QString& text, const ZYVFeature& feature, QString* error, int depth)
{
    if (text.indexOf(QLatin1Char('@')) < 0)
        return text;
    // Both ways have to give the same text and errors, so a rule changed in expandPlain must
    // change in ZYVExpressionTemplate too, or results would depend on a text's length.
    if (text.size() > ZYVExpressionTemplate::kMaxCachedLength)
        return expandPlain(text, feature, error, depth);
    return ZYVExpressionTemplate::cached(text).expand(feature, error, depth);
}

// Searches the original text, not what it has already written to out, so an attribute value that
// itself contains "@Value(" is not expanded again.
QString ZYVExpression::expandPlain(const QString& text, const ZYVFeature& feature, QString* error, int depth)
{
    static const QLatin1String value("@Value(");
    static const QLatin1String evaluateWord("@Evaluate(");
    qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return text;
    const QStringView view(text);
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (at >= 0) {
        // Literal text up to the next '@' goes over in one piece.
        out.append(view.mid(i, at - i));
        i = at;
        if (view.mid(i).startsWith(value)) {
            const qsizetype end = ZYVExpressionTemplate::closingParen(text, i + value.size());
            if (end < 0) {
                if (error && error->isEmpty())
                    *error = QStringLiteral("@Value( is not closed");
                return QString();
            }
            // The name is passed on exactly as written, blanks included.
            const QString name = view.mid(i + value.size(), end - i - value.size()).toString();
            const QStringView v = feature.view(name);
            // Inside an expression a value is an operand: one that is missing or empty leaves the
            // expression without it, rather than reading "+1" for "@Value(a)+1".
            if (depth > 0 && v.trimmed().isEmpty()) {
                if (error && error->isEmpty())
                    *error = QStringLiteral("@Value(%1) has no value to calculate with").arg(name);
                return QString();
            }
            out.append(v);
            i = end + 1;
        } else if (view.mid(i).startsWith(evaluateWord)) {
            // Nested parentheses are counted, so in "@Evaluate((1+2)*3)" the last one closes the
            // call.
            const qsizetype end = ZYVExpressionTemplate::closingParen(text, i + evaluateWord.size());
            if (end < 0) {
                if (error && error->isEmpty())
                    *error = QStringLiteral("@Evaluate( is not closed");
                return QString();
            }
            if (depth >= kMaxNesting) {
                if (error && error->isEmpty())
                    *error = QStringLiteral("@Evaluate( is nested deeper than %1 levels").arg(kMaxNesting);
                return QString();
            }
            // Has to be a string of its own that starts empty: the caller's may be null or already
            // hold a reason, and then a failure inside would go unnoticed.
            QString innerError;
            QString inner = expandPlain(text.mid(i + evaluateWord.size(), end - i - evaluateWord.size()), feature,
                                        &innerError, depth + 1);
            if (!innerError.isEmpty()) {
                if (error && error->isEmpty())
                    *error = innerError;
                return QString();
            }
            const auto v = evaluate(inner, error);
            if (!v)
                return QString();
            out += formatNumber(*v);
            i = end + 1;
        } else {
            // Only the '@' is copied here and what follows goes over as literal text, so
            // "@round(2)" stays as it is. Inside an @Evaluate( the parser then refuses it.
            out += text.at(i);
            ++i;
        }
        at = text.indexOf(QLatin1Char('@'), i);
    }
    out.append(view.mid(i));
    return out;
}

// unknownFunction takes the known names from these syntax texts. A function added here must also
// be read by expandPlain and ZYVExpressionTemplate, or it would count as known and still stay
// literal.
const QList<ZYVExpression::Function>& ZYVExpression::functions()
{
    static const QList<Function> list{
        {QStringLiteral("@Value(name)"),
         QStringLiteral("the value of the feature's attribute name (empty when the feature has none)")},
        {QStringLiteral("@Evaluate(expression)"),
         QStringLiteral("the number the arithmetic expression gives: ") + arithmeticSummary()},
    };
    return list;
}

QString ZYVExpression::arithmeticSummary()
{
    return QStringLiteral("numbers, + - * / % (remainder), parentheses and unary minus, with @Value(name) for an "
                          "attribute's value; whole results are written without a fraction, others with up to 15 "
                          "significant digits");
}

QString ZYVExpression::unknownFunction(const QString& text)
{
    static const QRegularExpression call(QStringLiteral("@([A-Za-z_][A-Za-z0-9_]*)\\("));
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        bool known = false;
        // The '(' makes the whole name count: without it "@Val(" would pass for "@Value(". Case
        // matters too, so "@value(" is unknown.
        for (const Function& f : functions())
            known = known || f.syntax.startsWith(QLatin1Char('@') + name + QLatin1Char('('));
        if (!known) {
            QStringList names;
            for (const Function& f : functions())
                names.append(f.syntax.section(QLatin1Char('('), 0, 0));
            return QStringLiteral("'@%1' is not a function of this engine (it has %2), so it stays as literal text")
                .arg(name, names.join(QStringLiteral(" and ")));
        }
    }
    return QString();
}

// Replaces no functions: the text has to be expanded beforehand, since an '@' left in it is not a
// number.
std::optional<double> ZYVExpression::evaluate(const QString& expression, QString* error)
{
    ArithmeticParser parser(expression);
    QString local;
    const auto v = parser.parse(&local);
    if (!v && error && error->isEmpty())
        *error = local;
    return v;
}

QString ZYVExpression::formatNumber(double value)
{
    // Below 1e15 a whole double converts to qint64 exactly, so 3.0 gives "3". From there on the
    // form below applies: 1e15 gives "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen digits drop the binary rounding error: 0.1+0.2 gives "0.3".
    if (std::isfinite(value))
        return QString::number(value, 'g', 15);
    return QString::number(value);
}

double ZYVExpression::toNumber(QStringView text, bool* ok)
{
    const QStringView t = text.trimmed();
    char buffer[64];
    // The quick path takes at most 63 characters, which the loop copies to the buffer because
    // from_chars reads char, not UTF-16.
    bool plain = !t.isEmpty() && t.size() < qsizetype(sizeof buffer);
    qsizetype n = 0;
    for (qsizetype k = 0; plain && k < t.size(); ++k) {
        const char16_t u = t.at(k).unicode();
        plain = (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E';
        buffer[n++] = char(u);
    }
    if (plain) {
        // A plus is skipped only when no second sign follows: "+-1" keeps it and is refused,
        // rather than read as -1.
        const char* begin = buffer;
        // A sign of its own, as "+1"; from_chars takes only the minus.
        if (*begin == '+' && n > 1 && buffer[1] != '-' && buffer[1] != '+')
            ++begin;
        double v = 0;
        const auto [end, ec] = std::from_chars(begin, buffer + n, v);
        if (ec == std::errc() && end == buffer + n) {
            if (ok)
                *ok = true;
            return v;
        }
    } else if (!t.isEmpty()) {
        // Words and texts with blanks inside are no numbers; only the infinities and NaN are spelt.
        const char16_t first = t.at(t.front() == u'-' || t.front() == u'+' ? qMin<qsizetype>(1, t.size() - 1) : 0).unicode();
        const bool spelt = first == u'i' || first == u'I' || first == u'n' || first == u'N';
        if (!spelt && !(first >= u'0' && first <= u'9') && first != u'.') {
            if (ok)
                *ok = false;
            return 0;
        }
    }
    return t.toDouble(ok);
}
