// The comparison of two sub-documents (custom-transformer definitions): their input and output
// nodes, transformers, junctions, links, own parameters, user parameters and loops. A pair present
// on both sides has the type Modified whether or not it has changes; a one-sided pair Deleted or
// Added, the missing side being the other super document's empty dummy sub-document.
#pragma once

#include "ionodes.h"
#include "links.h"
#include "loopnodes.h"
#include "parameters.h"
#include "transformers.h"

class TLFeatLink;
class TLSubDoc;

namespace ui::wksp::diff {

class SubDocument
{
public:
    SubDocument(const TLSubDoc& before, const TLSubDoc& after, Type type);
    static SubDocument compare(const TLSubDoc& before, const TLSubDoc& after, Type type)
    {
        return SubDocument(before, after, type);
    }

    const TLSubDoc& beforeDocument() const { return *m_before; }
    const TLSubDoc& afterDocument() const { return *m_after; }
    // The before title, or the after title when the before one is empty.
    QString docTitle() const;
    Type type() const { return m_type; }

    const IONodes& ioNodes() const { return m_ioNodes; }
    const TransformersT<ModifiedTransformerProperties>& transformers() const { return m_transformers; }
    const TransformersT<ModifiedJunctionProperties>& junctions() const { return m_junctions; }
    const Links& links() const { return m_links; }
    const Parameters<ModifiedParameterProperties>& metaParameters() const { return m_metaParameters; }
    const Parameters<ModifiedUserParameterProperties>& userParameters() const { return m_userParameters; }
    const LoopNodes& loopNodes() const { return m_loopNodes; }

    int count(TypeMask mask) const;
    bool hasChanges() const { return count(kAllChanges) > 0; }
    // Transformers, junctions, input and output nodes, then loops.
    QList<TLNetworkNode*> addedNodes() const;
    QList<TLNetworkNode*> deletedNodes() const;
    QList<TLNetworkNode*> modifiedNodes(bool before) const;
    QList<TLFeatLink*> deletedLinks() const { return m_links.deletedLinks(); }

private:
    const TLSubDoc* m_before;
    const TLSubDoc* m_after;
    IONodes m_ioNodes;
    TransformersT<ModifiedTransformerProperties> m_transformers;
    TransformersT<ModifiedJunctionProperties> m_junctions;
    Links m_links;
    Parameters<ModifiedParameterProperties> m_metaParameters;
    Parameters<ModifiedUserParameterProperties> m_userParameters;
    LoopNodes m_loopNodes;
    Type m_type;
};

} // namespace ui::wksp::diff
