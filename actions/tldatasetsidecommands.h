// What the Readers and Writers menus' feature-type and dataset commands share: the main document of
// the active workspace, the state rule they have in common (no translation runs and the current canvas
// is editable), and the feature types of one side by a name unique over that side.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QObject;
class TLMainDoc;
class TLRecordNode;

namespace tldatasetside {

// The active workspace's main document, or null.
TLMainDoc* mainDocument();
// The feature types of readers (readerSide) or of writers, in the record-node manager's order.
QList<TLRecordNode*> featureTypes(const TLMainDoc* doc, bool readerSide);
// No translation runs in the command's window and its current canvas is not read-only.
bool editingAllowed(const QObject* command);
// The feature types of readers (readerSide) or writers by a name unique over the side: the name with
// its qualifier, followed by " [<dataset description>]" where feature types of several datasets share it
// (and numbered " (2)", " (3)" ... where one dataset holds it more than once).
QHash<QString, TLRecordNode*> uniqueNameDict(TLMainDoc* doc, bool readerSide);

} // namespace tldatasetside
