/*
 * Helpers for the navigator tests that set up a document with its controller, read the navigator
 * tree by displayed text and add parameters to a document or an owner.
 */
#include "navigatorfixture.h"

#include "zyvtest.h"

#include "navigator/tlworkspacedocumentitem.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlparameterowner.h"

namespace navfixture {

// The document is given the address of the controller held in the same object, so the two are tied
// to this fixture.
NavWorkspace::NavWorkspace() : superDoc(std::make_unique<TLSuperDoc>(&controller)) { }

NavWorkspace::~NavWorkspace() = default;

QStringList childTexts(TLWorkspaceDocumentItem* item)
{
    QStringList texts;
    const int count = item->childCount();
    for (int i = 0; i < count; ++i)
        if (TLWorkspaceDocumentItem* child = item->childItem(i))
            texts.append(child->display());
    return texts;
}

// Returns the first child whose text begins with the given one, or null. An empty text matches the
// first child there is.
TLWorkspaceDocumentItem* childStartingWith(TLWorkspaceDocumentItem* item, const QString& text)
{
    const int count = item->childCount();
    for (int i = 0; i < count; ++i)
        if (TLWorkspaceDocumentItem* child = item->childItem(i); child && child->display().startsWith(text))
            return child;
    return nullptr;
}

// An empty prompt is replaced by the name, whereas addOwnParameter passes it on empty. The result
// is whatever the parameter manager returns.
QString addUserParameter(TLDoc* doc, const QString& name, const QString& value, const QString& guiType,
                         const QString& prompt)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    def.prompt = prompt.isEmpty() ? name : prompt;
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    return mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

void addOwnParameter(TLParameterOwner* owner, const QString& name, const QString& value, const QString& guiType,
                     const QString& prompt)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    def.prompt = prompt;
    owner->addParameter(def, value);
}

} // namespace navfixture
