/*
 * One walk over the documents' transformers switches the old ones and records each replaced build
 * by node id. Undo makes the same walk and looks the ids up, so a node the switch passed over is
 * left alone.
 */
#include "editors/updatealltofloating.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

UpdateAllToFloating::UpdateAllToFloating(TLSuperDoc& superDoc) : TLSuperDocOperation(superDoc) { }

void UpdateAllToFloating::doOperation()
{
    // A redo runs this again, so entries of the run before must go first.
    previous_.clear();
    for (TLDoc* doc : superDoc().documents())
        for (TLTransformerNode* node : doc->transformerNodes())
            if (node->lastEditBuild() <= kLastIntegerDivisionBuild) {
                // Recorded before the switch overwrites it: 15178 is stored and becomes 15180,
                // while 15179 is not touched.
                previous_.insert(node->id(), node->lastEditBuild());
                node->setLastEditBuild(kFloatingDivisionBuild);
            }
}

void UpdateAllToFloating::undoOperation()
{
    for (TLDoc* doc : superDoc().documents())
        for (TLTransformerNode* node : doc->transformerNodes())
            if (auto it = previous_.constFind(node->id()); it != previous_.cend())
                node->setLastEditBuild(*it);
}
