/*
 * Runs steps under a rollback journal and files each finished one in the history, the open scope
 * or the stash. The first index_ entries of ops_ are done and the rest can be redone; the model's
 * rows follow the same positions. execute and replay both go through runGuarded, and counters for
 * executing, replaying, scopes and freezes decide where a step ends up. Public calls take a State
 * snapshot first and pass it to emitChanges last, so signals report only real differences, once
 * the new state is in place.
 */
#include "tlsuperdocoperationstack.h"

#include "tljournaloperation.h"
#include "tlmodelerror.h"
#include "tlsuperdoc.h"
#include "tlsuperdocoperation.h"
#include "tlsuperdocoperationmodel.h"

TLSuperDocOperationStack::TLSuperDocOperationStack(TLSuperDoc& superDoc)
    : superDoc_(superDoc),
      model_(new TLSuperDocOperationModel(*this))
{
    // The model only stores the reference to the stack while it is built; as a child object it is
    // deleted by QObject after the stack's own members are gone.
    model_->setParent(this);
}

TLSuperDocOperationStack::~TLSuperDocOperationStack()
{
    // Steps are destroyed here, while the whole stack still exists. Left to the members' own
    // destruction, the expand and collapse tables, declared after ops_, would go first, and a step
    // being destroyed could no longer be removed from them.
    scope_.reset();
    stash_.reset();
    ops_.clear();
}

TLSuperDocOperationStack::State TLSuperDocOperationStack::state() const
{
    return State{canUndo(), canRedo(), isModified(), index_};
}

void TLSuperDocOperationStack::emitChanges(const State& before)
{
    const State now = state();
    if (now.canUndo != before.canUndo)
        Q_EMIT canUndoChanged(now.canUndo);
    if (now.canRedo != before.canRedo)
        Q_EMIT canRedoChanged(now.canRedo);
    if (now.modified != before.modified)
        Q_EMIT modifiedChanged(now.modified);
    if (now.index != before.index) {
        Q_EMIT indexChanged(now.index);
        Q_EMIT currentItemChanged();
    }
}

// Sets lastChanged_ by comparing the document's change count before and after, so edits made by
// nested steps count for the outer one too. It is written after `what` returns, which overrides
// the value a nested run left behind.
template <class F>
void TLSuperDocOperationStack::runGuarded(const TLSuperDocOperation* op, bool waitCursor, F what)
{
    superDoc_.beginOperation(op, waitCursor);
    const quint64 changesBefore = superDoc_.changeCount();
    superDoc_.openJournal(true);
    try {
        what();
    } catch (...) {
        TLModelJournal journal = superDoc_.closeJournal();
        {
            // Recording is suspended so that the rollback's own edits do not enter an enclosing
            // journal.
            TLSuperDoc::JournalSuspension guard(superDoc_);
            journal.undo();
        }
        // Closes the bracket on failure as well, so that each beginOperation has its endOperation.
        superDoc_.endOperation(op, waitCursor);
        throw;
    }
    TLModelJournal journal = superDoc_.closeJournal();
    lastChanged_ = superDoc_.changeCount() != changesBefore;
    // An enclosing step takes over these edits, so that its own failure rolls them back too. A
    // scope's journal does not get them, because execute adds the step itself to the scope and
    // they would be recorded twice.
    if (superDoc_.topJournalIsRollback())
        superDoc_.appendToTopJournal(std::move(journal));
    superDoc_.endOperation(op, waitCursor);
}

void TLSuperDocOperationStack::execute(TLSuperDocOperation* raw, bool noWaitCursor)
{
    if (!raw)
        return;
    // Takes ownership before anything can throw, so a step that fails or is dropped is deleted on
    // the way out.
    std::unique_ptr<TLSuperDocOperation> op(raw);
    const State before = state();
    const bool nested = executing_ > 0;
    // Direct edits made in the scope so far are stored ahead of this step, which keeps the order
    // right for undo. In a nested call the innermost journal belongs to the running step, so it
    // must not be closed here.
    if (scopeDepth_ > 0 && !nested)
        flushScopeJournal();
    const bool autoExecute = op->getAutoExecute();
    ++executing_;
    try {
        runGuarded(op.get(), !noWaitCursor, [&] {
            if (autoExecute)
                op->doOperation();
        });
    } catch (...) {
        --executing_;
        throw;
    }
    --executing_;
    // A step that is not carried out here shows no change in the count, so it is taken as changed;
    // otherwise a stash handed back to execute would be dropped.
    const bool changed = autoExecute ? lastChanged_ : true;
    if (op->isNoOp() || !changed)
        return; // nothing to undo: the step is dropped
    if (replaying_ > 0)
        return; // made by a step being undone or redone: part of that step's effect
    op->markExecuted();
    if (freeze_ > 0) {
        stash(std::move(op));
    } else if (scopeDepth_ > 0) {
        scope_->addOperation(std::move(op));
    } else {
        push(std::move(op));
    }
    emitChanges(before);
}

