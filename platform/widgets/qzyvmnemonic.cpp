#include "widgets/qzyvmnemonic.h"

#include <QAction>
#include <QSet>

namespace qzyv {

QString withoutMnemonic(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                result.append(QLatin1Char('&')), ++i;
            continue;
        }
        result.append(text.at(i));
    }
    return result;
}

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

    // The shown text, then "&" before the first free letter or digit; literal ampersands doubled again.
    const QString shown = withoutMnemonic(text);
    const auto escaped = [](QString part) { return part.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    QString result = escaped(shown);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c.isLetterOrNumber() && !taken.contains(c.toLower())) {
            result = escaped(shown.left(i)) + QLatin1Char('&') + escaped(shown.mid(i));
            break;
        }
    }
    action->setText(result);
}

} // namespace qzyv
