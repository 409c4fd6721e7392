/*
 * Converts a condition between its JSON text, a flat string list and a list of pairs. The pair
 * functions hold no JSON code of their own: they go through the list functions, so the JSON keys
 * and the handling of bad input live in one place. Text that is blank, is not a JSON object or has
 * no clauses becomes an empty list.
 */
#include "conditionlist.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui::param::def {

namespace {

const QString kConditions = QStringLiteral("conditions");
const QString kIf = QStringLiteral("if");
const QString kThen = QStringLiteral("then");
const QString kElse = QStringLiteral("else");

// A missing value, a null, an array or an object gives the empty string, since toString() has no
// text for them.
QString valueText(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("SHOW") : QStringLiteral("HIDE");
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

} // namespace

QStringList conditionStringToList(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonArray clauses = object.value(kConditions).toArray();
    if (clauses.isEmpty())
        return {};
    QStringList list;
    list.reserve(2 * clauses.size() + 1);
    for (const QJsonValue& clause : clauses) {
        const QJsonValue expression = clause.toObject().value(kIf);
        // An absent or malformed expression still takes its slot as "{}", which keeps expressions
        // and values paired.
        list.append(expression.isObject()
                        ? QString::fromUtf8(QJsonDocument(expression.toObject()).toJson(QJsonDocument::Compact))
                        : QStringLiteral("{}"));
        list.append(valueText(clause.toObject().value(kThen)));
    }
    list.append(valueText(object.value(kElse)));
    return list;
}

QString conditionListToString(const QStringList& list, bool pretty)
{
    if (list.size() < 3)
        return QString();
    QJsonArray clauses;
    // Five items give the clauses at 0 and 2 and leave item 4 for the else text; with four items
    // the else text is empty.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        const QJsonObject expression = QJsonDocument::fromJson(list.at(i).toUtf8()).object();
        clauses.append(QJsonObject{{kIf, expression}, {kThen, list.at(i + 1)}});
    }
    const QJsonObject object{{kConditions, clauses}, {kElse, list.size() % 2 ? list.last() : QString()}};
    return QString::fromUtf8(QJsonDocument(object).toJson(pretty ? QJsonDocument::Indented : QJsonDocument::Compact));
}

QList<QPair<QString, QString>> conditionStringToPairs(const QString& text)
{
    const QStringList list = conditionStringToList(text);
    QList<QPair<QString, QString>> pairs;
    if (list.isEmpty())
        return pairs;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        pairs.append({list.at(i), list.at(i + 1)});
    pairs.append({QString(), list.last()});
    return pairs;
}

QString conditionPairsToString(const QList<QPair<QString, QString>>& pairs, bool compact)
{
    QStringList list;
    QString otherwise;
    for (const auto& [condition, value] : pairs) {
        if (condition.isEmpty()) {
            otherwise = value;
            continue;
        }
        list << condition << value;
    }
    // Without a clause the else value is dropped and the text is empty. With one, adding the else
    // value makes at least three items, the minimum conditionListToString() accepts.
    if (list.isEmpty())
        return QString();
    list << otherwise;
    return conditionListToString(list, !compact);
}

} // namespace ui::param::def
