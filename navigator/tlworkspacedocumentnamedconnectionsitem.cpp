/*
 * Builds a folder of the connection names of one kind that a document uses. The names are worked
 * out once in the constructor from the collected uses, then filtered, resolved through deployment
 * parameters, freed of duplicates and sorted; buildChildItems() later makes one item per name. The
 * user's connection store is also read once here, and the child items judge themselves against
 * that single reading. A change in the document or the store therefore shows only in a newly made
 * folder.
 */
#include "tlworkspacedocumentnamedconnectionsitem.h"

#include "tlworkspacedocumentnamedconnectionitem.h"

#include "actions/refreshconnectioncacheaction.h"
#include "connections/connectionstorageapi.h"
#include "params/choicesettings.h"
#include "params/modelform.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QObject>

#include <algorithm>

namespace {

// A value computed when the parameter is used (an expression such as @Value(name)), not a name.
bool isVariableExpression(const QString& value)
{
    // Leading blanks are ignored, so "  @Value(DB)" counts as an expression while "db@host" does
    // not.
    return value.trimmed().startsWith(QLatin1Char('@'));
}

std::optional<QSet<QString>> readStoredNames()
{
    try {
        const QStringList names = ui::param::model::ConnectionStorageAPI(0).getNamedConnections();
        return QSet<QString>(names.cbegin(), names.cend());
    } catch (const ui::param::model::ConnectionStorageError&) {
        // Nullopt must stay distinct from an empty set: an empty set would mark each used
        // connection as invalid, nullopt switches that test off. Other exception types pass
        // through to the constructor's caller.
        return std::nullopt;
    }
}

} // namespace

// The store is read only if there are names to judge, so names_ must stay declared before
// storedNames_, because members are initialised in declaration order. The uses are looked up
// through the parent, and refs is kept by reference, so it must live at least until
// buildChildItems() has run.
TLWorkspaceDocumentNamedConnectionsItem::TLWorkspaceDocumentNamedConnectionsItem(
    TLDoc& doc, TLNamedConnectionType type, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      type_(type),
      refs_(refs),
      title_(type == kDatabaseConnectionType ? QObject::tr("Database Connections") : QObject::tr("Web Connections")),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(
          type == kDatabaseConnectionType ? qzyvres::Icon::kDatabaseConnections : qzyvres::Icon::kWebConnections))),
      names_(TLWorkspaceDocumentNamedConnectionUses::shared(parent, doc)
                 ? connectionNames(doc, *TLWorkspaceDocumentNamedConnectionUses::shared(parent, doc), type)
                 : connectionNames(doc, type)),
      storedNames_(names_.isEmpty() ? std::optional<QSet<QString>>() : readStoredNames())
{ }

TLWorkspaceDocumentNamedConnectionsItem::~TLWorkspaceDocumentNamedConnectionsItem() = default;

QStringList TLWorkspaceDocumentNamedConnectionsItem::connectionNames(const TLDoc& doc, TLNamedConnectionType type)
{
    return connectionNames(doc, TLWorkspaceDocumentNamedConnectionUses(doc), type);
}

QStringList TLWorkspaceDocumentNamedConnectionsItem::connectionNames(const TLDoc& doc,
                                                                     const TLWorkspaceDocumentNamedConnectionUses& uses,
                                                                     TLNamedConnectionType type)
{
    const GlobalParameterMgr* globals = doc.globalParameterManager();
    const bool database = type == kDatabaseConnectionType;
    QStringList names;
    QSet<QString> seen;
    for (const TLWorkspaceDocumentNamedConnectionUses::Use& use : uses.uses()) {
        if (use.database != database)
            continue;
        const QString& value = use.value;
        if (value.isEmpty() || value == ui::param::model::Form::kInactiveValue)
            continue;
        // For a parameter that does not take literals, a value starting with @ is kept as a name.
        if (use.literal && isVariableExpression(value))
            continue;
        QString name = value;
        if (globals && globals->getContainsParameterReference(value)) {
            // Only a deployment parameter's value names a connection here; other references do not.
            name.clear();
            // The first deployment parameter found replaces the whole value. If a value refers to
            // DB and DB holds "Prod", the name becomes "Prod"; if no reference is a deployment
            // parameter, or DB is empty, the name stays empty and is dropped below.
            for (const QString& reference : globals->getGlobalParameterReferences(value))
                if (globals->hasParameter(reference) && globals->getParameterKind(reference) == kDeploymentParameter) {
                    name = globals->getParameterValue(reference, TLParameterOwner::kUnpackDecoded);
                    break;
                }
        }
        // Uses holding "Conn10", "Conn2" and "Conn10" give two names, which the natural sort then
        // orders as "Conn2", "Conn10".
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return ui::core::naturalStringCompare(a, b); });
    return names;
}

void TLWorkspaceDocumentNamedConnectionsItem::buildChildItems()
{
    // Passing this as parent lets each child find storedNames(). One child per entry keeps the
    // number equal to childCount(), and std::as_const avoids detaching the shared list.
    for (const QString& name : std::as_const(names_))
        appendChild(std::make_unique<TLWorkspaceDocumentNamedConnectionItem>(doc_, type_, name, refs_, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentNamedConnectionsItem::contextMenu()
{
    const int storage = ui::param::model::ConnectionStorageAPI(0).getNamedConnectionStorageType();
    // For other storage types the result is null rather than an empty menu, so callers must check
    // it.
    if (storage != ui::param::model::ConnectionStorageAPI::CachedServerStorage
        && storage != ui::param::model::ConnectionStorageAPI::ServerStorage)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    menu->addAction(new RefreshConnectionCacheAction(menu.get()));
    return menu;
}
