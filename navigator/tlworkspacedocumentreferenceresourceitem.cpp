/*
 * Finds which parameter owners use a global parameter or a named connection and shows them as
 * child rows. The constructor runs the search once through resourceOwners and counts the owners
 * that producesItem accepts, so childCount can answer before a row exists. Later buildChildItems
 * walks the same stored list and lets itemFor make the rows. The count and the rows agree only
 * while producesItem and itemFor accept the same kinds of owner, so a new kind has to be added to
 * both.
 */
#include "tlworkspacedocumentreferenceresourceitem.h"

#include "tlworkspacedocumentdatasetitem.h"
#include "tlworkspacedocumentglobalparameteritem.h"
#include "tlworkspacedocumentparameteritem.h"
#include "tlworkspacedocumentrecorditem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>
#include <QSet>

using ui::param::def::guitype::ParameterResourceType;

TLWorkspaceDocumentReferenceResourceItem::TLWorkspaceDocumentReferenceResourceItem(TLDoc& doc, const QString& name,
                                                                                   ParameterResourceType type,
                                                                                   TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      name_(name),
      type_(type),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch))),
      owners_(resourceOwners(doc, name, type))
{
    // Counted without building rows. An owner that has no row kind stays in owners_ but adds
    // nothing here, so three owners of which producesItem refuses one give a count of 2.
    for (const TLParameterOwnerEntry& use : std::as_const(owners_))
        if (producesItem(doc_, use.owner()))
            ++itemCount_;
}

TLWorkspaceDocumentReferenceResourceItem::~TLWorkspaceDocumentReferenceResourceItem() = default;

QList<TLParameterOwnerEntry> TLWorkspaceDocumentReferenceResourceItem::resourceOwners(TLDoc& doc, const QString& name,
                                                                                      ParameterResourceType type)
{
    // The manager may be null: a parameter then has no uses, while connections are still searched.
    // A resource type other than these two passes both branches and yields an empty list.
    GlobalParameterMgr* globals = doc.globalParameterManager();
    QList<TLParameterOwnerEntry> uses;
    if (type == ParameterResourceType::Parameter) {
        if (globals)
            uses = globals->getOwners(name);
    } else if (type == ParameterResourceType::NamedConnection) {
        for (const TLParameterOwnerEntry& use : doc.getResourceList(ParameterResourceType::NamedConnection)) {
            // A deployment parameter naming the connection that nothing uses is no use of it.
            if (globals && use.owner() == globals && globals->getParameterKind(use.name()) == kDeploymentParameter
                && globals->getOwners(use.name()).isEmpty())
                continue;
            if (doc.getNamedConnectionProperties(use).text.value_or(QString()) == name)
                uses.append(use);
        }
    }
    // One entry per owner, the first; the document's own user parameters are each a use of their own.
    QList<TLParameterOwnerEntry> owners;
    owners.reserve(uses.size());
    QSet<const TLParameterOwner*> kept;
    kept.reserve(uses.size());
    // Example: uses by T, global A, T again and global B come out as T, A, B. The manager owns
    // both A and B, so dropping repeats by owner alone would lose B.
    for (const TLParameterOwnerEntry& use : std::as_const(uses)) {
        const TLParameterOwner* owner = use.owner();
        if (!owner)
            continue;
        if (owner == globals) {
            owners.append(use);
            continue;
        }
        if (kept.contains(owner))
            continue;
        kept.insert(owner);
        owners.append(use);
    }
    return owners;
}

bool TLWorkspaceDocumentReferenceResourceItem::producesItem(const TLDoc& doc, const TLParameterOwner* owner)
{
    return owner == doc.globalParameterManager() || dynamic_cast<const DatasetMgr*>(owner)
        || dynamic_cast<const TLTransformerNode*>(owner) || dynamic_cast<const TLRecordNode*>(owner)
        || owner == &doc;
}

QString TLWorkspaceDocumentReferenceResourceItem::displayText() const
{
    // Tests owners_ and not the row count, so a resource used only by an owner without a row kind
    // still reads as referenced.
    return owners_.isEmpty() ? QObject::tr("No References Found") : QObject::tr("Referenced By");
}

std::unique_ptr<TLWorkspaceDocumentItem> TLWorkspaceDocumentReferenceResourceItem::itemFor(const TLParameterOwnerEntry& use)
{
    TLParameterOwner* owner = use.owner();
    GlobalParameterMgr* globals = doc_.globalParameterManager();
    if (globals && owner == globals) {
        // Static, so it outlives the row even if the row holds it by reference. It is
        // default-constructed, so it carries none of the reference choices made elsewhere in the
        // tree.
        static const TLWorkspaceDocumentShowResourceRefsInfo kNoReferencesShown;
        return std::make_unique<TLWorkspaceDocumentGlobalParameterItem>(doc_, globals->getParameterKind(use.name()),
                                                                        use.name(), kNoReferencesShown, this);
    }
    if (auto* dataset = dynamic_cast<DatasetMgr*>(owner))
        return std::make_unique<TLWorkspaceDocumentDatasetItem>(dataset, this);
    if (auto* transformer = dynamic_cast<TLTransformerNode*>(owner))
        return std::make_unique<TLWorkspaceDocumentTransformerItem>(transformer, this);
    if (auto* record = dynamic_cast<TLRecordNode*>(owner))
        return std::make_unique<TLWorkspaceDocumentRecordItem>(record, this);
    // The document can be a parameter owner itself, and the entry's name tells which of its
    // parameters is meant. It is subject to the one-entry-per-owner rule, so only the first such
    // parameter gets a row.
    if (owner == &doc_)
        return std::make_unique<TLWorkspaceDocumentParameterItem>(owner, use.name(),
                                                                  QString::fromLatin1(qzyvres::Icon::kWorkspaceDefaults),
                                                                  this);
    return nullptr;
}

void TLWorkspaceDocumentReferenceResourceItem::buildChildItems()
{
    for (const TLParameterOwnerEntry& use : std::as_const(owners_))
        if (std::unique_ptr<TLWorkspaceDocumentItem> item = itemFor(use))
            appendChild(std::move(item));
}
