// Writes the comparison state (added, deleted, modified, identical) into the datasets and parameters of a
// compared document, where the comparison navigator reads it to colour their entries.
#pragma once

#include "compare/datasets.h"
#include "compare/modifiedparameterproperties.h"
#include "compare/modifieduserparameterproperties.h"
#include "compare/parameters.h"

class DatasetMgr;
class TLDoc;
class TLMainDoc;

class TLDiffTypeSetter
{
public:
    // Through the document's global parameter manager: deleted, added and modified ones.
    static void setUserParams(TLDoc& doc,
                              const ui::wksp::diff::Parameters<ui::wksp::diff::ModifiedUserParameterProperties>& params);
    // Only the modified server parameters are marked.
    static void setZYVServerParams(TLDoc& doc,
                                   const ui::wksp::diff::Parameters<ui::wksp::diff::ModifiedParameterProperties>& params);
    // The document's own parameters: only the modified ones.
    static void setMetaParams(TLDoc& doc,
                              const ui::wksp::diff::Parameters<ui::wksp::diff::ModifiedParameterProperties>& params);
    // Added, modified and identical datasets (of the after side), by keyword.
    static void setDatasets(TLMainDoc& doc, const ui::wksp::diff::Added<DatasetMgr>& added,
                            const ui::wksp::diff::Modified<DatasetMgr, ui::wksp::diff::ModifiedDatasetProperties>& modified,
                            const ui::wksp::diff::Identical<DatasetMgr>& identical);
};
