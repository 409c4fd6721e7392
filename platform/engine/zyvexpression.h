// The value texts of the engine's rules: "@Value(name)" stands for a feature's attribute, and
// "@Evaluate(expression)" for the number an arithmetic expression gives (+ - * / %, parentheses, unary
// minus, numbers). Everything else is literal text.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

class ZYVExpression
{
public:
    // The deepest nesting an expression may have: parentheses, unary signs and @Evaluate( inside
    // @Evaluate( each take a level. Deeper ones fail with a reason instead of exhausting the stack.
    static constexpr int kMaxNesting = 256;

    // The text with its functions replaced for `feature`. An expression that cannot be evaluated (a
    // missing or non-numeric value, division by zero, bad syntax) gives an empty text and sets `error`.
    // Inside an expression (in @Evaluate(...), or `depth` above 0 for a text that is evaluated as a whole)
    // an @Value whose attribute is missing or empty is such a missing value.
    static QString expand(const QString& text, const ZYVFeature& feature, QString* error = nullptr);
    static QString expand(const QString& text, const ZYVFeature& feature, QString* error, int depth);
    // The same, reading the text anew: what expand's templates (ZYVExpressionTemplate) stand in for, and
    // what it does for texts too long to keep.
    static QString expandPlain(const QString& text, const ZYVFeature& feature, QString* error, int depth);
    // The value of an arithmetic expression; nothing with `error` set when it has none.
    static std::optional<double> evaluate(const QString& expression, QString* error = nullptr);
    // The functions a value text may hold: how each is written and what it gives. The help pages and the
    // editor's fields list them from here.
    struct Function
    {
        QString syntax;
        QString description;
    };
    static const QList<Function>& functions();
    // What @Evaluate computes with: its operators and what else an expression may hold.
    static QString arithmeticSummary();
    // Why the text holds a word written as a function ("@round(") that is none of the engine's, which the
    // engine keeps as literal text; empty when every "@name(" is one of its functions.
    static QString unknownFunction(const QString& text);

    // A number as the engine writes it: integers without a fraction, others in their shortest form.
    static QString formatNumber(double value);
    // A text read as a number, as QString::toDouble reads it (blanks around it allowed), without its
    // cost for the plain decimal texts features carry.
    static double toNumber(QStringView text, bool* ok = nullptr);
};
