/*
 * Lists a format's feature-type parameters as alternating names and values, first gathering names
 * and defaults from the definition lines and then choosing a value for each name.
 */
#include "qzyvdeflineparmeters.h"

#include "catalogue/formatutil.h"
#include "params/guitype.h"

QStringList QZYVDeflineParmeters(const QString& format, bool, const QStringList& runtimeMacros,
                                 const QHash<QString, QString>&)
{
    QStringList result;
    const auto definition = ui::param::model::FormatUtil::instance().definition(format);
    if (!definition)
        return result;
    QHash<QString, QString> macros;
    // A trailing name without a value is ignored; a repeated name keeps its last value.
    for (qsizetype i = 0; i + 1 < runtimeMacros.size(); i += 2)
        macros.insert(runtimeMacros.at(i), runtimeMacros.at(i + 1));
    QStringList names;
    QHash<QString, QString> defaults;
    for (const QString& line : definition->featureTypeParameters) {
        if (const auto defaultLine = ui::param::def::guitype::DefaultLine::fromLine(line)) {
            defaults.insert(defaultLine->name, defaultLine->value);
            continue;
        }
        const ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(line);
        // Names keep the order of their first appearance and are listed once.
        if (!type.getName().isEmpty() && !names.contains(type.getName()))
            names.append(type.getName());
    }
    for (const QString& name : std::as_const(names)) {
        result.append(name);
        // An empty macro still overrides the default; with neither, the value is empty.
        result.append(macros.contains(name) ? macros.value(name) : defaults.value(name));
    }
    return result;
}
