/*
 * Reads a connection name out of the parameter a use points to, and prepares a new name for
 * writing back in the same form. Neither method changes the document; the caller stores the
 * result.
 */
#include "tldoc.h"

#include "globalparametermgr.h"
#include "tlparameterownerentry.h"

#include "uicore/parsabletext.h"

NamedConnectionProperties TLDoc::getNamedConnectionProperties(const TLParameterOwnerEntry& use) const
{
    NamedConnectionProperties properties;
    const TLParameterOwner* owner = use.owner();
    if (!owner)
        return properties;
    // The same parameter is read twice, decoded for the name and raw for the text. The definition
    // is copied when there is one, otherwise it keeps its default.
    properties.connectionName = owner->getParameterValue(use.name(), TLParameterOwner::kUnpackDecoded);
    properties.text = owner->getParameterValue(use.name(), TLParameterOwner::kUnpackRaw);
    if (const ui::param::def::Parameter* definition = owner->getParameterDefinition(use.name()))
        properties.definition = *definition;
    return properties;
}

QString TLDoc::substituteNewConnectionName(const QString& newName, const TLParameterOwnerEntry& use) const
{
    const TLParameterOwner* owner = use.owner();
    if (!owner)
        return newName;
    const QString raw = owner->getParameterValue(use.name(), TLParameterOwner::kUnpackRaw);
    const GlobalParameterMgr* globals = globalParameterManager();
    // A value that refers to a parameter is returned as it stands, so a rename doesn't replace the
    // reference with a literal name.
    if (globals && globals->getContainsParameterReference(raw))
        return raw;
    const ui::param::def::Parameter* definition = owner->getParameterDefinition(use.name());
    const bool encoded = ui::core::zyvParsableTextDecode(raw) != raw
        || (definition && ui::param::def::couldBeEncoded(*definition));
    return encoded ? ui::core::zyvParsableTextEncode(newName) : newName;
}
