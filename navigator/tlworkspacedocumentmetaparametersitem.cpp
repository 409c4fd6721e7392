/*
 * Presents the document's own parameters as a categorized folder, with an extra header entry for a
 * main document, and offers an edit menu when the folder is writable.
 */
#include "tlworkspacedocumentmetaparametersitem.h"

#include "wsmodel/tlmaindoc.h"

#include "actions/editdocumentpropertiesaction.h"

#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

#include <QMenu>
#include <QObject>

// The base is constructed before doc_, so its arguments come from the constructor parameter.
TLWorkspaceDocumentMetaParametersItem::TLWorkspaceDocumentMetaParametersItem(TLDoc& doc,
                                                                             TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentCategorizedParametersItem(&doc, doc.parameterNames(), QObject::tr("Workspace Parameters"),
                                                   QString::fromLatin1(qzyvres::Icon::kWorkspaceDefaults), parent),
      doc_(doc)
{
    // The main document's header is edited through a parameter of its own, listed last.
    if (dynamic_cast<TLMainDoc*>(&doc))
        appendUncategorized(TLMainDoc::kHeaderParameterName);
}

std::unique_ptr<QMenu> TLWorkspaceDocumentMetaParametersItem::contextMenu()
{
    // A read-only folder offers no menu at all, hence null rather than an empty one.
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    menu->addAction(EditDocumentPropertiesAction::newEditMetaData(&doc_, menu.get()));
    return menu;
}
