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

    const Modified<TLSubDoc, SubDocument>& identicalSubDocs() const { return m_identical; }
    const Modified<TLSubDoc, SubDocument>& deletedSubDocs() const { return m_deleted; }
    const Modified<TLSubDoc, SubDocument>& addedSubDocs() const { return m_added; }
    const Modified<TLSubDoc, SubDocument>& modifiedSubDocs() const { return m_modified; }

    // The comparison of the sub-document with this title: the added, deleted, modified, then
    // identical entry, first found.
    const SubDocument* findSubDocument(const QString& title) const;

    const TLSuperDoc& beforeSuperDoc() const { return *m_beforeSuper; }
    const TLSuperDoc& afterSuperDoc() const { return *m_afterSuper; }
    const QString& beforeFilename() const { return m_beforeFileName; }
    const QString& afterFilename() const { return m_afterFileName; }

protected:
    void compareSubDocuments();
    // Hands the comparison forms of both super documents to the application's thread, so that a
    // comparison made on a worker thread leaves no object behind on it.
    static void moveFormsToApplicationThread(const TLSuperDoc& before, const TLSuperDoc& after);

private:
    Modified<TLSubDoc, SubDocument> m_identical;
    Modified<TLSubDoc, SubDocument> m_deleted;
    Modified<TLSubDoc, SubDocument> m_added;
    Modified<TLSubDoc, SubDocument> m_modified;
    const TLSuperDoc* m_beforeSuper;
    const TLSuperDoc* m_afterSuper;
    QString m_beforeFileName;
    QString m_afterFileName;
};

} // namespace ui::wksp::diff
