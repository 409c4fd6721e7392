/*
 * Keeps an ordered list of names that copies share until one of them changes it, with an index
 * from name to position above kIndexFrom names. Each change calls detach() first and so works on a
 * Data of its own. A removal only marks the index stale, and refresh() rebuilds it later if the
 * list is unshared.
 */
#include "engine/zyvattributenames.h"

void ZYVAttributeNames::Data::rebuild()
{
    index.clear();
    indexStale = false;
    if (names.size() <= kIndexFrom)
        return;
    index.reserve(names.size());
    // From the end, so that a name given twice (the engine makes none) is found where a search from the
    // start finds it.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        index.insert(names.at(i), i);
}

ZYVAttributeNames::ZYVAttributeNames(const QStringList& names)
{
    if (names.isEmpty())
        return;
    d_ = new Data;
    d_->names = names;
    if (names.size() > kIndexFrom)
        d_->rebuild();
}

ZYVAttributeNames::ZYVAttributeNames(const ZYVAttributeNames& other)
{
    // Rebuilt before sharing: with two holders neither may do it, and look-ups would scan the
    // list.
    other.refresh();
    d_ = other.d_;
}

ZYVAttributeNames& ZYVAttributeNames::operator=(const ZYVAttributeNames& other)
{
    if (this != &other) {
        other.refresh();
        d_ = other.d_;
    }
    return *this;
}

void ZYVAttributeNames::refresh() const
{
    // Only a list no other object holds may be changed here: no other thread can be reading it.
    if (d_ && d_->indexStale && d_->ref.loadRelaxed() == 1)
        d_->rebuild();
}

const QStringList& ZYVAttributeNames::list() const
{
    static const QStringList none;
    return d_ ? d_->names : none;
}

qsizetype ZYVAttributeNames::indexOf(const QString& name) const
{
    if (!d_)
        return -1;
    if (d_->names.size() <= kIndexFrom)
        return d_->names.indexOf(name);
    refresh();
    // Stale but shared, so it cannot be rebuilt here; the scan gives the same answer more slowly.
    if (d_->indexStale)
        return d_->names.indexOf(name);
    const auto it = d_->index.constFind(name);
    return it == d_->index.cend() ? -1 : it.value();
}

bool ZYVAttributeNames::operator==(const ZYVAttributeNames& other) const
{
    return d_ == other.d_ || list() == other.list();
}

void ZYVAttributeNames::detach()
{
    if (!d_) {
        d_ = new Data;
        return;
    }
    // The explicitly shared pointer never copies by itself, so a change without this call would
    // show in other holders.
    if (d_->ref.loadRelaxed() == 1)
        return;
    auto* copy = new Data;
    copy->names = d_->names;
    copy->index = d_->index;
    copy->indexStale = d_->indexStale;
    d_ = copy;
}

void ZYVAttributeNames::append(const QString& name)
{
    detach();
    d_->names.append(name);
    const qsizetype n = d_->names.size();
    // The 13th name brings the first index. After that, a repeated name keeps its earlier
    // position, as a scan would find it.
    if (n == kIndexFrom + 1)
        d_->rebuild();
    else if (n > kIndexFrom && !d_->indexStale && !d_->index.contains(name))
        d_->index.insert(name, n - 1);
}

void ZYVAttributeNames::removeAt(qsizetype i)
{
    detach();
    d_->names.removeAt(i);
    if (d_->names.size() > kIndexFrom)
        d_->indexStale = true;
    else
        d_->index.clear();
}

void ZYVAttributeNames::replace(qsizetype i, const QString& name)
{
    detach();
    const QString old = d_->names.at(i);
    d_->names[i] = name;
    if (d_->names.size() <= kIndexFrom || d_->indexStale)
        return;
    // The entry may belong to an earlier duplicate of the old name; then it stays.
    if (d_->index.value(old, -1) == i)
        d_->index.remove(old);
    if (!d_->index.contains(name) || d_->index.value(name) > i)
        d_->index.insert(name, i);
}

void ZYVAttributeNames::reserve(qsizetype n)
{
    detach();
    d_->names.reserve(n);
}
