// The text of a condition as the definition editor's condition cells hold it, and its list form: a
// condition of clauses, each an expression with the value text taken when it holds, and an else text.
// The list is [expression 1, value 1, ..., expression n, value n, else text], each expression as its
// compact stored JSON (docs/formats/conditions.md); the text is the JSON object
// {"conditions": [{"if": EXPRESSION, "then": "VALUE"}, ...], "else": "VALUE"}. The empty text and the
// empty list stand for no condition. A boolean value in the text reads as "SHOW" (true) or "HIDE" (false),
// the visibility texts.
#pragma once

#include <QString>
#include <QStringList>

namespace ui::param::def {

QStringList conditionStringToList(const QString& text);
// pretty: indented rather than compact JSON.
QString conditionListToString(const QStringList& list, bool pretty);

} // namespace ui::param::def
