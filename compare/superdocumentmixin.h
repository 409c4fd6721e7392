// What a workspace comparison and a custom-transformer comparison share: the embedded custom
// transformers (sub-documents) of the two super documents matched by title, and the two file
// names. Each list is sorted by title.
#pragma once

#include "subdocument.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QThread;
class TLSuperDoc;

namespace ui::wksp::diff {

using SubDocumentChange = ModifyChange<TLSubDoc, SubDocument>;

class SuperDocumentMixin
{
public:
    SuperDocumentMixin(const TLSuperDoc& before, const TLSuperDoc& after);

    // The first entry whose before (identical, deleted) or after (added, modified) sub-document
    // has the title.
    std::optional<std::reference_wrapper<const SubDocumentChange>> identicalSubDoc(const QString& title) const;
    std::optional<std::reference_wrapper<const SubDocumentChange>> deletedSubDoc(const QString& title) const;
    std::optional<std::reference_wrapper<const SubDocumentChange>> addedSubDoc(const QString& title) const;
    std::optional<std::reference_wrapper<const SubDocumentChange>> modifiedSubDoc(const QString& title) const;

    const Modified<TLSubDoc, SubDocument>& identicalSubDocs() const { return identical_; }
    const Modified<TLSubDoc, SubDocument>& deletedSubDocs() const { return deleted_; }
    const Modified<TLSubDoc, SubDocument>& addedSubDocs() const { return added_; }
    const Modified<TLSubDoc, SubDocument>& modifiedSubDocs() const { return modified_; }

    // The comparison of the sub-document with this title: the added, deleted, modified, then
    // identical entry, first found.
    const SubDocument* findSubDocument(const QString& title) const;

    const TLSuperDoc& beforeSuperDoc() const { return *beforeSuper_; }
    const TLSuperDoc& afterSuperDoc() const { return *afterSuper_; }
    const QString& beforeFilename() const { return beforeFileName_; }
    const QString& afterFilename() const { return afterFileName_; }

protected:
    void compareSubDocuments();
    // Hands the comparison forms of both super documents to the application's thread, so that a
    // comparison made on a worker thread leaves no object behind on it.
    static void moveFormsToApplicationThread(const TLSuperDoc& before, const TLSuperDoc& after);

private:
    Modified<TLSubDoc, SubDocument> identical_;
    Modified<TLSubDoc, SubDocument> deleted_;
    Modified<TLSubDoc, SubDocument> added_;
    Modified<TLSubDoc, SubDocument> modified_;
    const TLSuperDoc* beforeSuper_;
    const TLSuperDoc* afterSuper_;
    QString beforeFileName_;
    QString afterFileName_;
};

} // namespace ui::wksp::diff
