#include "engine/zyvexpressiontemplate.h"

#include "engine/zyvexpression.h"

#include <QtCore/QHashFunctions>

#include <algorithm>
#include <iterator>
#include <unordered_map>

// Read as ZYVExpression::expandPlain reads the text, keeping what it finds instead of replacing it.
ZYVExpressionTemplate::ZYVExpressionTemplate(const QString& text, int level) : text_(text)
{
    static const QLatin1String value("@Value(");
    static const QLatin1String evaluateWord("@Evaluate(");
    qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return;
    hasFunction_ = true;
    const QStringView view(text);
    qsizetype i = 0;
    while (at >= 0) {
        addLiteral(i, at - i);
        i = at;
        if (view.mid(i).startsWith(value)) {
            const qsizetype end = closingParen(text, i + value.size());
            if (end < 0) {
                pieces_.push_back(Piece{Kind::Fail, 0, 0, QStringLiteral("@Value( is not closed"), nullptr});
                return;
            }
            pieces_.push_back(
                Piece{Kind::Value, 0, 0, view.mid(i + value.size(), end - i - value.size()).toString(), nullptr});
            i = end + 1;
        } else if (view.mid(i).startsWith(evaluateWord)) {
            const qsizetype end = closingParen(text, i + evaluateWord.size());
            if (end < 0) {
                pieces_.push_back(Piece{Kind::Fail, 0, 0, QStringLiteral("@Evaluate( is not closed"), nullptr});
                return;
            }
            // An evaluation is expanded one level deeper than its text, and fails at the nesting limit
            // before its inside is read: past the limit there is nothing to keep.
            Piece piece{Kind::Evaluate, 0, 0, QString(), nullptr};
            if (level < ZYVExpression::kMaxNesting)
                piece.inside.reset(new ZYVExpressionTemplate(
                    text.mid(i + evaluateWord.size(), end - i - evaluateWord.size()), level + 1));
            pieces_.push_back(std::move(piece));
            i = end + 1;
        } else {
            addLiteral(i, 1);
            ++i;
        }
        at = text.indexOf(QLatin1Char('@'), i);
    }
    addLiteral(i, text.size() - i);
}

qsizetype ZYVExpressionTemplate::closingParen(const QString& text, qsizetype from)
{
    int depth = 1;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

void ZYVExpressionTemplate::addLiteral(qsizetype from, qsizetype length)
{
    if (length <= 0)
        return;
    literalLength_ += length;
    if (!pieces_.empty() && pieces_.back().kind == Kind::Literal
        && pieces_.back().from + pieces_.back().length == from) {
        pieces_.back().length += length;
        return;
    }
    pieces_.push_back(Piece{Kind::Literal, from, length, QString(), nullptr});
}

QString ZYVExpressionTemplate::expand(const ZYVFeature& feature, QString* error, int depth) const
{
    if (!hasFunction_)
        return text_;
    auto failWith = [error](const QString& reason) {
        if (error && error->isEmpty())
            *error = reason;
        return QString();
    };
    QString out;
    out.reserve(literalLength_ + 32);
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Literal:
            out.append(QStringView(text_).mid(piece.from, piece.length));
            break;
        case Kind::Value: {
            const QStringView v = feature.view(piece.name);
            // Inside an expression a value is an operand: one that is missing or empty leaves the
            // expression without it, rather than reading "+1" for "@Value(a)+1".
            if (depth > 0 && v.trimmed().isEmpty())
                return failWith(QStringLiteral("@Value(%1) has no value to calculate with").arg(piece.name));
            out.append(v);
            break;
        }
        case Kind::Evaluate: {
            if (depth >= ZYVExpression::kMaxNesting || !piece.inside)
                return failWith(
                    QStringLiteral("@Evaluate( is nested deeper than %1 levels").arg(ZYVExpression::kMaxNesting));
            QString innerError;
            const QString inner = piece.inside->expand(feature, &innerError, depth + 1);
            if (!innerError.isEmpty())
                return failWith(innerError);
            const auto v = ZYVExpression::evaluate(inner, error);
            if (!v)
                return QString();
            out += ZYVExpression::formatNumber(*v);
            break;
        }
        case Kind::Fail:
            return failWith(piece.name);
        }
    }
    return out;
}

const ZYVExpressionTemplate& ZYVExpressionTemplate::cached(const QString& text)
{
    struct Hash
    {
        std::size_t operator()(const QString& s) const noexcept { return qHash(s); }
    };
    thread_local std::unordered_map<QString, std::unique_ptr<ZYVExpressionTemplate>, Hash> table;
    // The texts last asked for, each kept by a copy that shares its characters: a rule asks with the same
    // text for every feature of a batch, and a text whose characters are those of a kept copy is that text
    // (characters shared are not changed in place, and the copy keeps them from being freed and their
    // place given to another text). Such a text is found without hashing it. Only characters the text
    // owns are looked for so (not those of a literal or of raw data, which may live elsewhere).
    struct Recent
    {
        QString text;
        const ZYVExpressionTemplate* found = nullptr;
    };
    constexpr std::size_t kRecent = 8;
    thread_local Recent recent[kRecent];
    thread_local std::size_t nextRecent = 0;
    for (const Recent& r : recent)
        if (r.found && r.text.constData() == text.constData() && r.text.size() == text.size())
            return *r.found;
    auto it = table.find(text);
    if (it == table.end()) {
        if (table.size() >= kMaxCached) {
            table.clear();
            std::fill(std::begin(recent), std::end(recent), Recent{});
        }
        it = table.emplace(text, std::make_unique<ZYVExpressionTemplate>(text)).first;
    }
    const ZYVExpressionTemplate& found = *it->second;
    if (text.data_ptr().isMutable()) // characters of its own, not a literal's or raw data
        recent[nextRecent++ % kRecent] = Recent{text, &found};
    return found;
}
