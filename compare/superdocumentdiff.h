// One comparison result, of two workspaces or of two custom-transformer files, and the free
// functions through which the comparison views reach every part of it. A part a result does not
// have (datasets of a custom transformer, a primary comparison that could not be made) answers an
// empty set, shared and built once.
#pragma once

#include "customtransformer.h"
#include "workspace.h"

#include <variant>

namespace ui::wksp::diff {

using SuperDocumentDiff = std::variant<Workspace, CustomTransformer>;

QString documentTitle(const DocumentDiff& diff);
TLDoc* documentBefore(const DocumentDiff& diff);
TLDoc* documentAfter(const DocumentDiff& diff);
bool isAddDeleteSubDocument(const DocumentDiff& diff);
const Parameters<ModifiedUserParameterProperties>& userParams(const DocumentDiff& diff);
const Parameters<ModifiedParameterProperties>& metaParams(const DocumentDiff& diff);
int countInDoc(const DocumentDiff& diff, TypeMask mask);

QString beforeFilename(const SuperDocumentDiff& diff);
QString afterFilename(const SuperDocumentDiff& diff);
const TLSuperDoc& beforeSuperDoc(const SuperDocumentDiff& diff);
const TLSuperDoc& afterSuperDoc(const SuperDocumentDiff& diff);
std::optional<std::reference_wrapper<const SubDocumentChange>> findDeletedSubDoc(const SuperDocumentDiff& diff,
                                                                                 const QString& title);
std::optional<std::reference_wrapper<const SubDocumentChange>> findAddedSubDoc(const SuperDocumentDiff& diff,
                                                                               const QString& title);
std::optional<std::reference_wrapper<const SubDocumentChange>> findModifiedSubDoc(const SuperDocumentDiff& diff,
                                                                                  const QString& title);
std::optional<DocumentDiff> findDocument(const SuperDocumentDiff& diff, const TLDoc& doc);
// Throws ComparisonError when the result has no primary comparison.
DocumentDiff getPrimaryDocument(const SuperDocumentDiff& diff);
// The primary comparison's changes only, never the sub-documents'; false without one.
bool hasChanges(const SuperDocumentDiff& diff);

const Modified<TLSubDoc, SubDocument>& getIdenticalSubDocs(const SuperDocumentDiff& diff);
const Modified<TLSubDoc, SubDocument>& getAddedSubDocs(const SuperDocumentDiff& diff);
const Modified<TLSubDoc, SubDocument>& getDeletedSubDocs(const SuperDocumentDiff& diff);
const Modified<TLSubDoc, SubDocument>& getModifiedSubDocs(const SuperDocumentDiff& diff);

const Parameters<ModifiedUserParameterProperties>& getUserGlobalParameters(const SuperDocumentDiff& diff);
const Parameters<ModifiedParameterProperties>& getMetaParameters(const SuperDocumentDiff& diff);
const Parameters<ModifiedParameterProperties>& getServerParameters(const SuperDocumentDiff& diff);
const Datasets& getReaderDatasets(const SuperDocumentDiff& diff);
const Datasets& getWriterDatasets(const SuperDocumentDiff& diff);
const Records& getReaderRecords(const SuperDocumentDiff& diff);
const Records& getWriterRecords(const SuperDocumentDiff& diff);
const TransformersT<ModifiedTransformerProperties>& getTransformers(const SuperDocumentDiff& diff);
const TransformersT<ModifiedJunctionProperties>& getJunctions(const SuperDocumentDiff& diff);
const Links& getLinks(const SuperDocumentDiff& diff);
const LoopNodes& getLoopNodes(const SuperDocumentDiff& diff);
QList<TLNetworkNode*> getAddedNodes(const SuperDocumentDiff& diff);
QList<TLNetworkNode*> getDeletedNodes(const SuperDocumentDiff& diff);
QList<TLNetworkNode*> getModifiedNodes(const SuperDocumentDiff& diff, bool before);

} // namespace ui::wksp::diff
