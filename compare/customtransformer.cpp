/*
 * Compares the primary documents of two super-documents, on top of what SuperDocumentMixin does
 * with the pair, and looks up the comparison for a document by title, trying the primary one
 * first.
 */
#include "customtransformer.h"

#include "runtimeordercache.h"

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace ui::wksp::diff {

CustomTransformer::CustomTransformer(const TLSuperDoc& before, const TLSuperDoc& after)
try : SuperDocumentMixin(before, after) {
    comparePrimaryDoc();
    moveFormsToApplicationThread(before, after);
} catch (...) {
    // The base and members are already destroyed when a constructor's handler runs, so only the
    // parameters can be used here.
    moveFormsToApplicationThread(before, after);
    throw;
}

void CustomTransformer::comparePrimaryDoc()
{
    const auto* before = dynamic_cast<const TLSubDoc*>(beforeSuperDoc().primaryDocument());
    const auto* after = dynamic_cast<const TLSubDoc*>(afterSuperDoc().primaryDocument());
    if (!before || !after)
        return;
    // Kept in a named local so that it lives through the comparison below.
    const RunTimeOrderCache caches(*before, *after);
    primary_.emplace(SubDocument::compare(*before, *after, Type::Modified));
}

std::optional<DocumentDiff> CustomTransformer::findDocument(const TLDoc& doc) const
{
    if (primary_ && primary_->docTitle() == doc.title())
        return DocumentDiff(std::cref(*primary_));
    if (!doc.isSubDoc())
        return std::nullopt;
    if (const SubDocument* sub = findSubDocument(doc.title()))
        return DocumentDiff(std::cref(*sub));
    return std::nullopt;
}

} // namespace ui::wksp::diff
