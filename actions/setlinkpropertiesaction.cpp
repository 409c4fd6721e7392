/*
 * Opens a style dialog for a set of connections and previews each edit as a real step on the undo
 * stack. onTriggered() gathers the connections and runs the dialog; onApply() creates the preview
 * step or updates it in place; Cancel and onReset() try to take it back, while OK leaves it in the
 * history. `preview_` points at a step the stack may delete, undo or bury under others, so
 * onApply() and takeBackPreview() go through heldPreview() and previewOnTop() before touching it.
 * `view_` is set just while a dialog is open.
 */
#include "actions/setlinkpropertiesaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "compare/tldiffcanvas.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "log/qzyvlogmanager.h"
#include "operations/linksetstyleoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QKeySequence>

#include <memory>

namespace {

// Falls back to Qt's own warning output when there is no log manager.
void setLinkPropertiesLog(const QString& text)
{
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, QStringLiteral("actions"));
    else
        qWarning("%s", qPrintable(text));
}

} // namespace

SetLinkPropertiesAction::SetLinkPropertiesAction(TLCanvas* canvas, const QList<unsigned long long>& ids,
                                                 QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kParameter), tr("Properties..."),
                     QStringLiteral("setLinkProperties"), parent),
      ids_(ids)
{
    editTargets().setCanvas(canvas);
    initialize();
}

// This form starts without ids; onTriggered() reads them from the canvas selection each time.
SetLinkPropertiesAction::SetLinkPropertiesAction(TLCanvas* canvas, QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kParameter), tr("Properties..."),
                     QStringLiteral("setLinkProperties"), parent),
      fromSelection_(true)
{
    editTargets().setCanvas(canvas);
    initialize();
}

SetLinkPropertiesAction::~SetLinkPropertiesAction() = default;

void SetLinkPropertiesAction::initialize()
{
    // Qt tells the keypad's Enter from the main Return key, so both are bound.
    setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Always offered: on a read-only canvas the dialog shows the style without changing it.
    setRequirements(0);
    updateState();
}

QList<TLFeatLink*> SetLinkPropertiesAction::collectLinks() const
{
    QList<TLFeatLink*> links;
    const TLDoc* doc = targets().document();
    if (!doc)
        return links;
    // Ids are looked up afresh on each call, so connections deleted meanwhile drop out, as do
    // duplicates: {5, 5, 9} with 9 gone gives one link.
    for (unsigned long long id : ids_) {
        auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(id));
        if (link && link->objectType() == TLObjProps::FeatureLink && !links.contains(link))
            links.append(link);
    }
    return links;
}

QZYVLinkEditorView* SetLinkPropertiesAction::view() const
{
    return view_;
}

LinkSetStyleOperation* SetLinkPropertiesAction::preview() const
{
    return preview_;
}

LinkSetStyleOperation* SetLinkPropertiesAction::heldPreview()
{
    if (!preview_)
        return nullptr;
    // index() is the number of done steps, so an index of 3 checks steps 2, 1 and 0; a step at 3
    // or above has been undone and does not count as held.
    const TLSuperDocOperationStack& stack = preview_->superDoc().operationStack();
    for (int i = stack.index() - 1; i >= 0; --i)
        if (stack.operation(i) == preview_)
            return preview_;
    // Undone and left for redo, or kept elsewhere (a frozen stack's stash): not ours to re-apply.
    setLinkPropertiesLog(tr("The connection style preview is no longer a done step of the undo history; the next "
                            "change is applied as a new step."));
    preview_ = nullptr;
    return nullptr;
}

bool SetLinkPropertiesAction::previewOnTop() const
{
    if (!preview_)
        return false;
    const TLSuperDocOperationStack& stack = preview_->superDoc().operationStack();
    return stack.index() > 0 && stack.operation(stack.index() - 1) == preview_;
}

// Withdraws the preview when it is the last done step. With the preview followed by a step X,
// withdrawLast() would remove X instead, so the preview stays and is merely forgotten. In each
// case `preview_` ends up null.
void SetLinkPropertiesAction::takeBackPreview()
{
    if (!heldPreview())
        return;
    if (previewOnTop()) {
        // Taken back as if it had never been made: nothing is left to redo.
        preview_->superDoc().operationStack().withdrawLast();
    } else {
        setLinkPropertiesLog(tr("The connection style preview is not the last step of the undo history (\"%1\" came "
                                "after it); it is left as it is.")
                                 .arg(preview_->superDoc().operationStack().undoText()));
    }
    preview_ = nullptr;
}

void SetLinkPropertiesAction::showSelectedCount()
{
    if (view_)
        view_->setNumAffectedLinks(int(collectLinks().size()), 0, 0);
}

