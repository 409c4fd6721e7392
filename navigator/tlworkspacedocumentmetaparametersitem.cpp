#include "tlworkspacedocumentmetaparametersitem.h"

#include "wsmodel/tlmaindoc.h"

#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

#include <QObject>

TLWorkspaceDocumentMetaParametersItem::TLWorkspaceDocumentMetaParametersItem(TLDoc& doc,
                                                                             TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentCategorizedParametersItem(&doc, doc.parameterNames(), QObject::tr("Workspace Parameters"),
                                                   QString::fromLatin1(qzyvres::Icon::kWorkspaceDefaults), parent)
{
    // The main document's header is edited through a parameter of its own, listed last.
    if (dynamic_cast<TLMainDoc*>(&doc))
        appendUncategorized(TLMainDoc::kHeaderParameterName);
}
