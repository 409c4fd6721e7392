/*
 * Answers what a parameter dialog asks of an owner: the GUI line and default line to build a field
 * from, the group it sits in and whether it appears. Each answer is derived from the parameter's
 * definition or visibility state.
 */
#include "tlparameterowner.h"

#include "params/guitype.h"

QString TLParameterOwner::helpContext(const QString&) const
{
    return QString();
}

// Both outputs are cleared first, so a false return, for an unknown parameter or an empty type,
// leaves them empty. A name WIDTH with value 5 gives the default line "DEFAULT_MACRO WIDTH 5".
bool TLParameterOwner::getParameterGuiLines(const QString& name, QString& defaultLine, QString& guiLine,
                                            UnpackLevel level, bool& flag, bool forDialog) const
{
    Q_UNUSED(flag);
    Q_UNUSED(forDialog);
    defaultLine.clear();
    guiLine.clear();
    const TLParameterDef* definition = parameterDefinition(name);
    if (!definition)
        return false;
    ui::param::def::guitype::Type type = definition->type();
    if (type.isEmpty())
        return false;
    // Fills gaps only: a name or prompt already in the type wins over the definition's.
    if (type.getName().isEmpty())
        type.setName(name);
    if (!type.hasPrompt())
        type.setDescription(definition->prompt);
    guiLine = type.getAsString();
    defaultLine = QStringLiteral("DEFAULT_MACRO ") + name + QLatin1Char(' ') + getParameterValue(name, level);
    return true;
}

QString TLParameterOwner::parameterGroupLabel(const QString& name) const
{
    const TLParameterDef* definition = parameterDefinition(name);
    return definition ? definition->group : QString();
}

QString TLParameterOwner::extraGuiLine(const QString&) const
{
    return QString();
}

bool TLParameterOwner::isDialogParameter(const QString& name) const
{
    return parameterVisibilityState(name) != 0;
}
