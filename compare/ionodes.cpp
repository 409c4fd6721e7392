/*
 * Pairs the input and output nodes of two lists by persistent identifier and files each pair as
 * identical or modified, judged by its published flag and the attributes of its first feature
 * type.
 */
#include "ionodes.h"

#include "comparisonerror.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdocionode.h"

namespace ui::wksp::diff {

namespace {

// Only the first feature type counts. A missing or null one raises ComparisonError, with an empty
// title when the node has no document.
const TLFeatureType& ioFeatureType(const TLSubDocIONode& node)
{
    const QList<TLFeatureType*> fts = node.featureTypes();
    if (fts.isEmpty() || !fts.first())
        throw ComparisonError(node.document() ? node.document()->title() : QString(),
                              QStringLiteral("input or output node \"%1\"").arg(node.name()),
                              QStringLiteral("the node has no feature type"));
    return *fts.first();
}

} // namespace

IONodes::IONodes(const QList<TLSubDocIONode*>& before, const QList<TLSubDocIONode*>& after)
{
    const KeyedMatch<TLSubDocIONode> match(before, after, persistentKeyText<TLSubDocIONode>,
                                           [](const TLSubDocIONode& n) { return n.name(); });
    for (const auto& [b, a] : match.pairs()) {
        ModifiedIONodeProperties p;
        if (b->isPublished() != a->isPublished())
            p.published = std::make_pair(b->isPublished(), a->isPublished());
        // Runs for each matched pair, so one node without a feature type ends the whole
        // construction; deleted and added nodes are not checked.
        Attributes attributes(ioFeatureType(*b), ioFeatureType(*a));
        if (attributes.count(kAllChanges) > 0)
            p.attributes = std::move(attributes);
        if (p.hasChanges())
            modified_.append({std::cref(*b), std::cref(*a), std::move(p)});
        else
            identical_.append({std::cref(*b), std::cref(*a)});
    }
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

} // namespace ui::wksp::diff
