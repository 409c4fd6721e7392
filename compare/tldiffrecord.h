// What compare mode writes to the test record (<ZYV_TEST_RECORD>/compare.jsonl, in test mode only): a
// line per comparison shown (titles, headers, tab texts, the change counts per kind and the counter
// label), per merge copied to the left (its count and undo text), per recount of the change counter and
// per change of the filter button's icon. docs/formats/compare-record.md describes the lines.
#pragma once

#include "compare/superdocumentdiff.h"

#include <QJsonObject>

class TLDiffLoader;
class TLDiffTabWidget;
class TLSuperDocOperation;

class TLDiffRecord
{
public:
    // Whether lines are written: test mode with a record folder.
    static bool isRecording();
    static void recordComparison(const TLDiffLoader& loader, const TLDiffTabWidget& tabWidget, bool recomparison);
    // Writes a line when the operation is a merge ("Merged %0 changes").
    static void recordMerge(const TLSuperDocOperation& operation);
    // The change counter of the summary shown was set to shown of total.
    static void recordCounts(int total, int shown);
    // The filter button shows the icon for that number of active filters.
    static void recordFilterIcon(int numSelectedFilters, const QString& icon);
    // The added, deleted and modified members of each kind of a result.
    static QJsonObject countsOf(const ui::wksp::diff::SuperDocumentDiff& diff);
};
