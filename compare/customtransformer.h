// The comparison of two custom-transformer definition files: their embedded custom transformers
// (matched by title) and their primary documents, the definitions themselves.
#pragma once

#include "superdocumentmixin.h"
#include "workspace.h"

#include <optional>

namespace ui::wksp::diff {

class CustomTransformer : public SuperDocumentMixin
{
public:
    CustomTransformer(const TLSuperDoc& before, const TLSuperDoc& after);

    std::optional<DocumentDiff> findDocument(const TLDoc& doc) const;
    // Empty when either primary document is not a sub-document.
    const std::optional<SubDocument>& primaryDocument() const { return primary_; }

private:
    void comparePrimaryDoc();

    std::optional<SubDocument> primary_;
};

} // namespace ui::wksp::diff
