#include "tlworkspacedocumentresourcesitem.h"

#include "tlworkspacedocumentreaderresourceitem.h"

#include "actions/tlreadersaddreaderasresourceaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "wsmodel/tlmaindoc.h"

#include <QMenu>
#include <QObject>

#include <algorithm>

TLWorkspaceDocumentResourcesItem::TLWorkspaceDocumentResourcesItem(TLMainDoc& doc, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      title_(QObject::tr("Workspace Resources")),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kSchemaReader))),
      schemaReaders_(doc.schemaReaders())
{
    schemaReaders_.removeDuplicates();
}

void TLWorkspaceDocumentResourcesItem::buildChildItems()
{
    // Built from the readers counted at construction, so that the rows the model announced are the rows
    // it gets; a reader gone since then is left out only by the next reset.
    QList<QPair<QString, QString>> readers; // description, keyword
    for (const QString& keyword : std::as_const(schemaReaders_))
        readers.append({doc_.keywordDescription(keyword, true, -1), keyword});
    std::stable_sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) {
        return ui::core::naturalStringCompare(a.first, b.first);
    });
    for (const auto& r : std::as_const(readers))
        appendChild(std::make_unique<TLWorkspaceDocumentReaderResourceItem>(doc_, r.second, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentResourcesItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    auto* add = new TLReadersAddReaderAsResourceAction(menu.get());
    add->updateState();
    menu->addAction(add);
    return menu;
}
