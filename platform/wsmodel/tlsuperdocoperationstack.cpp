#include "tlsuperdocoperationstack.h"

#include "tljournaloperation.h"
#include "tlmodelerror.h"
#include "tlsuperdoc.h"
#include "tlsuperdocoperation.h"
#include "tlsuperdocoperationmodel.h"

TLSuperDocOperationStack::TLSuperDocOperationStack(TLSuperDoc& superDoc)
    : m_superDoc(superDoc), m_model(new TLSuperDocOperationModel(*this))
{
    m_model->setParent(this);
}

TLSuperDocOperationStack::~TLSuperDocOperationStack()
{
    m_scope.reset();
    m_stash.reset();
    m_ops.clear();
}

TLSuperDocOperationStack::State TLSuperDocOperationStack::state() const
{
    return State{canUndo(), canRedo(), isModified(), m_index};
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

template<class F>
void TLSuperDocOperationStack::runGuarded(const TLSuperDocOperation* op, bool waitCursor, F what)
{
    m_superDoc.beginOperation(op, waitCursor);
    const quint64 changesBefore = m_superDoc.changeCount();
    m_superDoc.openJournal(true);
    try {
        what();
    } catch (...) {
        TLModelJournal journal = m_superDoc.closeJournal();
        {
            TLSuperDoc::JournalSuspension guard(m_superDoc);
            journal.undo();
        }
        m_superDoc.endOperation(op, waitCursor);
        throw;
    }
    TLModelJournal journal = m_superDoc.closeJournal();
    m_lastChanged = m_superDoc.changeCount() != changesBefore;
    if (m_superDoc.topJournalIsRollback())
        m_superDoc.appendToTopJournal(std::move(journal));
    m_superDoc.endOperation(op, waitCursor);
}

void TLSuperDocOperationStack::execute(TLSuperDocOperation* raw, bool noWaitCursor)
{
    if (!raw)
        return;
    std::unique_ptr<TLSuperDocOperation> op(raw);
    const State before = state();
    const bool nested = m_executing > 0;
    if (m_scopeDepth > 0 && !nested)
        flushScopeJournal();
    const bool autoExecute = op->getAutoExecute();
    ++m_executing;
    try {
        runGuarded(op.get(), !noWaitCursor, [&] {
            if (autoExecute)
                op->doOperation();
        });
    } catch (...) {
        --m_executing;
        throw;
    }
    --m_executing;
    const bool changed = autoExecute ? m_lastChanged : true;
    if (op->isNoOp() || !changed)
        return;  // nothing to undo: the step is dropped
    if (m_replaying > 0)
        return;  // made by a step being undone or redone: part of that step's effect
    op->markExecuted();
    if (m_freeze > 0) {
        if (!m_stash)
            m_stash = std::make_unique<TLJournalOperation>(m_superDoc);
        m_stash->addOperation(std::move(op));
    } else if (m_scopeDepth > 0) {
        m_scope->addOperation(std::move(op));
    } else {
        push(std::move(op));
    }
    emitChanges(before);
}

void TLSuperDocOperationStack::push(std::unique_ptr<TLSuperDocOperation> op)
{
    if (m_cleanIndex > m_index)
        m_cleanIndex = -1;  // the saved state can no longer be reached
    if (int(m_ops.size()) > m_index) {
        for (std::size_t i = std::size_t(m_index); i < m_ops.size(); ++i) {
            const TLSuperDocOperation* dropped = m_ops[i].get();
            for (auto* table : {&m_expandOps, &m_collapseOps})
                for (auto it = table->begin(); it != table->end();)
                    it = it.value() == dropped ? table->erase(it) : std::next(it);
        }
        m_ops.erase(m_ops.begin() + m_index, m_ops.end());
        m_model->truncate(m_index);
    }
    const TLSuperDocOperation* raw = op.get();
    m_ops.push_back(std::move(op));
    ++m_index;
    m_model->appendItem(raw);
    Q_EMIT operationAdded(raw);
}

bool TLSuperDocOperationStack::canUndo() const
{
    return m_index > 0;
}

bool TLSuperDocOperationStack::canRedo() const
{
    return m_index < int(m_ops.size());
}

void TLSuperDocOperationStack::undoLast()
{
    if (canUndo())
        replay(true);
}

void TLSuperDocOperationStack::redoLast()
{
    if (canRedo())
        replay(false);
}

void TLSuperDocOperationStack::replay(bool undo)
{
    if (m_executing > 0 || m_scopeDepth > 0)
        throw TLModelError(undo ? QStringLiteral("Nothing can be undone while an operation is under way.")
                                : QStringLiteral("Nothing can be redone while an operation is under way."));
    const State before = state();
    const int from = m_index;
    TLSuperDocOperation* op = m_ops[std::size_t(undo ? m_index - 1 : m_index)].get();
    ++m_executing;
    ++m_replaying;
    try {
        runGuarded(op, true, [&] {
            if (undo)
                op->undoOperation();
            else
                op->doOperation();
        });
    } catch (...) {
        --m_executing;
        --m_replaying;
        throw;
    }
    --m_executing;
    --m_replaying;
    m_index += undo ? -1 : 1;
    m_model->currentChanged(from, m_index);
    emitChanges(before);
}

void TLSuperDocOperationStack::setIndex(int index)
{
    index = std::clamp(index, 0, count());
    while (m_index > index)
        undoLast();
    while (m_index < index)
        redoLast();
}

const TLSuperDocOperation* TLSuperDocOperationStack::operation(int i) const
{
    return i >= 0 && i < count() ? m_ops[std::size_t(i)].get() : nullptr;
}

QString TLSuperDocOperationStack::undoText() const
{
    return canUndo() ? m_ops[std::size_t(m_index - 1)]->description() : QString();
}

QString TLSuperDocOperationStack::redoText() const
{
    return canRedo() ? m_ops[std::size_t(m_index)]->description() : QString();
}

QStringList TLSuperDocOperationStack::lastDescriptions(int n) const
{
    QStringList result;
    for (int i = m_index - 1; i >= 0 && result.size() < n; --i)
        result.append(m_ops[std::size_t(i)]->description());
    return result;
}

bool TLSuperDocOperationStack::isModified() const
{
    return m_forcedModified || m_index != m_cleanIndex;
}

void TLSuperDocOperationStack::setModified(bool modified)
{
    const State before = state();
    if (modified) {
        m_forcedModified = true;
    } else {
        m_forcedModified = false;
        m_cleanIndex = m_index;
    }
    emitChanges(before);
}

void TLSuperDocOperationStack::reset()
{
    const State before = state();
    const bool wasModified = isModified();
    m_expandOps.clear();
    m_collapseOps.clear();
    m_stash.reset();
    m_ops.clear();
    m_index = 0;
    m_cleanIndex = wasModified ? -1 : 0;
    m_forcedModified = false;
    m_model->clearItems();
    emitChanges(before);
}

void TLSuperDocOperationStack::freezeStack()
{
    ++m_freeze;
}

void TLSuperDocOperationStack::thawStack()
{
    if (m_freeze > 0)
        --m_freeze;
}

TLSuperDocOperation* TLSuperDocOperationStack::takeStashedOps()
{
    if (!m_stash || m_stash->isEmpty()) {
        m_stash.reset();
        return nullptr;
    }
    return m_stash.release();
}

void TLSuperDocOperationStack::onBeginSuperDocScopedOperation()
{
    if (m_scopeDepth++ > 0)
        return;
    m_scope = std::make_unique<TLJournalOperation>(m_superDoc);
    m_superDoc.beginNotificationBatch();
    m_superDoc.openJournal(false);
}

void TLSuperDocOperationStack::flushScopeJournal()
{
    if (!m_scope)
        return;
    m_scope->addJournal(m_superDoc.closeJournal());
    m_superDoc.openJournal(false);
}

void TLSuperDocOperationStack::onEndSuperDocScopedOperation(const QString& description)
{
    if (m_scopeDepth <= 0)
        return;
    if (--m_scopeDepth > 0)
        return;
    const State before = state();
    m_scope->addJournal(m_superDoc.closeJournal());
    std::unique_ptr<TLJournalOperation> scope = std::move(m_scope);
    scope->setDescription(description);
    if (!scope->isEmpty()) {
        scope->markExecuted();
        if (m_freeze > 0) {
            if (!m_stash)
                m_stash = std::make_unique<TLJournalOperation>(m_superDoc);
            m_stash->addOperation(std::move(scope));
        } else {
            push(std::move(scope));
        }
    }
    m_superDoc.endNotificationBatch();
    emitChanges(before);
}

void TLSuperDocOperationStack::addContainerExpandOperation(const QString& docTitle, unsigned long long id,
                                                           TLSuperDocOperation* op)
{
    m_expandOps.insert({docTitle, id}, op);
}

void TLSuperDocOperationStack::addContainerCollapseOperation(const QString& docTitle, unsigned long long id,
                                                             TLSuperDocOperation* op)
{
    m_collapseOps.insert({docTitle, id}, op);
}

TLSuperDocOperation* TLSuperDocOperationStack::takeContainerExpandOperation(const QString& docTitle,
                                                                           unsigned long long id)
{
    return m_expandOps.take({docTitle, id});
}

TLSuperDocOperation* TLSuperDocOperationStack::takeContainerCollapseOperation(const QString& docTitle,
                                                                             unsigned long long id)
{
    return m_collapseOps.take({docTitle, id});
}
