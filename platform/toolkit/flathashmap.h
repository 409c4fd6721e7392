// The toolkit's hash map (keys hashed with std::hash, which toolkit strings provide).
#pragma once

#include "ustring.h"

#include <unordered_map>

namespace vxk {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
using flat_hash_map = std::unordered_map<Key, Value, Hash, Equal>;

} // namespace vxk
