/*
 * Follows references between parameters when the action is built, so the list of names is complete
 * before the trigger, which only passes it to ClipboardMgr. Values are read raw, which keeps the
 * references in them as text that can be searched.
 */
#include "copyglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "document/clipboardmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QKeySequence>
#include <QSet>

QList<QString> findReferencedParameters(const QString& text, GlobalParameterMgr* manager, int& visitCount)
{
    ++visitCount;
    QStringList refs = manager->getGlobalParameterReferences(text, false, true);
    QList<QString> result = refs;
    // The hundredth call still returns the names found directly in its text but follows none of
    // them; the calls above it see the same count and stop as well.
    while (!refs.isEmpty() && visitCount <= 99) {
        const QString name = refs.takeFirst();
        for (const QString& found :
             findReferencedParameters(manager->getParameterValue(name, TLParameterOwner::kUnpackRaw), manager, visitCount))
            if (!result.contains(found))
                result.append(found);
    }
    return result;
}

CopyGlobalParameterAction::CopyGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Copy"), QStringLiteral("CopyGlobalParameters"), parent),
      doc_(doc),
      names_(names)
{
    setShortcuts(QKeySequence::Copy);
    if (GlobalParameterMgr* manager = doc ? doc->globalParameterManager() : nullptr) {
        // Starts with the given names, so one that another given parameter refers to is not listed
        // twice.
        QSet<QString> seen(names.cbegin(), names.cend());
        int visits = 0;
        // Runs over the argument rather than names_, which grows inside the loop.
        for (const QString& name : names)
            for (const QString& found :
                 findReferencedParameters(manager->getParameterValue(name, TLParameterOwner::kUnpackRaw), manager, visits))
                if (!seen.contains(found)) {
                    seen.insert(found);
                    names_.append(found);
                }
    }
    updateState();
}

void CopyGlobalParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void CopyGlobalParameterAction::onTriggered()
{
    if (doc_ && !names_.isEmpty())
        ClipboardMgr::copyUserParameters(doc_, names_);
}

#include "moc_copyglobalparameteraction.cpp"
