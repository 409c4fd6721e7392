#include "tlobjpropsrecord.h"

#include <QHash>
#include <QMetaType>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

using Values = QList<std::pair<int, QVariant>>;

// Hash of a values list: keys, value types and the values of the plain types (other values
// compare equal or not when two lists meet in one bucket). Each part is mixed in with one multiply:
// tens of thousands of records are hashed while a canvas is built, most of them small.
size_t valuesHash(const Values& values)
{
    constexpr quint64 kMix = 0x9e3779b97f4a7c15ull;
    quint64 seed = quint64(values.size());
    auto mix = [&seed](quint64 part) { seed = (seed ^ part) * kMix; };
    for (const auto& [key, value] : values) {
        const int type = value.metaType().id();
        mix((quint64(quint32(key)) << 32) | quint32(type));
        // The stored value itself: a conversion through the variant costs more than the hash.
        const void* data = value.constData();
        switch (type) {
        case QMetaType::Bool: mix(*static_cast<const bool*>(data)); break;
        case QMetaType::Int: mix(quint64(*static_cast<const int*>(data))); break;
        case QMetaType::UInt: mix(*static_cast<const uint*>(data)); break;
        case QMetaType::LongLong: mix(quint64(*static_cast<const qlonglong*>(data))); break;
        case QMetaType::ULongLong: mix(*static_cast<const qulonglong*>(data)); break;
        case QMetaType::Double: {
            // 0 and -0 compare equal: they hash alike.
            const double d = *static_cast<const double*>(data) == 0 ? 0.0 : *static_cast<const double*>(data);
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            mix(bits);
            break;
        }
        case QMetaType::QString: mix(qHash(*static_cast<const QString*>(data))); break;
        default: break;
        }
    }
    return size_t(seed ^ (seed >> 29));
}

// Two values of the same type that compare equal: the plain types compared as stored, the others
// through the variant.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const QMetaType type = a.metaType();
    if (type != b.metaType())
        return false;
    const void* x = a.constData();
    const void* y = b.constData();
    switch (type.id()) {
    case QMetaType::Bool: return *static_cast<const bool*>(x) == *static_cast<const bool*>(y);
    case QMetaType::Int: return *static_cast<const int*>(x) == *static_cast<const int*>(y);
    case QMetaType::UInt: return *static_cast<const uint*>(x) == *static_cast<const uint*>(y);
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(x) == *static_cast<const qlonglong*>(y);
    case QMetaType::ULongLong: return *static_cast<const qulonglong*>(x) == *static_cast<const qulonglong*>(y);
    case QMetaType::QString: return *static_cast<const QString*>(x) == *static_cast<const QString*>(y);
    default: return a == b;
    }
}

// The lists that records of this thread offered for sharing, by hash. A list no record holds any
// more is dropped when the pool has doubled since the last sweep.
class ValuesPool
{
public:
    // Makes values an equal list already pooled, or pools values itself (without room to grow). With
    // spare, values is a fill buffer: handed to spare, emptied, to fill the next record.
    void share(Values& values, Values* spare)
    {
        const size_t hash = valuesHash(values);
        auto [it, end] = lists_.equal_range(hash);
        for (; it != end; ++it)
            if (same(it->second, values)) {
                giveBack(values, spare);
                values = it->second;
                return;
            }
        if (spare) {
            Values exact(values.cbegin(), values.cend());
            giveBack(values, spare);
            values = std::move(exact);
        } else if (values.isDetached()) {
            values.squeeze();
        }
        if (lists_.size() >= 2 * keptAtSweep_ + 1024)
            sweep();
        lists_.emplace(hash, values);
    }

    // Equal keys, and values of the same type that compare equal (a variant holding 1 and one
    // holding true compare equal, yet read differently).
    static bool same(const Values& a, const Values& b)
    {
        return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto& x, const auto& y) {
            return x.first == y.first && sameValue(x.second, y.second);
        });
    }

