#include "qzyvcompleter.h"

#include <QString>

namespace {

// One code point as a literal of the pattern.
QString literal(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    return QRegularExpression::escape(text);
}

} // namespace

QRegularExpression QZYVCompleter::toCamelCaseQRegExp(const QString& word)
{
    // The rest of the current word: a run of capitals that does not run into lower case, or lower case.
    static const QString kRestOfWord = QStringLiteral("(?:[A-Z0-9]*(?![a-z])|[a-z0-9]*)");
    static const QString kSeparators = QStringLiteral("[^A-Za-z0-9]");
    QString pattern;
    bool first = true;
    for (const char32_t c : word.toUcs4()) {
        const QString lower = QString::fromUcs4(&c, 1).toLower();
        const QString upper = QString::fromUcs4(&c, 1).toUpper();
        const bool letter = lower != upper && lower.size() == 1 && upper.size() == 1;
        if (first) {
            pattern += letter ? QStringLiteral("[%1%2]").arg(upper, lower) : literal(c);
            first = false;
            continue;
        }
        if (letter) {
            pattern += QStringLiteral("%1(?:%2+[%3%4]|%3)").arg(kRestOfWord, kSeparators, upper, lower);
        } else {
            pattern += QStringLiteral("%1%2*%3").arg(kRestOfWord, kSeparators, literal(c));
        }
    }
    return QRegularExpression(pattern);
}

#include "moc_qzyvcompleter.cpp"
