// The configuration of a custom transformer embedded in a workspace: it names the sub-document that
// defines the transformer instead of a catalogue entry. Its name is the sub-document's title, its kind
// embedded (2) and its version the sub-document's. With the document properties it also answers the
// sub-document's "CATEGORY" (categories, comma-separated) and "DESCRIPTION" (description lines), and the
// workspace file as the file that holds it. An embedded definition is deletable: the delete service
// removes it from the workspace as an undoable step, never as a file.
#pragma once

#include "catalogue/transformercfg.h"

class TLSubDoc;

class SubDocTransformerCfg : public TransformerCfg
{
public:
    // forInstance: the configuration is for a transformer placed in a document (it starts with the
    // shared bare definition, as the workspace loader gives instances); withDocumentProperties: the
    // definition carries the sub-document's categories, description and file, for menus and lists.
    SubDocTransformerCfg(const TLSubDoc* subDocument, bool forInstance, bool withDocumentProperties);
    SubDocTransformerCfg(const SubDocTransformerCfg& other);
    ~SubDocTransformerCfg() override;

    std::unique_ptr<TransformerCfg> clone() const override;
    bool isDeletable() const override { return subDocument_ != nullptr; }
    // The sub-document it names (not owned; the super document owns it).
    const TLSubDoc* subDocument() const { return subDocument_; }

private:
    const TLSubDoc* subDocument_;
};
