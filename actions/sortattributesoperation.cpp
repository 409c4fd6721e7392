/*
 * Sorts one stretch of a feature type's attribute definitions by name and writes the whole list
 * back. doOperation saves the full order before sorting, and undoOperation restores from that
 * copy, so a do must come before an undo.
 */
#include "actions/sortattributesoperation.h"

#include "uicore/naturalsort.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

#include <algorithm>

SortAttributesOperation::SortAttributesOperation(TLDoc* doc, unsigned long long featureTypeId)
    : TLObjectOperation(doc, featureTypeId)
{
}

// With five attributes where index 1 is the first that may move down and index 4 may not move up,
// the result is [1, 4): indexes 1 to 3 are sorted, 0 and 4 stay.
std::pair<int, int> SortAttributesOperation::sortRange(const TLFeatureType* featureType)
{
    const QList<TLAttribute*> list = featureType->attributes();
    int first = -1;
    for (int i = 0; i < list.size() && first < 0; ++i)
        if (list[i]->mayMoveDown())
            first = i;
    if (first < 0)
        return {0, 0};
    int end = int(list.size());
    for (int i = int(list.size()) - 1; i > first; --i)
        if (!list[i]->mayMoveUp()) {
            end = i;
            break;
        }
    return {first, end};
}

void SortAttributesOperation::doOperation(TLObject* object)
{
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    if (!featureType)
        return;
    // Emptied first because a redo runs this again and would otherwise append a second copy.
    before_.clear();
    const QList<TLAttribute*> list = featureType->attributes();
    for (const TLAttribute* attribute : list)
        before_.append(attribute->attributeDef());
    const auto [first, end] = sortRange(featureType);
    QList<zqw::AttributeDef> sorted = before_;
    std::sort(sorted.begin() + first, sorted.begin() + end,
              [](const zqw::AttributeDef& a, const zqw::AttributeDef& b) {
                  return ui::core::naturalStringCompare(a.name, b.name);
              });
    featureType->updateAttributes(sorted);
}

void SortAttributesOperation::undoOperation(TLObject* object)
{
    if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        featureType->updateAttributes(before_);
}
