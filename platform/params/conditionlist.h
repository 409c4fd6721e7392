// The text of a condition as the definition editor's condition cells hold it, and its list form: a
// condition of clauses, each an expression with the value text taken when it holds, and an else text.
// The list is [expression 1, value 1, ..., expression n, value n, else text], each expression as its
// compact stored JSON (docs/formats/conditions.md); the text is the JSON object
// {"conditions": [{"if": EXPRESSION, "then": "VALUE"}, ...], "else": "VALUE"}. The empty text and the
// empty list stand for no condition. A boolean value in the text reads as "SHOW" (true) or "HIDE" (false),
// the visibility texts.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ui::param::def {

QStringList conditionStringToList(const QString& text);
// pretty: indented rather than compact JSON.
QString conditionListToString(const QStringList& list, bool pretty);

// The same condition as (condition, value) pairs, one per clause in order, and last the else value
// paired with an empty condition: the form in which a caller rewrites the values a conditional value
// may take and leaves its conditions alone. No pairs for the empty text.
QList<QPair<QString, QString>> conditionStringToPairs(const QString& text);
// The text of such pairs (a pair with an empty condition gives the else value; without one the else
// value is empty). `compact`: on one line, as a parameter value holds it; otherwise indented.
QString conditionPairsToString(const QList<QPair<QString, QString>>& pairs, bool compact);

} // namespace ui::param::def
