/*
 * Rewrites the macro list so that one macro holds all the given datasets as a single quoted value;
 * without datasets the list stays untouched.
 */
#include "widgets/qzyvappendextradatasetstomacros.h"

#include "uicore/textutil.h"

void QZYVAppendExtraDatasetsToMacros(const QStringList& datasets, QString& macros)
{
    if (datasets.isEmpty())
        return;
    QStringList pairs = ui::core::sdfStringToList(macros, ',');
    // A last name without a value is dropped, so that names stay at even positions: "A,1,B" counts
    // as "A,1".
    if (pairs.size() % 2 != 0)
        pairs.removeLast();
    const QString name = QStringLiteral("_EXTRA_DATASETS");
    const QString value = ui::core::listToSdfString(datasets, ',', 0, nullptr, "\"");
    bool replaced = false;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs.at(i) == name) {
            pairs[i + 1] = value;
            replaced = true;
        }
    if (!replaced)
        pairs << name << value;
    macros = ui::core::listToSdfString(pairs, ',', 0, nullptr, "\"");
}
