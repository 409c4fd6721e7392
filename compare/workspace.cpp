/*
 * Compares the two main documents once, during construction, and keeps the result for
 * findDocument, which picks between it and the sub-document comparisons of the base class by the
 * document's kind and title.
 */
#include "workspace.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace ui::wksp::diff {

Workspace::Workspace(const TLSuperDoc& before, const TLSuperDoc& after)
try : SuperDocumentMixin(before, after) {
    compareMainDocument();
    moveFormsToApplicationThread(before, after);
} catch (...) {
    // By now the base and the members are destroyed, so this handler may touch only the
    // constructor's parameters.
    moveFormsToApplicationThread(before, after);
    throw;
}

void Workspace::compareMainDocument()
{
    TLMainDoc* before = beforeSuperDoc().mainDocument();
    const TLMainDoc* after = afterSuperDoc().mainDocument();
    if (before && after)
        mainDocument_.emplace(MainDocument::compare(*before, *after));
}

std::optional<DocumentDiff> Workspace::findDocument(const TLDoc& doc) const
{
    if (doc.isMainDoc()) {
        if (mainDocument_ && doc.title() == mainDocument_->docTitle())
            return DocumentDiff(std::cref(*mainDocument_));
        return std::nullopt;
    }
    if (!doc.isSubDoc())
        return std::nullopt;
    if (const SubDocument* sub = findSubDocument(doc.title()))
        return DocumentDiff(std::cref(*sub));
    return std::nullopt;
}

} // namespace ui::wksp::diff
