// Sorts workspace nodes in place by name in natural (number-aware) order: Tester2 before Tester10.
#pragma once

#include "uicore/naturalsortkey.h"

#include <QList>

#include <algorithm>
#include <utility>
#include <vector>

template <class T>
void TLNaturalSortObjects(QList<T*>& nodes)
{
    // Each name is read into its key once: the navigator sorts every transformer of a workspace when
    // it builds its tree.
    std::vector<std::pair<ui::core::NaturalSortKey, T*>> keyed;
    keyed.reserve(size_t(nodes.size()));
    for (T* node : std::as_const(nodes))
        keyed.emplace_back(ui::core::NaturalSortKey(node->name()), node);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < nodes.size(); ++i)
        nodes[i] = keyed[size_t(i)].second;
}
