#include "engine/zyvfeature.h"

#include <array>

namespace {

// The lists of names last made by adding a name to a shared list. Each entry keeps its source list
// alive, so the source's storage cannot be reused by another list while the entry exists.
struct AddedName
{
    ZYVAttributeNames source;
    QString name;
    ZYVAttributeNames result;
};

} // namespace

void ZYVFeature::addName(const QString& name)
{
    thread_local std::array<AddedName, 8> recent;
    thread_local std::size_t next = 0;
    if (!names.isShared()) {
        names.append(name);
        return;
    }
    for (const AddedName& entry : recent) {
        if (entry.source.identity() == names.identity() && entry.name == name) {
            names = entry.result;
            return;
        }
    }
    AddedName& entry = recent[next];
    next = (next + 1) % recent.size();
    entry.source = names;
    entry.name = name;
    names.append(name);
    entry.result = names;
}

qsizetype ZYVFeature::bytes() const
{
    // Shared names are counted by whoever holds them; a feature's own parts here.
    return qsizetype(sizeof(ZYVFeature)) + values.bytes() + geometry.capacity() + coordinateSystem.capacity() * 2;
}
