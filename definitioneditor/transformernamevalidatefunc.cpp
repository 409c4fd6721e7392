/*
 * Matches a name against one of two anchored patterns and adds a message when it does not fit.
 */
#include "transformernamevalidatefunc.h"

#include <QObject>
#include <QRegularExpression>

bool TransformerNameValidateFunc::isValidName(const QString& value, bool dottedParts)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // Each dot needs a non-empty part on both sides: "a.b-1" fits, "a..b" and ".a" do not. Both
    // patterns also refuse an empty text, so the operator has to let that through itself. Being
    // static, they are built only once.
    static const QRegularExpression dotted(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*$"));
    return (dottedParts ? dotted : plain).match(value).hasMatch();
}

QString TransformerNameValidateFunc::problemText()
{
    return QObject::tr("Transformer names may hold only letters, digits, '_' and '-', in parts separated by '.'.");
}

bool TransformerNameValidateFunc::operator()(const QString& value, QString& message) const
{
    if (value.isEmpty() || isValidName(value, dottedParts_))
        return finish(true, 0);
    appendMessage(message, dottedParts_ ? problemText()
                                        : QObject::tr("Transformer names may hold only letters, digits, '_' and '-'."));
    return finish(false, 1);
}
