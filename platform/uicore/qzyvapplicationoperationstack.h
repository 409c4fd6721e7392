// The undo stack of an application's operations: it owns the operations done (undo side) and those
// undone (redo side). Doing a new operation discards the redo side. Subclasses may override
// doOperation() (the definition editor wraps every operation it is given).
#pragma once

#include "qzyvapplicationoperation.h"

#include <QObject>

#include <memory>
#include <vector>

class QZYVApplicationOperationStack : public QObject
{
    Q_OBJECT

public:
    explicit QZYVApplicationOperationStack(QObject* parent = nullptr);
    ~QZYVApplicationOperationStack() override;

    // Takes the operation over, runs preDoOperation() and doOperation() once and keeps it on the undo
    // side. A null operation is ignored.
    virtual void doOperation(std::unique_ptr<QZYVApplicationOperation> operation);
    // Destroys every operation of both sides.
    virtual void clear();
    // Undoes the newest done operation (nothing when there is none).
    virtual void undo();
    // Does the newest undone operation again (nothing when there is none).
    virtual void redo();

    bool canUndo() const { return !undoSide_.empty(); }
    bool canRedo() const { return !redoSide_.empty(); }
    // An operation is being done, undone or redone right now.
    bool isBusy() const { return running_; }
    int undoCount() const { return int(undoSide_.size()); }
    int redoCount() const { return int(redoSide_.size()); }
    // The newest operation of each side, null when the side is empty.
    const QZYVApplicationOperation* undoTop() const { return undoSide_.empty() ? nullptr : undoSide_.back().get(); }
    const QZYVApplicationOperation* redoTop() const { return redoSide_.empty() ? nullptr : redoSide_.back().get(); }

signals:
    // Either side changed (done, undone, redone or cleared).
    void stackChanged();

private:
    std::vector<std::unique_ptr<QZYVApplicationOperation>> undoSide_;
    std::vector<std::unique_ptr<QZYVApplicationOperation>> redoSide_;
    // Set while an operation runs: an operation that pushes another from inside its own do or undo
    // is refused instead of corrupting the sides.
    bool running_ = false;
};
