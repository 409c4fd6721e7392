/*
 * Converts a condition between its clause form and a flat list of strings, with the expressions as
 * compact JSON.
 */
#include "prompter/qzyvconditionform.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace detail {

Condition conditionListToStruct(const QStringList& list, const ui::param::def::IUIContext&)
{
    Condition form;
    // The shortest usable list is one clause plus the else text.
    if (list.size() < 3)
        return form;
    // Five entries give clauses from 0 and 1, then 2 and 3, and entry 4 is the else text; an even
    // count has no else text.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        const QJsonDocument expression = QJsonDocument::fromJson(list.at(i).toUtf8());
        form.clauses.push_back({ui::param::def::conditionFromJson(expression.object()), list.at(i + 1)});
    }
    if (list.size() % 2)
        form.elseText = list.last();
    return form;
}

QStringList conditionStructToList(const Condition& condition)
{
    // Without clauses the else text is dropped too.
    if (condition.clauses.empty())
        return {};
    QStringList list;
    for (const Condition::Clause& clause : condition.clauses) {
        const QJsonValue json = ui::param::def::conditionToJson(clause.expression);
        list.append(QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact)));
        list.append(clause.text);
    }
    list.append(condition.elseText);
    return list;
}

} // namespace detail
