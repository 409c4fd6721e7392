// Reading legacy text workspaces (control files) into a main document.
#include "document/controlfile.h"
#include "document/documentcontroller.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

// Runs a ControlFile over a legacy text workspace, as a whole or for one side of it, and hands
// back its keyword mapping and its set of new keywords. Both loaders fill these two outputs after
// a successful load and leave them untouched on failure, so a caller must look at the return value
// first.
bool DocumentController::loadOldStyleNonXMLWorkspace(TLMainDoc* doc, const QString& path,
                                                     QHash<QString, QString>& keywordMapping,
                                                     QSet<QString>& newKeywords, bool& result)
{
    ControlFile file(doc, path);
    if (!file.loadAll(&result))
        return false;
    keywordMapping = file.getKeywordMapping();
    newKeywords = file.getNewKeywords();
    // The document type is set on the parent, so a main document without a parent is still loaded,
    // with no type changed.
    if (file.isDataVirtualizationWorkspace() && doc && doc->parent())
        doc->parent()->setDocumentType(5);
    return true;
}

bool DocumentController::loadOldStyleHalfWorkspace(TLMainDoc* doc, const QString& path, bool source,
                                                   const QString& role, bool readFeatureTypes,
                                                   QHash<QString, QString>& keywordMapping,
                                                   QSet<QString>& newKeywords, const QString& namesEncoding)
{
    ControlFile file(doc, path);
    const bool loaded = file.loadHalf(source, role, namesEncoding, readFeatureTypes);
    if (loaded) {
        keywordMapping = file.getKeywordMapping();
        newKeywords = file.getNewKeywords();
    }
    return loaded;
}
