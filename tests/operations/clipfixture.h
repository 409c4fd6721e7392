// Helpers of the clipboard, paste and duplication tests: a small workspace with a reader, two
// transformers, a user parameter and a custom transformer, a byte-exact save of a super document,
// and the workspace clip of some of its objects.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TLFeatLink;
class TLRecordNode;
class TLSuperDoc;
class TLTransformerNode;

namespace clipfixture {

struct ClipSample
{
    TLRecordNode* roads = nullptr; // CSV_1 reader feature type at (0, 0), dataset "$(SRC_DIR)/roads.csv"
    TLTransformerNode* fix = nullptr; // AttributeManager at (200, 0), a value that uses $(TOKEN)
    TLTransformerNode* sort = nullptr; // Sorter at (400, 0)
    TLFeatLink* toFix = nullptr;
    TLFeatLink* toSort = nullptr;
    TLTransformerNode* custom = nullptr; // an instance of the embedded definition "MyCustom" at (600, 0)
};

// Fills the main document; user parameters SRC_DIR ("/data") and TOKEN ("abc").
ClipSample buildClipSample(TLSuperDoc& doc);
// The workspace text of the super document.
QByteArray saved(TLSuperDoc& doc);
// After the last step: its undo saves as `before`, a redo as the step did and another undo as `before`
// again, byte for byte (fails the running test otherwise).
void expectExactUndoRedo(TLSuperDoc& doc, const QByteArray& before);
// The workspace XML of a copy of `ids` of the main document (with persistent ids kept when asked).
QByteArray clipOf(TLSuperDoc& doc, const QList<unsigned long long>& ids, bool keepPersistentIds = false);
// The header text a copy of `ids` puts beside the clip.
QByteArray headerOf(TLSuperDoc& doc, const QList<unsigned long long>& ids);

} // namespace clipfixture
