/*
 * Runs the base removal and then deletes the user parameters it orphaned, found by comparing the
 * unreferenced list from before with the one from after. The result is true when either part
 * changed something.
 */
#include "operations/datasetdeleteoperation.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

DatasetDeleteOperation::DatasetDeleteOperation(TLMainDoc* doc, const QList<TLObject*>& objects, const QString& keyword)
    : ObjectDeleteOperation(doc, objects, QList<QString>{keyword})
{
}

DatasetDeleteOperation::~DatasetDeleteOperation() = default;

bool DatasetDeleteOperation::record()
{
    GlobalParameterMgr* globals = nullptr;
    if (TLMainDoc* main = superDoc().mainDocument())
        globals = main->globalParameterManager();
    // Has to be read before the base call: with A listed here and A and B listed afterwards, only
    // B is deleted.
    const QStringList before = globals && removeUnreferenced_ ? globals->getUnreferencedParameters() : QStringList();
    const bool changed = ObjectDeleteOperation::record();
    if (!globals || !removeUnreferenced_)
        return changed;
    bool removed = false;
    for (const QString& name : globals->getUnreferencedParameters())
        if (!before.contains(name)) {
            globals->deleteParameter(name);
            removed = true;
        }
    return changed || removed;
}

#include "moc_datasetdeleteoperation.cpp"
