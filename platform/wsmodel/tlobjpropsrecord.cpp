#include "tlobjpropsrecord.h"

#include <algorithm>

TLObjPropsRecord::TLObjPropsRecord(const TLObjPropsRecord& other) = default;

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

QVariant TLObjPropsRecord::property(Property id) const
{
    for (const auto& entry : properties_)
        if (entry.first == id)
            return entry.second;
    return QVariant();
}

bool TLObjPropsRecord::hasProperty(Property id) const
{
    return std::any_of(properties_.cbegin(), properties_.cend(),
                       [id](const std::pair<Property, QVariant>& entry) { return entry.first == id; });
}

void TLObjPropsRecord::setProperty(Property id, const QVariant& value)
{
    for (auto& entry : properties_)
        if (entry.first == id) {
            entry.second = value;
            return;
        }
    properties_.emplace_back(id, value);
}

void TLObjPropsRecord::clearProperty(Property id)
{
    properties_.removeIf([id](const std::pair<Property, QVariant>& entry) { return entry.first == id; });
}

QHash<TLObjProps::Property, QVariant> TLObjPropsRecord::properties() const
{
    QHash<Property, QVariant> table;
    table.reserve(properties_.size());
    for (const auto& entry : properties_)
        table.insert(entry.first, entry.second);
    return table;
}
