#include "canvas/tlcanvasobjectinfo.h"

#include <QHash>
#include <QMetaType>

#include <algorithm>
#include <unordered_map>

namespace {

using Values = QList<std::pair<int, QVariant>>;

// Hash of a values list: keys, value types and the values of the plain types (other values
// compare equal or not when two lists meet in one bucket).
size_t valuesHash(const Values& values)
{
    size_t seed = values.size();
    for (const auto& [key, value] : values) {
        const int type = value.metaType().id();
        seed = qHashMulti(seed, key, type);
        // The stored value itself: a conversion through the variant costs more than the hash.
        const void* data = value.constData();
        switch (type) {
        case QMetaType::Bool: seed = qHash(*static_cast<const bool*>(data), seed); break;
        case QMetaType::Int: seed = qHash(*static_cast<const int*>(data), seed); break;
        case QMetaType::UInt: seed = qHash(*static_cast<const uint*>(data), seed); break;
        case QMetaType::LongLong: seed = qHash(*static_cast<const qlonglong*>(data), seed); break;
        case QMetaType::ULongLong: seed = qHash(*static_cast<const qulonglong*>(data), seed); break;
        case QMetaType::Double: seed = qHash(*static_cast<const double*>(data), seed); break;
        case QMetaType::QString: seed = qHash(*static_cast<const QString*>(data), seed); break;
        default: break;
        }
    }
    return seed;
}

// The lists that records of this thread offered for sharing, by hash. A list no record holds any
// more is dropped when the pool has doubled since the last sweep.
class ValuesPool
{
public:
    // Makes values an equal list already pooled, or pools values itself (without room to grow).
    void share(Values& values)
    {
        const size_t hash = valuesHash(values);
        auto [it, end] = lists_.equal_range(hash);
        for (; it != end; ++it)
            if (same(it->second, values)) {
                values = it->second;
                return;
            }
        if (values.isDetached())
            values.squeeze();
        if (lists_.size() >= 2 * keptAtSweep_ + 1024)
            sweep();
        lists_.emplace(hash, values);
    }

private:
    // Equal keys, and values of the same type that compare equal (a variant holding 1 and one
    // holding true compare equal, yet read differently).
    static bool same(const Values& a, const Values& b)
    {
        return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto& x, const auto& y) {
            return x.first == y.first && x.second.metaType() == y.second.metaType() && x.second == y.second;
        });
    }

    void sweep()
    {
        for (auto it = lists_.begin(); it != lists_.end();)
            it = it->second.isDetached() ? lists_.erase(it) : std::next(it);
        keptAtSweep_ = lists_.size();
    }

    std::unordered_multimap<size_t, Values> lists_;
    size_t keptAtSweep_ = 0;
};

ValuesPool& valuesPool()
{
    thread_local ValuesPool pool;
    return pool;
}

} // namespace

TLCanvasObjectInfo& TLCanvasObjectInfo::operator=(const TLCanvasObjectInfo& other)
{
    // A record assigned from another record takes the same fields as from any display record.
    if (this != &other)
        TLCanvasObjectInfo::operator=(static_cast<const TLObjProps&>(other));
    return *this;
}

TLObjProps& TLCanvasObjectInfo::operator=(const TLObjProps& other)
{
    takeIdentityOf(other);
    return *this;
}

void TLCanvasObjectInfo::clearData()
{
    clearIdentity();
}

QString TLCanvasObjectInfo::objectName() const
{
    QString own = text(ObjectNameKey);
    return own.isEmpty() ? name_ : own;
}

QVariant TLCanvasObjectInfo::property(Property id) const
{
    const QVariant* value = find(id);
    return value ? *value : QVariant();
}

bool TLCanvasObjectInfo::hasProperty(Property id) const
{
    return find(id) != nullptr;
}

void TLCanvasObjectInfo::setProperty(Property id, const QVariant& value)
{
    setValue(id, value);
}

void TLCanvasObjectInfo::clearProperty(Property id)
{
    if (find(id))
        values_.removeIf([id](const Value& entry) { return entry.first == id; });
}

void TLCanvasObjectInfo::shareValues()
{
    if (!values_.isEmpty())
        valuesPool().share(values_);
}

QString TLCanvasObjectInfo::text(TextKey key) const
{
    const QVariant* value = find(key);
    return value ? value->toString() : QString();
}

void TLCanvasObjectInfo::setText(TextKey key, const QString& text)
{
    // An empty text is the same as none: it takes no room.
    if (text.isEmpty()) {
        if (find(key))
            values_.removeIf([key](const Value& entry) { return entry.first == key; });
        return;
    }
    setValue(key, text);
}

const QVariant* TLCanvasObjectInfo::find(int key) const
{
    for (const Value& entry : values_)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void TLCanvasObjectInfo::setValue(int key, const QVariant& value)
{
    // Reading first keeps a shared list shared when a refill brings the same value.
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (values_.at(i).first != key)
            continue;
        if (values_.at(i).second != value || values_.at(i).second.metaType() != value.metaType())
            values_[i].second = value;
        return;
    }
    if (values_.isEmpty())
        values_.reserve(12);
    values_.emplace_back(key, value);
}
