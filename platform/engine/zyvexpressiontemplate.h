// A value text with functions, read once into its pieces: literal runs, "@Value(name)" and
// "@Evaluate(...)" (its inside read the same way), and the point where the text stops being readable (an
// unclosed function). It stands in for reading the text again for every feature (ZYVExpression::expandPlain,
// which finds each "@", each closing parenthesis and each name anew and copies them); expanding it gives
// that reading's text and error for any feature and depth. The texts of a rule are the same for every
// feature of a run, so ZYVExpression::expand takes them from cached(), a small table of this thread's texts.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class ZYVExpressionTemplate
{
public:
    // Texts longer than this are read plainly each time rather than kept.
    static constexpr qsizetype kMaxCachedLength = 4096;
    // The table is emptied when it holds this many texts.
    static constexpr std::size_t kMaxCached = 256;

    explicit ZYVExpressionTemplate(const QString& text) : ZYVExpressionTemplate(text, 0) { }

    // The text with its functions replaced for `feature`, as ZYVExpression::expand gives it.
    QString expand(const ZYVFeature& feature, QString* error, int depth) const;

    // This thread's template of `text` (made on first use). Valid until the next call.
    static const ZYVExpressionTemplate& cached(const QString& text);
    // The index of the parenthesis closing the one just before `from`, or -1.
    static qsizetype closingParen(const QString& text, qsizetype from);

private:
    ZYVExpressionTemplate(const QString& text, int level);

    enum class Kind { Literal, Value, Evaluate, Fail };
    struct Piece
    {
        Kind kind;
        qsizetype from = 0; // a literal's run in text_
        qsizetype length = 0;
        QString name; // a value's attribute, or a failure's reason
        std::unique_ptr<ZYVExpressionTemplate> inside; // an evaluation's (none past the nesting limit)
    };
    void addLiteral(qsizetype from, qsizetype length);

    QString text_;
    bool hasFunction_ = false; // an "@" in the text: the plain reading builds the text anew
    qsizetype literalLength_ = 0;
    std::vector<Piece> pieces_;
};