void SetLinkPropertiesAction::onTriggered()
{
    TLCanvas* canvas = this->canvas();
    // exec() runs its own event loop, so the command can be triggered again while the dialog is
    // open; a set `view_` turns that second trigger away.
    if (!canvas || !canvas->document() || view_)
        return;
    if (fromSelection_) {
        ids_.clear();
        for (const TLObjProps* record : canvas->selectedObjects())
            if (record && (unsigned(record->objectType()) & TLObjProps::FeatureLink))
                ids_.append(record->objectID());
    }
    const QList<TLFeatLink*> links = collectLinks();
    if (links.isEmpty())
        return;
    // A comparison canvas that already has a property view for the single chosen connection shows
    // that view instead of opening the dialog.
    if (auto* diff = qobject_cast<TLDiffCanvas*>(canvas); diff && links.size() == 1 && diff->hasPropertyView(links.first()->id())) {
        diff->showPropertyView(links.first()->id());
        return;
    }

    bool edited = false; // outlives the dialog and its view
    auto* view = new QZYVLinkEditorView(canvas, links, nullptr);
    view_ = view;
    QWidget* window = TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
    const auto dialog = std::make_unique<QZYVLinkViewDialog>(view, links.last()->helpContext(), window);
    if (canvas->isReadOnly()) {
        // A read-only canvas shows the style and changes nothing.
        dialog->setReadOnly(true);
        dialog->exec();
        view_ = nullptr;
        return;
    }
    // Connected after the read-only branch has returned, so on a read-only canvas no edit can
    // reach onApply() this way.
    connect(view, &QZYVQueryView::parameterChanged, this, [this, &edited] {
        edited = true;
        onApply();
    });
    if (dialog->exec() == QDialog::Accepted) {
        // OK on a dialog nobody changed changes nothing: no step.
        if (edited)
            onApply();
    } else {
        // Cancel removes the preview first; the counts then fall back to the chosen connections
        // alone.
        takeBackPreview();
        showSelectedCount();
    }
    // An accepted preview stays in the history as one step.
    preview_ = nullptr;
    // Lets the next trigger open a dialog again and makes onApply() return at once until then.
    view_ = nullptr;
}

void SetLinkPropertiesAction::onApply()
{
    if (!view_)
        return;
    const ui::core::LinkStyle style = view_->getLinkStyle();
    const LinkSetStyleOperation::StylePropagation propagation = view_->getPropagation();
    // An invalid style leaves the present preview and the shown counts as they are.
    if (!style.isValid())
        return;
    QList<unsigned long long> linkIds;
    // Built from the links that still exist, so a connection deleted while the dialog is open
    // makes this list differ from the preview's own.
    for (const TLFeatLink* link : collectLinks())
        linkIds.append(link->id());

    LinkSetStyleOperation* current = heldPreview();
    if (current && current->linkIds() != linkIds) {
        // The set changed (a connection went away): the preview is taken back and made again.
        takeBackPreview();
        current = nullptr;
    }
    if (current && !previewOnTop()) {
        // Another step came after the preview: it is never re-applied under that step.
        if (current->newStyle() == style && current->propagation() == propagation) {
            // The style is already in place, so the counts are refreshed without adding a step.
            int selected = 0, upstream = 0, downstream = 0;
            current->reachedLinks(selected, upstream, downstream);
            view_->setNumAffectedLinks(selected, upstream, downstream);
            return;
        }
        setLinkPropertiesLog(tr("The connection style preview is not the last step of the undo history (\"%1\" came "
                                "after it); the change is applied as a new step.")
                                 .arg(current->superDoc().operationStack().undoText()));
        preview_ = nullptr;
        current = nullptr;
    }
    if (current) {
        // Updating the same step keeps the history short: five edits in a row still leave one
        // entry to undo.
        current->setNewStyle(style, propagation);
    } else {
        if (linkIds.isEmpty()) {
            view_->setNumAffectedLinks(0, 0, 0);
            return;
        }
        auto* op = new LinkSetStyleOperation(targets().document(), linkIds, style, propagation);
        preview_ = op;
        // The stack deletes a step that changed nothing; the guarded pointer then forgets it.
        TLCanvasActionTargets::execute(op, tr("Change Link Style"));
        // Asked for again instead of using `op`, which the stack may have deleted by now.
        current = heldPreview();
    }
    int selected = int(linkIds.size()), upstream = 0, downstream = 0;
    if (current) {
        // The preview has just searched the network: its counts need no second search.
        current->reachedLinks(selected, upstream, downstream);
    } else {
        // Nothing changed (the connections already look so): the counts still tell what the style reaches.
        const LinkSetStyleOperation counter(targets().document(), linkIds, style, propagation);
        // This operation stays off the undo stack; it is asked for its counts and then discarded.
        counter.numAffectedLinks(selected, upstream, downstream);
    }
    view_->setNumAffectedLinks(selected, upstream, downstream);
}

void SetLinkPropertiesAction::onReset()
{
    takeBackPreview();
    showSelectedCount();
}

void SetLinkPropertiesAction::setObjectIds(const QList<unsigned long long>& ids)
{
    // An unchanged list must not withdraw and rebuild the preview.
    if (ids == ids_)
        return;
    ids_ = ids;
    // Ids given explicitly take over for good: later triggers no longer read the canvas selection.
    fromSelection_ = false;
    if (preview_) {
        // The old preview goes before the new ids are styled, so that, if it is still the last
        // step, the earlier connections get their former look back. onApply() then starts a new
        // step for the new set.
        takeBackPreview();
        showSelectedCount();
        onApply();
    }
}

#include "moc_setlinkpropertiesaction.cpp"
