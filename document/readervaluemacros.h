// Rewriting the macros of parameter definitions whose choices are read from data (reader-value
// choices, and tables whose columns may hold such choices) when a definition is copied into a
// generated form: the macros must name parameters of that form, or the form must carry their values.
#pragma once

#include <QHash>
#include <QString>

class GlobalParameterMgr;
class TLParameterOwner;

namespace ui::param::def {
class Parameter;
}
namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

// Replaces the macro `oldName` by `newName` in the definition (in a table: in every column; otherwise
// in a reader-value choice's three value fields and its items' values, where they name a parameter).
// True when anything was replaced.
bool replaceMacroName(ui::param::def::Parameter& definition, const QString& oldName, const QString& newName);

// Prepares one parameter of a generated form: on a copy of its definition, each parameter name of
// `nameToKey` becomes its key in the form, and each macro of `macroValues` whose value refers to a
// global parameter becomes that parameter's name; a macro with a plain value instead gets its value of
// `runMacroValues` as the form's default macro value. The copy replaces the definition only when
// something was replaced. Definitions other than tables and reader-value choices are left alone.
void updateReaderValuesParameter(const GlobalParameterMgr& manager, ui::param::model::Form& form,
                                 ui::param::model::Parameter& parameter, const QHash<QString, QString>& nameToKey,
                                 const QHash<QString, QString>& macroValues,
                                 const QHash<QString, QString>& runMacroValues);

// The macro values of an owner's parameter: for each parameter that its reader-value choices (in a
// table: its columns' choices) name, the owner's value of that parameter in the encoding (0 as stored,
// 2 decoded). Names the owner does not have are left out; other definitions have none.
QHash<QString, QString> ownerMacroValues(const TLParameterOwner& owner, const QString& name, int encoding);
