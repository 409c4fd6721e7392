// The undo history of a super document. It carries out the steps it is given, owns them, undoes
// and redoes them, knows whether the document differs from its last saved state, and can be
// frozen: while frozen, executed steps are carried out but kept aside (stashed) instead of
// becoming steps of their own. A scope (begin/end) gathers every step executed inside it and
// every direct model edit made inside it into one step.
//
// Every execute, undo and redo is bracketed by the delegate's startOperation/endOperation and
// makes one notification batch; a step that throws is rolled back from the journal, so the
// model is left as it was.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TLDoc;
class TLSuperDoc;
class TLSuperDocOperation;
class TLSuperDocOperationModel;
class TLJournalOperation;

class TLSuperDocOperationStack : public QObject
{
    Q_OBJECT
public:
    explicit TLSuperDocOperationStack(TLSuperDoc& superDoc);
    ~TLSuperDocOperationStack() override;

    TLSuperDoc& superDoc() const { return superDoc_; }

    // Carries out a step (when its getAutoExecute() is true) and keeps it as the newest step.
    // A step that changed nothing is deleted instead. The stack owns `op` from this call on.
    void execute(TLSuperDocOperation* op, bool noWaitCursor = false);

    bool canUndo() const;
    bool canRedo() const;
    void undoLast();
    void redoLast();
    // Undoes the newest done step and forgets it with every step after it, so that nothing is left to
    // redo: a step that was only ever a preview is taken back.
    void withdrawLast();
    void undo() { undoLast(); }
    void redo() { redoLast(); }
    // Undoes or redoes until `index` steps are done.
    void setIndex(int index);

    int count() const { return int(ops_.size()); }
    int index() const { return index_; }
    const TLSuperDocOperation* operation(int i) const;
    QString undoText() const;
    QString redoText() const;
    // The descriptions of the last `n` done steps, newest first.
    QStringList lastDescriptions(int n) const;

    bool isModified() const;
    void setModified(bool modified);

    // Empties the history (and the stash); the modified state is kept.
    void reset();

    // Freezing: nests; steps executed while frozen are carried out and stashed. When the last
    // freeze is thawed, the stash becomes one step of the history (of the open scope, if any), named
    // by its first named step: nothing done while frozen is lost to undo or to the modified state.
    void freezeStack();
    void thawStack();
    bool isFrozen() const { return freeze_ > 0; }
    // The steps stashed while frozen, as one step (already carried out), or null. The caller
    // owns it; executing it keeps it in the history without carrying it out again. A caller that
    // wants the stash for a step of its own takes it before it thaws.
    TLSuperDocOperation* takeStashedOps();

    // Scopes: every change between the two calls becomes one step named by the end call.
    void onBeginSuperDocScopedOperation();
    void onEndSuperDocScopedOperation(const QString& description);
    bool inScope() const { return scopeDepth_ > 0; }

    // Expand and collapse steps registered per document and container id: a container's last
    // expansion and last collapse. Taking one removes it; a step that is destroyed is forgotten
    // (forgetContainerOperation), so the tables never hold a dangling step.
    void addContainerExpandOperation(const TLDoc* doc, unsigned long long id, TLSuperDocOperation* op);
    void addContainerCollapseOperation(const TLDoc* doc, unsigned long long id, TLSuperDocOperation* op);
    TLSuperDocOperation* takeContainerExpandOperation(const TLDoc* doc, unsigned long long id);
    TLSuperDocOperation* takeContainerCollapseOperation(const TLDoc* doc, unsigned long long id);
    void forgetContainerOperation(const TLSuperDocOperation* op);

    // The history as an item model.
    TLSuperDocOperationModel* model() const { return model_; }

    // Keeps the stack frozen for the guard's lifetime.
    class FreezeGuard
    {
    public:
        explicit FreezeGuard(TLSuperDocOperationStack& stack) : stack_(&stack) { stack_->freezeStack(); }
        ~FreezeGuard()
        {
            if (stack_)
                stack_->thawStack();
        }
        FreezeGuard(const FreezeGuard&) = delete;
        FreezeGuard& operator=(const FreezeGuard&) = delete;

    private:
        QPointer<TLSuperDocOperationStack> stack_;
    };

Q_SIGNALS:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void modifiedChanged(bool modified);
    void indexChanged(int index);
    void currentItemChanged();
    void operationAdded(const TLSuperDocOperation* op);

private:
    friend class TLSuperDocOperation;
    friend class TLSuperDocOperationModel;
    struct State
    {
        bool canUndo, canRedo, modified;
        int index;
    };
    State state() const;
    void emitChanges(const State& before);
    // Undoes the operation before the current index, or redoes the one at it, and moves the index.
    void replay(bool undo);
    // Runs `what` inside an operation bracket with a rollback journal.
    template <class F>
    void runGuarded(const TLSuperDocOperation* op, bool waitCursor, F what);
    void push(std::unique_ptr<TLSuperDocOperation> op);
    // Forgets the steps from the current index on (those left to redo).
    void dropRedo();
    void stash(std::unique_ptr<TLSuperDocOperation> op);
    void flushScopeJournal();

    TLSuperDoc& superDoc_;
    std::vector<std::unique_ptr<TLSuperDocOperation>> ops_;
    int index_ = 0;
    int cleanIndex_ = 0;
    bool forcedModified_ = false;
    int freeze_ = 0;
    std::unique_ptr<TLJournalOperation> stash_;
    int scopeDepth_ = 0;
    std::unique_ptr<TLJournalOperation> scope_;
    int executing_ = 0;
    int replaying_ = 0;
    bool lastChanged_ = false;
    QHash<QPair<const TLDoc*, unsigned long long>, TLSuperDocOperation*> expandOps_;
    QHash<QPair<const TLDoc*, unsigned long long>, TLSuperDocOperation*> collapseOps_;
    TLSuperDocOperationModel* model_ = nullptr;
};