void TLSuperDocOperationStack::dropRedo()
{
    // Saved at index 5, undone to 3 and followed by two new steps, the index would be 5 again and
    // the document would look unmodified. No index equals -1, so it stays modified until it is
    // saved again.
    if (cleanIndex_ > index_)
        cleanIndex_ = -1; // the saved state can no longer be reached
    if (int(ops_.size()) > index_) {
        for (std::size_t i = std::size_t(index_); i < ops_.size(); ++i) {
            const TLSuperDocOperation* dropped = ops_[i].get();
            // The tables hold plain pointers, so the entries of a dropped step must go before the
            // step is deleted.
            for (auto* table : {&expandOps_, &collapseOps_})
                for (auto it = table->begin(); it != table->end();)
                    it = it.value() == dropped ? table->erase(it) : std::next(it);
        }
        ops_.erase(ops_.begin() + index_, ops_.end());
        model_->truncate(index_);
    }
}

void TLSuperDocOperationStack::push(std::unique_ptr<TLSuperDocOperation> op)
{
    // The redo steps go first, so that the new step lands exactly at index_ in both ops_ and the
    // model.
    dropRedo();
    const TLSuperDocOperation* raw = op.get();
    ops_.push_back(std::move(op));
    ++index_;
    model_->appendItem(raw);
    Q_EMIT operationAdded(raw);
}

bool TLSuperDocOperationStack::canUndo() const
{
    return index_ > 0;
}

bool TLSuperDocOperationStack::canRedo() const
{
    return index_ < int(ops_.size());
}

void TLSuperDocOperationStack::undoLast()
{
    if (canUndo())
        replay(true);
}

void TLSuperDocOperationStack::withdrawLast()
{
    if (!canUndo())
        return;
    // The undone step is now the first one left to redo, so dropRedo deletes it along with those
    // after it.
    undoLast();
    const State before = state();
    dropRedo();
    emitChanges(before);
}

void TLSuperDocOperationStack::redoLast()
{
    if (canRedo())
        replay(false);
}

void TLSuperDocOperationStack::replay(bool undo)
{
    // Refused inside a step or an open scope, where the changes under way are not yet part of the
    // history.
    if (executing_ > 0 || scopeDepth_ > 0)
        throw TLModelError(undo ? QStringLiteral("Nothing can be undone while an operation is under way.")
                                : QStringLiteral("Nothing can be redone while an operation is under way."));
    const State before = state();
    const int from = index_;
    // With index 3, undo takes entry 2 and redo takes entry 3. The caller has checked that the
    // entry exists.
    TLSuperDocOperation* op = ops_[std::size_t(undo ? index_ - 1 : index_)].get();
    ++executing_;
    // Makes execute discard any step that this one issues while it is being replayed; pushing it
    // would alter the history under the replay.
    ++replaying_;
    try {
        runGuarded(op, true, [&] {
            if (undo)
                op->undoOperation();
            else
                op->doOperation();
        });
    } catch (...) {
        --executing_;
        --replaying_;
        throw;
    }
    --executing_;
    --replaying_;
    // Reached only on success: a step that throws has been rolled back, and the index still
    // matches the model.
    index_ += undo ? -1 : 1;
    model_->currentChanged(from, index_);
    emitChanges(before);
}

void TLSuperDocOperationStack::setIndex(int index)
{
    // Out-of-range targets go to the nearest end. If a step throws on the way, the steps already
    // replayed stay so and the index stands where it stopped.
    index = std::clamp(index, 0, count());
    while (index_ > index)
        undoLast();
    while (index_ < index)
        redoLast();
}

const TLSuperDocOperation* TLSuperDocOperationStack::operation(int i) const
{
    return i >= 0 && i < count() ? ops_[std::size_t(i)].get() : nullptr;
}

QString TLSuperDocOperationStack::undoText() const
{
    return canUndo() ? ops_[std::size_t(index_ - 1)]->description() : QString();
}

QString TLSuperDocOperationStack::redoText() const
{
    return canRedo() ? ops_[std::size_t(index_)]->description() : QString();
}

QStringList TLSuperDocOperationStack::lastDescriptions(int n) const
{
    QStringList result;
    for (int i = index_ - 1; i >= 0 && result.size() < n; --i)
        result.append(ops_[std::size_t(i)]->description());
    return result;
}

bool TLSuperDocOperationStack::isModified() const
{
    // The forced flag keeps the document modified even when undo brings the index back to the
    // saved one.
    return forcedModified_ || index_ != cleanIndex_;
}

void TLSuperDocOperationStack::setModified(bool modified)
{
    const State before = state();
    if (modified) {
        forcedModified_ = true;
    } else {
        forcedModified_ = false;
        cleanIndex_ = index_;
    }
    emitChanges(before);
}

