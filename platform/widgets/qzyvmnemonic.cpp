#include "widgets/qzyvmnemonic.h"

#include <QAction>
#include <QSet>

namespace qzyv {

QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

void assignUniqueMnemonic(QAction* action, const QList<QAction*>& others)
{
    if (!action)
        return;
    QSet<QChar> taken;
    for (const QAction* other : others) {
        if (other && other != action && !other->isSeparator()) {
            const QChar letter = mnemonicOf(other->text());
            if (!letter.isNull())
                taken.insert(letter);
        }
    }
    const QString text = action->text();
    const QChar own = mnemonicOf(text);
    if (!own.isNull() && !taken.contains(own))
        return;

    // The plain text: single "&" dropped, "&&" kept as the literal ampersand.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                plain += QStringLiteral("&&");
                ++i;
            }
            continue;
        }
        plain += text.at(i);
    }
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.at(i) == QLatin1Char('&')) {
            ++i; // skip the literal ampersand pair
            continue;
        }
        const QChar c = plain.at(i);
        if (c.isLetterOrNumber() && !taken.contains(c.toLower())) {
            plain.insert(i, QLatin1Char('&'));
            break;
        }
    }
    action->setText(plain);
}

} // namespace qzyv
