/*
 * Walks the lists of a comparison and marks each named entry with its kind of change. User and
 * server parameters are marked through the document's parameter manager, meta parameters and
 * datasets through the document itself. The class keeps no state, and entries that are in none of
 * the lists walked are not touched, so marks they already carry are not reset here.
 */
#include "compare/tldifftypesetter.h"

#include "params/modelparameter.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjprops.h"

namespace diff = ui::wksp::diff;

void TLDiffTypeSetter::setUserParams(TLDoc& doc, const diff::Parameters<diff::ModifiedUserParameterProperties>& params)
{
    // A document without a parameter manager gets no marks.
    GlobalParameterMgr* manager = doc.globalParameterManager();
    if (!manager)
        return;
    // Deleted and added entries exist on one side and are read directly; modified ones are pairs,
    // and the name comes from the after side.
    for (const auto& change : params.deleted())
        manager->setParameterDiffType(change.get().name(), TLObjProps::DiffDeleted);
    for (const auto& change : params.added())
        manager->setParameterDiffType(change.get().name(), TLObjProps::DiffAdded);
    for (const auto& change : params.modified())
        manager->setParameterDiffType(change.after.get().name(), TLObjProps::DiffModified);
}

void TLDiffTypeSetter::setZYVServerParams(TLDoc& doc, const diff::Parameters<diff::ModifiedParameterProperties>& params)
{
    GlobalParameterMgr* manager = doc.globalParameterManager();
    if (!manager)
        return;
    for (const auto& change : params.modified())
        manager->setParameterDiffType(change.after.get().name(), TLObjProps::DiffModified);
}

void TLDiffTypeSetter::setMetaParams(TLDoc& doc, const diff::Parameters<diff::ModifiedParameterProperties>& params)
{
    // No manager is needed, as the document takes these marks itself.
    for (const auto& change : params.modified())
        doc.setParameterDiffType(change.after.get().name(), TLObjProps::DiffModified);
}

void TLDiffTypeSetter::setDatasets(TLMainDoc& doc, const diff::Added<DatasetMgr>& added,
                                   const diff::Modified<DatasetMgr, diff::ModifiedDatasetProperties>& modified,
                                   const diff::Identical<DatasetMgr>& identical)
{
    for (const auto& change : added)
        doc.setDatasetDiffType(change.get().keyword(), TLObjProps::DiffAdded);
    for (const auto& change : modified)
        doc.setDatasetDiffType(change.after.get().keyword(), TLObjProps::DiffModified);
    // Unlike unchanged parameters, identical datasets are marked explicitly.
    for (const auto& change : identical)
        doc.setDatasetDiffType(change.after.get().keyword(), TLObjProps::DiffIdentical);
}
