/*
 * Takes a snapshot of the document's named connection parameters, so that folders and items can
 * query it without scanning the document again. The constructor records each entry with its raw
 * value and kind, and the queries filter that list in its original order. Later edits to the
 * document are not seen until a new object is built.
 */
#include "tlworkspacedocumentnamedconnectionuses.h"

#include "tlworkspacedocumentrootitem.h"

#include "params/choicesettings.h"
#include "wsmodel/tldoc.h"

#include <algorithm>

TLWorkspaceDocumentNamedConnectionUses::TLWorkspaceDocumentNamedConnectionUses(const TLDoc& doc)
{
    for (const TLParameterOwnerEntry& entry :
         doc.getResourceList(ui::param::def::guitype::ParameterResourceType::NamedConnection)) {
        const NamedConnectionProperties properties = doc.getNamedConnectionProperties(entry);
        Use use;
        use.entry = entry;
        // A missing text becomes an empty value; the entry is still recorded, and
        // connectionNames() skips it.
        use.value = properties.text.value_or(QString());
        if (properties.definition) {
            const auto& choices = properties.definition->choiceSettings();
            // The settings are tested before they are dereferenced; a definition without them
            // counts as not database.
            use.database = choices
                && std::holds_alternative<ui::param::def::ChoiceSettings::DbConnectionSettings>(choices->choiceSetSettings);
            use.literal = properties.definition->supportedValueTypes() & ui::param::def::Parameter::Literal;
        }
        uses_.append(use);
    }
}

bool TLWorkspaceDocumentNamedConnectionUses::hasUses(TLNamedConnectionType type) const
{
    const bool database = type == kDatabaseConnectionType;
    return std::any_of(uses_.cbegin(), uses_.cend(), [database](const Use& use) { return use.database == database; });
}

QList<TLParameterOwnerEntry> TLWorkspaceDocumentNamedConnectionUses::usesOf(const QString& name,
                                                                           TLNamedConnectionType type) const
{
    const bool database = type == kDatabaseConnectionType;
    QList<TLParameterOwnerEntry> result;
    // The raw value is compared exactly, case included. A use that refers to a parameter holding
    // "Prod" is not found under "Prod"; only entries whose own text is "Prod" are.
    for (const Use& use : uses_)
        if (use.database == database && use.value == name)
            result.append(use.entry);
    return result;
}

const TLWorkspaceDocumentNamedConnectionUses* TLWorkspaceDocumentNamedConnectionUses::shared(
    const TLWorkspaceDocumentItem* item, const TLDoc& doc)
{
    const TLWorkspaceDocumentRootItem* root = item ? item->rootItem() : nullptr;
    // Covers an item that is itself the root. A root showing another document yields null, and
    // callers then make their own scan.
    if (!root)
        root = dynamic_cast<const TLWorkspaceDocumentRootItem*>(item);
    return root && &root->document() == &doc ? &root->namedConnectionUses() : nullptr;
}