private:
    static void giveBack(Values& values, Values* spare)
    {
        if (!spare)
            return;
        *spare = std::move(values);
        spare->clear();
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

// The buffer a new record is filled in before it shares (most records take a pooled list and keep
// no buffer of their own).
Values& fillBuffer()
{
    thread_local Values buffer;
    return buffer;
}

} // namespace

TLObjPropsRecord& TLObjPropsRecord::operator=(const TLObjPropsRecord& other)
{
    // A record assigned from another record takes the same fields as from any display record.
    if (this != &other)
        TLObjPropsRecord::operator=(static_cast<const TLObjProps&>(other));
    return *this;
}

TLObjProps& TLObjPropsRecord::operator=(const TLObjProps& other)
{
    takeIdentityOf(other);
    return *this;
}

void TLObjPropsRecord::clearData()
{
    clearIdentity();
}

QString TLObjPropsRecord::objectName() const
{
    QString own = text(ObjectNameKey);
    return own.isEmpty() ? name_ : own;
}

QVariant TLObjPropsRecord::property(Property id) const
{
    const QVariant* value = find(id);
    return value ? *value : QVariant();
}

bool TLObjPropsRecord::hasProperty(Property id) const
{
    return find(id) != nullptr;
}

void TLObjPropsRecord::setProperty(Property id, const QVariant& value)
{
    setValue(id, value);
}

void TLObjPropsRecord::clearProperty(Property id)
{
    if (find(id)) {
        values_.removeIf([id](const Value& entry) { return entry.first == id; });
        pooled_ = false;
    }
}

QHash<TLObjProps::Property, QVariant> TLObjPropsRecord::properties() const
{
    QHash<Property, QVariant> table;
    for (const Value& entry : values_)
        if (entry.first >= 0) // the rarer texts sit below every property id
            table.insert(Property(entry.first), entry.second);
    return table;
}

bool TLObjPropsRecord::readsSameAs(const TLObjPropsRecord& other) const
{
    return id_ == other.id_ && parentId_ == other.parentId_ && type_ == other.type_ && location_ == other.location_
        && size_ == other.size_ && z_ == other.z_ && visible_ == other.visible_ && missing_ == other.missing_
        && persistentId_ == other.persistentId_ && title_ == other.title_ && name_ == other.name_
        && (values_.isSharedWith(other.values_) || ValuesPool::same(values_, other.values_));
}

void TLObjPropsRecord::shareValues()
{
    // A refill that brought the same values left the pooled list in place.
    if (values_.isEmpty() || pooled_)
        return;
    valuesPool().share(values_, inFillBuffer_ ? &fillBuffer() : nullptr);
    inFillBuffer_ = false;
    pooled_ = true;
}

QString TLObjPropsRecord::text(TextKey key) const
{
    const QVariant* value = find(key);
    return value ? value->toString() : QString();
}

void TLObjPropsRecord::setText(TextKey key, const QString& text)
{
    // An empty text is the same as none: it takes no room.
    if (text.isEmpty()) {
        if (find(key)) {
            values_.removeIf([key](const Value& entry) { return entry.first == key; });
            pooled_ = false;
        }
        return;
    }
    setValue(key, text);
}

const QVariant* TLObjPropsRecord::find(int key) const
{
    for (const Value& entry : values_)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void TLObjPropsRecord::setValue(int key, const QVariant& value)
{
    // Reading first keeps a shared list shared when a refill brings the same value.
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (values_.at(i).first != key)
            continue;
        if (values_.at(i).second != value || values_.at(i).second.metaType() != value.metaType()) {
            values_[i].second = value;
            pooled_ = false;
        }
        return;
    }
    if (values_.capacity() == 0) {
        // A new record: filled in the thread's buffer, which shareValues() takes back.
        Values& buffer = fillBuffer();
        if (buffer.capacity() == 0)
            buffer.reserve(32);
        values_.swap(buffer);
        inFillBuffer_ = true;
    }
    values_.emplace_back(key, value);
    pooled_ = false;
}
