// The comparison of two workspaces: their embedded custom transformers (matched by title) and
// their main documents. Built on the comparison task; every comparison form made on the way is
// handed to the application's thread before the constructor returns, also when it throws.
#pragma once

#include "maindocument.h"
#include "superdocumentmixin.h"

#include <optional>
#include <variant>

class TLDoc;

namespace ui::wksp::diff {

using DocumentDiff =
    std::variant<std::reference_wrapper<const MainDocument>, std::reference_wrapper<const SubDocument>>;

class Workspace : public SuperDocumentMixin
{
public:
    Workspace(const TLSuperDoc& before, const TLSuperDoc& after);

    // The comparison in which a document of either side takes part.
    std::optional<DocumentDiff> findDocument(const TLDoc& doc) const;
    // Empty when either workspace has no main document.
    const std::optional<MainDocument>& mainDocument() const { return mainDocument_; }

private:
    void compareMainDocument();

    std::optional<MainDocument> mainDocument_;
};

} // namespace ui::wksp::diff
