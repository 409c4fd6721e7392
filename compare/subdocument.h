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

    const TLSubDoc& beforeDocument() const { return *before_; }
    const TLSubDoc& afterDocument() const { return *after_; }
    // The before title, or the after title when the before one is empty.
    QString docTitle() const;
    Type type() const { return type_; }

    const IONodes& ioNodes() const { return ioNodes_; }
    const TransformersT<ModifiedTransformerProperties>& transformers() const { return transformers_; }
    const TransformersT<ModifiedJunctionProperties>& junctions() const { return junctions_; }
    const Links& links() const { return links_; }
    const Parameters<ModifiedParameterProperties>& metaParameters() const { return metaParameters_; }
    const Parameters<ModifiedUserParameterProperties>& userParameters() const { return userParameters_; }
    const LoopNodes& loopNodes() const { return loopNodes_; }

    int count(TypeMask mask) const;
    bool hasChanges() const { return count(kAllChanges) > 0; }
    // Transformers, junctions, input and output nodes, then loops.
    QList<TLNetworkNode*> addedNodes() const;
    QList<TLNetworkNode*> deletedNodes() const;
    QList<TLNetworkNode*> modifiedNodes(bool before) const;
    QList<TLFeatLink*> deletedLinks() const { return links_.deletedLinks(); }

private:
    const TLSubDoc* before_;
    const TLSubDoc* after_;
    IONodes ioNodes_;
    TransformersT<ModifiedTransformerProperties> transformers_;
    TransformersT<ModifiedJunctionProperties> junctions_;
    Links links_;
    Parameters<ModifiedParameterProperties> metaParameters_;
    Parameters<ModifiedUserParameterProperties> userParameters_;
    LoopNodes loopNodes_;
    Type type_;
};

} // namespace ui::wksp::diff
