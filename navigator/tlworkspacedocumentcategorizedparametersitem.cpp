/*
 * Sorts an owner's parameter names into loose ones and categories in the constructor, then builds
 * the loose rows first and one plain sub-folder per category. The base class gets an empty name
 * list, because the names are kept in categorized_ here.
 */
#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "tlworkspacedocumentparameteritem.h"

#include "wsmodel/tlparameterowner.h"

TLWorkspaceDocumentCategorizedParametersItem::TLWorkspaceDocumentCategorizedParametersItem(
    TLParameterOwner* owner, const QStringList& names, const QString& title, const QString& iconPath,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentParametersItem(owner, title, QStringList(), iconPath, parent),
      categorizedIconPath_(iconPath)
{
    // With A loose, B and D in category g1 and C in g2, the names A, B, C, D give uncategorized A,
    // categories g1, g2, and g1 holding B, D. The folder then counts three children: A, g1 and g2.
    for (const QString& name : names) {
        if (!parameterShown(owner, name))
            continue;
        const QString category = parameterCategory(owner, name);
        if (category.isEmpty()) {
            categorized_.uncategorized.append(name);
            continue;
        }
        // The test has to precede the append below, since operator[] creates the entry. The
        // separate list keeps categories in order of first appearance, which a hash does not.
        if (!categorized_.byCategory.contains(category))
            categorized_.categories.append(category);
        categorized_.byCategory[category].append(name);
    }
}

QString TLWorkspaceDocumentCategorizedParametersItem::parameterCategory(const TLParameterOwner* owner,
                                                                        const QString& name)
{
    // A null owner or an unknown parameter counts as uncategorized.
    const TLParameterDef* def = owner ? owner->parameterDefinition(name) : nullptr;
    return def ? def->group : QString();
}

void TLWorkspaceDocumentCategorizedParametersItem::buildChildItems()
{
    for (const QString& name : std::as_const(categorized_.uncategorized))
        appendChild(std::make_unique<TLWorkspaceDocumentParameterItem>(owner_, name, categorizedIconPath_, this));
    for (const QString& category : std::as_const(categorized_.categories))
        appendChild(std::make_unique<TLWorkspaceDocumentParametersItem>(
            owner_, category, categorized_.byCategory.value(category), categorizedIconPath_, this));
}
