#include "engine/zyvfeature.h"

#include <array>

namespace {

// The lists of names last made by adding a name to a shared list. Each entry keeps its source list
// alive, so the source's storage cannot be reused by another list while the entry exists.
struct AddedName
{
    QStringList source;
    QString name;
    QStringList result;
};

} // namespace

void ZYVFeature::addName(const QString& name)
{
    thread_local std::array<AddedName, 8> recent;
    thread_local std::size_t next = 0;
    for (const AddedName& entry : recent) {
        if (!entry.source.isEmpty() && entry.source.constData() == names.constData()
            && entry.source.size() == names.size() && entry.name == name) {
            names = entry.result;
            return;
        }
    }
    if (names.isDetached() || names.isEmpty()) {
        names.append(name);
        return;
    }
    AddedName& entry = recent[next];
    next = (next + 1) % recent.size();
    entry.source = names;
    entry.name = name;
    names.append(name);
    entry.result = names;
}
