#include "tlworkspacedocumentmetaparametersitem.h"

#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

#include <QObject>

TLWorkspaceDocumentMetaParametersItem::TLWorkspaceDocumentMetaParametersItem(TLDoc& doc,
                                                                             TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentCategorizedParametersItem(&doc, doc.parameterNames(), QObject::tr("Workspace Parameters"),
                                                   QString::fromLatin1(qzyvres::Icon::kWorkspaceDefaults), parent)
{
}
