/*
 * Shows one named connection as a navigator row that judges itself by its uses in the document.
 * The constructor borrows the parent folder's set of stored names, decides validity and fixes the
 * child count, while the child itself is made later by buildChildItems(). Validity, dataset
 * keywords and the menu all start from references(), which takes the uses already gathered at the
 * tree's root and scans the document only when there are none to share. The borrowed set lives in
 * the folder, so an item must not outlive it.
 */
#include "tlworkspacedocumentnamedconnectionitem.h"

#include "tlworkspacedocumentreferenceresourceitem.h"
#include "tlworkspacedocumentshowresourcerefsaction.h"

#include "actions/editnamedconnectionaction.h"
#include "actions/exposenamedconnectionaction.h"
#include "actions/swapnamedconnectionaction.h"
#include "actions/testnamedconnectionaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"

TLWorkspaceDocumentNamedConnectionItem::TLWorkspaceDocumentNamedConnectionItem(
    TLDoc& doc, TLNamedConnectionType type, const QString& name, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      type_(type),
      name_(name),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(
          type == kDatabaseConnectionType ? qzyvres::Icon::kDatabaseConnections : qzyvres::Icon::kWebConnections)))
{
    // Must come before validate(), which reads storedNames_. Under any other kind of parent the
    // pointer stays null and the store plays no part in the verdict.
    if (const auto* folder = dynamic_cast<const TLWorkspaceDocumentNamedConnectionsItem*>(parent))
        storedNames_ = &folder->storedNames();
    validate();
    // childCount() has to answer before buildChildItems() has run, so both depend on this one flag
    // and must stay in step.
    showReferences_ = refs.shownConnRefs.contains(name);
    childCount_ = showReferences_ ? 1 : 0;
}

TLWorkspaceDocumentNamedConnectionItem::~TLWorkspaceDocumentNamedConnectionItem() = default;

// Starts from valid and looks for a reason to refuse, so a connection without uses stays valid.
// One use with no owner, or with a value its owner refuses, settles the matter.
void TLWorkspaceDocumentNamedConnectionItem::validate()
{
    bool valid = true;
    const QList<TLParameterOwnerEntry> uses = references();
    for (const TLParameterOwnerEntry& use : uses) {
        const TLParameterOwner* owner = use.owner();
        if (!owner || !owner->isParameterValueValid(use.name())) {
            valid = false;
            break;
        }
    }
    // An unread store (no value) condemns nothing, whereas a store read as empty makes each used
    // name invalid. With stored names A and B, a used connection C turns invalid.
    if (valid && !uses.isEmpty() && storedNames_ && storedNames_->has_value() && !(*storedNames_)->contains(name_))
        valid = false;
    // The constructor sets the valid icon and valid_ starts true, so the icon is fetched again
    // only when the verdict flips.
    if (valid != valid_) {
        const bool database = type_ == kDatabaseConnectionType;
        const char* key = valid ? (database ? qzyvres::Icon::kDatabaseConnections : qzyvres::Icon::kWebConnections)
                                : (database ? qzyvres::Icon::kDatabaseConnectionsInvalid
                                            : qzyvres::Icon::kWebConnectionsInvalid);
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(key));
        valid_ = valid;
    }
}

void TLWorkspaceDocumentNamedConnectionItem::buildChildItems()
{
    if (showReferences_)
        appendChild(std::make_unique<TLWorkspaceDocumentReferenceResourceItem>(
            doc_, name_, ui::param::def::guitype::ParameterResourceType::NamedConnection, this));
}

QList<TLParameterOwnerEntry> TLWorkspaceDocumentNamedConnectionItem::references() const
{
    if (const TLWorkspaceDocumentNamedConnectionUses* shared = TLWorkspaceDocumentNamedConnectionUses::shared(this, doc_))
        return shared->usesOf(name_, type_);
    // The list is returned by value, so it outlives the temporary that scanned the document.
    return TLWorkspaceDocumentNamedConnectionUses(doc_).usesOf(name_, type_);
}

std::optional<QList<QString>> TLWorkspaceDocumentNamedConnectionItem::datasetKeywords() const
{
    QList<QString> keywords;
    const GlobalParameterMgr* globals = doc_.globalParameterManager();
    bool exposable = true;
    for (const TLParameterOwnerEntry& use : references()) {
        if (const auto* dataset = dynamic_cast<const DatasetMgr*>(use.owner())) {
            keywords.append(dataset->keyword());
        } else if (globals && use.owner() == globals) {
            // A global parameter only passes the connection on, so its own users are examined
            // instead. If one dataset and one other owner use it, the keyword is collected but the
            // result is still nullopt.
            for (const TLParameterOwnerEntry& owner : globals->getOwners(use.name())) {
                if (const auto* user = dynamic_cast<const DatasetMgr*>(owner.owner()))
                    keywords.append(user->keyword());
                else
                    exposable = false;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!exposable)
        return std::nullopt;
    // Without uses this is an empty list, which is not the same answer as nullopt.
    return keywords;
}

std::unique_ptr<QMenu> TLWorkspaceDocumentNamedConnectionItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setSeparatorsCollapsible(true);
    auto* refs = new TLWorkspaceDocumentShowResourceRefsAction(showReferences_, name_, std::nullopt, menu.get());
    const QString name = name_;
    // The lambda captures this, so the connection is registered with the item; the name is held as
    // a copy.
    addItemDependentConnection(QObject::connect(refs, &TLWorkspaceDocumentShowResourceRefsAction::showConnRefs, refs,
                                                [this, name](bool shown, const QString&) { showConnRefs(shown, name); }));
    menu->addAction(refs);
    menu->addSeparator();
    const QList<TLParameterOwnerEntry> uses = references();
    const bool database = type_ == kDatabaseConnectionType;
    menu->addAction(new SwapNamedConnectionAction(&doc_, uses, database, name_, menu.get()));
    // Nullopt from datasetKeywords() leaves the action out, but an empty list still adds it.
    if (auto* main = dynamic_cast<TLMainDoc*>(&doc_); main && database)
        if (const std::optional<QList<QString>> keywords = datasetKeywords())
            menu->addAction(new ExposeNamedConnectionAction(main, *keywords, menu.get()));
    menu->addSeparator();
    menu->addAction(new EditNamedConnectionAction(&doc_, uses, name_, menu.get()));
    if (database)
        menu->addAction(new TestNamedConnectionAction(name_, menu.get()));
    return menu;
}
