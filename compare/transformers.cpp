#include "transformers.h"

#include "params/modelform.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

namespace ui::wksp::diff {

namespace {

// The version of a transformer's definition and its parameter form, as the comparison reads them.
int tcVersion(const TLTransformerNode& node)
{
    return node.version();
}

const ui::param::model::Form& tcForm(const TLTransformerNode& node)
{
    return node.diffForm();
}

} // namespace

template<class P>
TransformersT<P>::TransformersT(const QList<TLTransformerNode*>& before, const QList<TLTransformerNode*>& after)
{
    const KeyedMatch<TLTransformerNode> match(before, after, persistentKeyText<TLTransformerNode>,
                                              [](const TLTransformerNode& t) { return t.name(); });
    for (const auto& [b, a] : match.pairs()) {
        if constexpr (std::is_same_v<P, ModifiedTransformerProperties>)
            compareTransformerProperties(*b, *a);
        else
            compareJunctionProperties(*b, *a);
    }
    match.appendDeleted(m_deleted);
    match.appendAdded(m_added);
}

template<class P>
void TransformersT<P>::compareTransformerProperties(const TLTransformerNode& before, const TLTransformerNode& after)
{
    if constexpr (std::is_same_v<P, ModifiedTransformerProperties>) {
        ModifiedTransformerProperties p;
        const int vb = tcVersion(before), va = tcVersion(after);
        if (vb != va)
            p.version = std::make_pair(vb, va);
        auto parameters = Parameters<ModifiedParameterProperties>::compare(tcForm(before), tcForm(after), false, false,
                                                                           QString(), QString(), {}, {});
        if (parameters.changeCount() > 0)
            p.parameters = std::move(parameters);
        if (before.isEnabled() != after.isEnabled())
            p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());
        if (before.document() && after.document()) {
            const int ob = before.document()->transformerRunTimeOrder(before.persistentID().toString());
            const int oa = after.document()->transformerRunTimeOrder(after.persistentID().toString());
            if (ob != oa)
                p.runTimeOrder = RunTimeOrder{ob, oa};
        }
        if (p.hasChanges())
            m_modified.append({std::cref(before), std::cref(after), std::move(p)});
        else
            m_identical.append({std::cref(before), std::cref(after)});
    }
}

template<class P>
void TransformersT<P>::compareJunctionProperties(const TLTransformerNode& before, const TLTransformerNode& after)
{
    if constexpr (std::is_same_v<P, ModifiedJunctionProperties>) {
        if (before.isEnabled() == after.isEnabled()) {
            m_identical.append({std::cref(before), std::cref(after)});
        } else {
            ModifiedJunctionProperties p;
            p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());
            m_modified.append({std::cref(before), std::cref(after), p});
        }
    }
}

template class TransformersT<ModifiedTransformerProperties>;
template class TransformersT<ModifiedJunctionProperties>;

} // namespace ui::wksp::diff
