// Type and trust of a component offered by quick add: the flags that the popup's filter buttons, the
// proxy's filters, the index's weight factors, the ranks and the usage statistics share.
#pragma once

#include <QFlags>
#include <QString>

enum TLQuickAddFilter : int {
    NoFilters = 0,
    Official = 1,
    Verified = 2,
    Community = 4,
    TrustLevel = 7,
    Transformer = 0x100,
    Source = 0x200,
    Destination = 0x400,
    // Marks a category chip of the popup; never a property of a component.
    Category = 0x800,
};
Q_DECLARE_FLAGS(TLQuickAddFilters, TLQuickAddFilter)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLQuickAddFilters)

// The enumerator's name ("Official", "Source", ...); empty for a value that names no enumerator.
QString quickAddFilterName(TLQuickAddFilter filter);

// The single flags in the order in which identifiers and weight tables walk them: Official, Verified,
// Community, Transformer, Source, Destination.
inline constexpr TLQuickAddFilter kQuickAddFilterOrder[] = {Official,    Verified, Community,
                                                            Transformer, Source,   Destination};
