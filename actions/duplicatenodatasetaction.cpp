/*
 * Offers to copy reader feature types onto a writer, and does it with one operation per feature
 * type inside a compound. The static method fills a menu with an action for each writer of the
 * main document. Each action keeps the ids of its sources and the keyword of its writer, and looks
 * the document up again when triggered.
 */
#include "actions/duplicatenodatasetaction.h"

#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/duplicateondestinationoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QMenu>

DuplicateNoDatasetAction::DuplicateNoDatasetAction(TLCanvas* canvas, const QList<unsigned long long>& ids,
                                                   const QString& destinationKeyword, const QString& text,
                                                   QObject* parent)
    : TLCanvasAction(text, QStringLiteral("DuplicateNoDataset"), parent),
      destination_(destinationKeyword)
{
    editTargets().setCanvas(canvas);
    const TLDoc* doc = targets().document();
    // Ids that are unknown, or that are not source feature types, are dropped here, so the trigger
    // can use the list as it stands. If none remain, the trigger does nothing.
    for (unsigned long long id : ids)
        if (const auto* node = doc ? dynamic_cast<const TLRecordNode*>(doc->objectWithID(id)) : nullptr;
            node && node->isSourceNode())
            sources_.append(id);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    finishSetup();
}

void DuplicateNoDatasetAction::addEntries(QMenu* menu, TLCanvas* canvas, const QList<unsigned long long>& ids)
{
    // A canvas that does not show a main document gets no entry at all, not even a disabled one.
    const auto* doc = canvas ? dynamic_cast<const TLMainDoc*>(canvas->document()) : nullptr;
    if (!doc)
        return;
    const QStringList writers = doc->writers();
    // One writer gives a direct entry. Two writers give a submenu with two entries, and no writers
    // give an empty submenu that is disabled at the end. Each action is owned by the menu that
    // shows it.
    if (writers.size() == 1) {
        menu->addAction(new DuplicateNoDatasetAction(
            canvas, ids, writers.first(), tr("Duplicate on '%0'").replace(QLatin1String("%0"), doc->keywordDescription(writers.first(), true, 50)),
            menu));
        return;
    }
    QMenu* sub = menu->addMenu(tr("Duplicate on Writer"));
    sub->setObjectName(QStringLiteral("DuplicateOnWriterMenu"));
    for (const QString& writer : writers)
        sub->addAction(new DuplicateNoDatasetAction(canvas, ids, writer, doc->keywordDescription(writer, true, -1), sub));
    sub->setEnabled(!writers.isEmpty());
}

void DuplicateNoDatasetAction::updateState()
{
    // The base rule runs first, because the test below can only disable: run the other way round,
    // the base could enable the entry again.
    TLCanvasAction::updateState();
    // A data-virtualization workspace serves its own datasets: no copies onto them.
    if (const TLDoc* doc = targets().document(); doc && doc->isDataVirtualizationWorkspace()
        && doc->isDataVirtualizationDataset(destination_))
        setEnabled(false);
}

void DuplicateNoDatasetAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc || sources_.isEmpty())
        return;
    targets().endEdits();
    // The sources are collected in one compound, so a single undo removes all the copies. No
    // compound means nothing is done.
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    for (unsigned long long id : std::as_const(sources_))
        step->addOperation(new DuplicateOnDestinationOperation(doc, id, destination_, QString(), TLObject::INVALID_ID));
    TLCanvasActionTargets::execute(step, tr("Duplicate on Destination"));
}

#include "moc_duplicatenodatasetaction.cpp"