void TLSuperDocOperationStack::reset()
{
    const State before = state();
    // Read before anything is cleared, since the index and the forced flag are about to change. A
    // modified document gets -1, which index 0 cannot match; an unmodified one gets 0.
    const bool wasModified = isModified();
    expandOps_.clear();
    collapseOps_.clear();
    stash_.reset();
    ops_.clear();
    index_ = 0;
    cleanIndex_ = wasModified ? -1 : 0;
    forcedModified_ = false;
    model_->clearItems();
    emitChanges(before);
}

void TLSuperDocOperationStack::freezeStack()
{
    ++freeze_;
}

void TLSuperDocOperationStack::thawStack()
{
    // Only the thaw that brings the count to 0 goes on: after two freezes the first thaw returns
    // here. A thaw without a freeze is ignored.
    if (freeze_ <= 0 || --freeze_ > 0)
        return;
    // What was done while frozen and nobody took is one step of its own now: it stays undoable and
    // marks the document modified, as it would have had the stack not been frozen.
    std::unique_ptr<TLJournalOperation> stashed = std::move(stash_);
    if (!stashed || stashed->isEmpty())
        return;
    const State before = state();
    // A stash of one step is kept as that step.
    std::unique_ptr<TLSuperDocOperation> step = stashed->takeSoleOperation();
    if (!step) {
        // Only the gathered step needs marking; a sole step was marked by execute before it was
        // stashed.
        stashed->markExecuted();
        step = std::move(stashed);
    }
    if (scopeDepth_ > 0)
        scope_->addOperation(std::move(step));
    else
        push(std::move(step));
    emitChanges(before);
}

void TLSuperDocOperationStack::stash(std::unique_ptr<TLSuperDocOperation> op)
{
    if (!stash_)
        stash_ = std::make_unique<TLJournalOperation>(superDoc_);
    // The stash is named by the first step in it that has a name.
    if (stash_->description().isEmpty())
        stash_->setDescription(op->description());
    stash_->addOperation(std::move(op));
}

TLSuperDocOperation* TLSuperDocOperationStack::takeStashedOps()
{
    if (!stash_ || stash_->isEmpty()) {
        stash_.reset();
        return nullptr;
    }
    return stash_.release();
}

void TLSuperDocOperationStack::onBeginSuperDocScopedOperation()
{
    // Only the outermost scope opens a journal and a batch; inner ones just raise the depth, and
    // the descriptions given at their ends are not used.
    if (scopeDepth_++ > 0)
        return;
    scope_ = std::make_unique<TLJournalOperation>(superDoc_);
    superDoc_.beginNotificationBatch();
    superDoc_.openJournal(false);
}

void TLSuperDocOperationStack::flushScopeJournal()
{
    if (!scope_)
        return;
    // Closing and reopening splits the scope's direct edits into pieces, so that steps can be
    // placed between them in the order they happened.
    scope_->addJournal(superDoc_.closeJournal());
    superDoc_.openJournal(false);
}

void TLSuperDocOperationStack::onEndSuperDocScopedOperation(const QString& description)
{
    if (scopeDepth_ <= 0)
        return;
    if (--scopeDepth_ > 0)
        return;
    const State before = state();
    // Collects the direct edits made since the last step of the scope, or since its beginning if
    // it had none.
    scope_->addJournal(superDoc_.closeJournal());
    std::unique_ptr<TLJournalOperation> scope = std::move(scope_);
    scope->setDescription(description);
    // A scope in which nothing happened leaves no step behind.
    if (!scope->isEmpty()) {
        scope->markExecuted();
        if (freeze_ > 0) {
            stash(std::move(scope));
        } else {
            push(std::move(scope));
        }
    }
    // The batch ends after the step is filed, so whoever is notified finds it already in the
    // history or the stash.
    superDoc_.endNotificationBatch();
    emitChanges(before);
}

void TLSuperDocOperationStack::addContainerExpandOperation(const TLDoc* doc, unsigned long long id,
                                                           TLSuperDocOperation* op)
{
    // A later step for the same document and id replaces the earlier entry. The table does not own
    // the step.
    expandOps_.insert({doc, id}, op);
}

void TLSuperDocOperationStack::addContainerCollapseOperation(const TLDoc* doc, unsigned long long id,
                                                             TLSuperDocOperation* op)
{
    collapseOps_.insert({doc, id}, op);
}

TLSuperDocOperation* TLSuperDocOperationStack::takeContainerExpandOperation(const TLDoc* doc, unsigned long long id)
{
    // Gives null when nothing is registered under that key.
    return expandOps_.take({doc, id});
}

TLSuperDocOperation* TLSuperDocOperationStack::takeContainerCollapseOperation(const TLDoc* doc, unsigned long long id)
{
    return collapseOps_.take({doc, id});
}

void TLSuperDocOperationStack::forgetContainerOperation(const TLSuperDocOperation* op)
{
    // The step is looked up by value, since its key is not known here, and the pointer is only
    // compared, never followed.
    for (auto* table : {&expandOps_, &collapseOps_})
        table->removeIf([op](const auto& entry) { return entry.value() == op; });
}

#include "moc_tlsuperdocoperationstack.cpp"
