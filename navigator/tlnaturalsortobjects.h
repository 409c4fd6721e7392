// Sorts workspace nodes in place by name in natural (number-aware) order: Tester2 before Tester10.
#pragma once

#include "uicore/naturalsort.h"

#include <QList>

#include <algorithm>

template <class T>
void TLNaturalSortObjects(QList<T*>& nodes)
{
    std::sort(nodes.begin(), nodes.end(),
              [](const T* a, const T* b) { return ui::core::naturalCompare(a->name(), b->name()) < 0; });
}
