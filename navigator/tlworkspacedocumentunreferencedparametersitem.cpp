/*
 * Turns a list of parameter names into one row each. The header takes the child count from the
 * same list, so the count and the rows built here agree.
 */
#include "tlworkspacedocumentunreferencedparametersitem.h"

#include "tlworkspacedocumentglobalparameteritem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

#include <QObject>

UnreferencedParametersItem::UnreferencedParametersItem(TLDoc& doc, GlobalParameterKind kind,
                                                       const QStringList& names, const QIcon& icon,
                                                       TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      kind_(kind),
      names_(names),
      icon_(icon)
{
}

QString UnreferencedParametersItem::displayText() const
{
    return QObject::tr("Unreferenced");
}

void UnreferencedParametersItem::buildChildItems()
{
    // Filled once, by the lambda on the first call; after that every row of every such folder is
    // built from the same refless setting.
    static const TLWorkspaceDocumentShowResourceRefsInfo kReflessInfo = [] {
        TLWorkspaceDocumentShowResourceRefsInfo info;
        info.refless = true;
        return info;
    }();
    for (const QString& name : std::as_const(names_))
        appendChild(std::make_unique<TLWorkspaceDocumentGlobalParameterItem>(doc_, kind_, name, kReflessInfo, this));
}
