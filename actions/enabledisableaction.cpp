/*
 * Gathers the objects that can change state, sorts them into enabled and disabled ones, and runs
 * one operation on the group that the mode picks. A context entry filters its ids when it is built
 * and chooses its text from what was dropped; the canvas form keeps no ids and reads the selection
 * at each trigger. Both meet in onTriggered(), which looks at the current states again, so the ids
 * kept earlier are candidates and not the final list.
 */
#include "actions/enabledisableaction.h"

#include "actions/excludedvnodesfromoperation.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "document/tlenabledisablequestions.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <QKeySequence>
#include <QSet>

namespace {

// Bit masks over object kinds. The first is compared for equality to recognise an entry for a
// whole container, the second selects what is fetched from a selected container.
constexpr unsigned kAllNodesAndConnections = 0x37F;
constexpr unsigned kAnyContent = 0xFFF7F;

bool isContainerKind(unsigned type)
{
    // A range test on the enum values: a kind numbered between these two counts as a container as
    // well, so renumbering the kinds can change the result.
    return type >= TLObjProps::Bookmark && type <= TLObjProps::Container;
}

} // namespace

// The mode stays at its default, Toggle, and no ids are set; fromSelection_ is what lets a trigger
// go on with an empty target list.
EnableDisableAction::EnableDisableAction(TLCanvas* canvas)
    : TLCanvasAction(QStringLiteral("ToggleEnableDisableObjects"), canvas),
      fromSelection_(true)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    setShortcut(QKeySequence(tr("Ctrl+E"), QKeySequence::NativeText));
    finishSetup();
}

EnableDisableAction::EnableDisableAction(TLCanvas* canvas, const QList<unsigned long long>& ids,
                                         QFlags<TLObjProps::ObjectType> kinds, bool enable, const QString& title,
                                         QObject* parent)
    : TLCanvasAction(QStringLiteral("EnableDisableObjects"), parent),
      title_(title),
      mode_(enable ? Enable : Disable)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    QList<unsigned long long> kept;
    bool droppedEligible = false;
    for (unsigned long long id : ids) {
        const TLObject* object = doc ? doc->objectWithID(id) : nullptr;
        // Bookmarks and objects that cannot be enabled are passed over without setting
        // droppedEligible, so they do not affect the wording.
        if (!object || !object->canBeEnabled() || object->objectType() == TLObjProps::Bookmark)
            continue;
        const unsigned type = unsigned(object->objectType());
        // For an enable entry over object 1 (enabled), object 2 (disabled) and a bookmark, with
        // both kinds included, 2 is kept, 1 sets droppedEligible and the bookmark leaves no trace.
        if (object->isEnabled() == enable || !type || !(type & unsigned(kinds.toInt()))) {
            droppedEligible = true;
            continue;
        }
        kept.append(id);
    }
    editTargets().setIds(kept);
    if (kept.isEmpty()) {
        setVisible(false);
        return;
    }
    const QKeySequence ctrlE(tr("Ctrl+E"), QKeySequence::NativeText);
    // The order of the cases matters: the exact mask wins even when objects were dropped. After
    // that, a partial match gets a text naming connections or objects and no shortcut, while a
    // complete match gets the plain text with Ctrl+E.
    if (unsigned(kinds.toInt()) == kAllNodesAndConnections) {
        setText((enable ? tr("E&nable All Objects in %1") : tr("D&isable All Objects in %1")).arg(title));
        setShortcut(ctrlE);
    } else if (droppedEligible && (unsigned(kinds.toInt()) & TLObjProps::Links)) {
        setText(enable ? tr("Enable Connections") : tr("Disable Connections"));
    } else if (droppedEligible) {
        setText(enable ? tr("Enable Objects") : tr("Disable Objects"));
    } else {
        setText(enable ? tr("E&nable") : tr("D&isable"));
        setShortcut(ctrlE);
    }
    finishSetup();
}

void EnableDisableAction::updateState()
{
    TLCanvasAction::updateState();
    enableDisableAction(canvas(), targets().ids(), this, TLNode::Disable);
}

void EnableDisableAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    // An empty id list ends a context entry here, but is normal for the canvas form.
    if (!c || !doc || (!fromSelection_ && targets().ids().isEmpty()))
        return;
    // The objects by their current state, each once, in the order met.
    QList<unsigned long long> enabled;
    QList<unsigned long long> disabled;
    QSet<unsigned long long> sorted;
    // Shared by both forms. The set of ids already met keeps an object that is selected itself and
    // also lies in a selected bookmark from being listed twice.
    const auto sortObject = [&](const TLObject* object) {
        if (!object || !object->canBeEnabled() || sorted.contains(object->id()))
            return;
        sorted.insert(object->id());
        (object->isEnabled() ? enabled : disabled).append(object->id());
    };
    // Left empty for a context entry, so the bookmark pass further down finds nothing to redraw
    // there.
    const QList<TLObjProps*> selection = fromSelection_ ? c->selectedObjects() : QList<TLObjProps*>();
    if (!fromSelection_) {
        for (unsigned long long id : targets().ids())
            sortObject(doc->objectWithID(id));
    } else {
        for (const TLObjProps* record : selection) {
            if (!record || sorted.contains(record->objectID()))
                continue;
            if (isContainerKind(unsigned(record->objectType()))) {
                // A container stands for what it holds.
                QList<unsigned long long> contents = c->containerContentIds(record->objectID(),
                                                                            TLObjProps::ObjectTypes::fromInt(kAnyContent))
                                                         .values();
                // Sorted by id, so the order within a container does not depend on how its
                // contents were returned.
                std::sort(contents.begin(), contents.end());
                for (unsigned long long id : contents) {
                    const TLObject* object = doc->objectWithID(id);
                    // Containers among the contents are not switched themselves.
                    if (object && !isContainerKind(unsigned(object->objectType())))
                        sortObject(object);
                }
                continue;
            }
            // The model's own state where the object is there (a record may wait for its refresh).
            if (const TLObject* object = doc->objectWithID(record->objectID())) {
                sortObject(object);
                continue;
            }
            // Reached when the document has no object for the record's id. The record must then
            // say that it can be enabled, and a missing enabled property counts as disabled.
            if (!record->hasProperty(TLObjProps::CanBeEnabledProperty)
                || !record->property(TLObjProps::CanBeEnabledProperty).toBool())
                continue;
            sorted.insert(record->objectID());
            const bool on = record->hasProperty(TLObjProps::EnabledProperty)
                && record->property(TLObjProps::EnabledProperty).toBool();
            (on ? enabled : disabled).append(record->objectID());
        }
    }
    bool enable = false;
    switch (mode_) {
    case Enable: enable = true; break;
    case Disable: enable = false; break;
    // With 4 and 5 enabled and 7 disabled, Toggle enables 7 alone; the next trigger finds nothing
    // disabled and disables all three. The fixed modes take the group in the other state, so an
    // object that has already reached the wanted state drops out.
    case Toggle: enable = !disabled.isEmpty(); break;
    }
    QList<unsigned long long> ids = enable ? disabled : enabled;
    if (ids.isEmpty())
        return;
    // Bookmarks among the selection, redrawn afterwards (the records may be replaced by then).
    QList<unsigned long long> bookmarks;
    // Ids are collected instead of record pointers, and before the edits end and the step runs,
    // since either may replace the records.
    for (const TLObjProps* record : selection)
        if (record && record->objectType() == TLObjProps::Bookmark
            && dynamic_cast<TLBookmarkNode*>(doc->nodeWithID(record->objectID())))
            bookmarks.append(record->objectID());
    targets().endEdits();
    if (!enable)
        excludeDVNodesFromOperation(c, ids, TLNode::Disable);
    // Tested a second time because the exclusion above can empty the list; no step is made then.
    if (ids.isEmpty())
        return;
    auto* step = new TLEnableDisableObjectOperation(doc, ids, enable);
    // The questions get the step before it is executed, while their answers can still affect it.
    TLEnableDisableQuestions::ask(*step);
    TLCanvasActionTargets::execute(step, enable ? tr("Enable Objects") : tr("Disable Objects"));
    // A bookmark shows the state of what it holds.
    for (unsigned long long id : bookmarks)
        if (TLGraphicsItem* item = c->sceneController()->graphicsItemForID(id))
            item->infoChanged(item->objectInfo());
}

#include "moc_enabledisableaction.cpp"
