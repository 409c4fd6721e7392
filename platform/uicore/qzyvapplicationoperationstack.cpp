/*
 * Runs operations and moves their ownership between two vectors used as stacks, newest entry at
 * the back. doOperation() adds to the undo side, undo() moves the back entry to the redo side and
 * redo() returns it. All three run the operation first, with running_ set, and change the vectors
 * only after it returns; then they emit stackChanged().
 */
#include "qzyvapplicationoperationstack.h"

#include <QtGlobal>

#include <utility>

namespace {

// Clears a flag when the scope ends, also when an operation throws.
class RunningFlag
{
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

QZYVApplicationOperationStack::QZYVApplicationOperationStack(QObject* parent) : QObject(parent) { }

QZYVApplicationOperationStack::~QZYVApplicationOperationStack()
{
    // Newest first, as the operations were made.
    while (!redoSide_.empty())
        redoSide_.pop_back();
    while (!undoSide_.empty())
        undoSide_.pop_back();
}

void QZYVApplicationOperationStack::doOperation(std::unique_ptr<QZYVApplicationOperation> operation)
{
    if (!operation)
        return;
    if (running_) {
        qWarning("QZYVApplicationOperationStack: an operation pushed another from inside itself; refused");
        return;
    }
    {
        RunningFlag running(running_);
        // If either call throws, the operation is destroyed and both sides stay as they were.
        operation->preDoOperation();
        operation->doOperation();
    }
    while (!redoSide_.empty())
        redoSide_.pop_back();
    undoSide_.push_back(std::move(operation));
    emit stackChanged();
}

void QZYVApplicationOperationStack::clear()
{
    while (!redoSide_.empty())
        redoSide_.pop_back();
    while (!undoSide_.empty())
        undoSide_.pop_back();
    emit stackChanged();
}

void QZYVApplicationOperationStack::undo()
{
    if (undoSide_.empty() || running_)
        return;
    {
        RunningFlag running(running_);
        undoSide_.back()->undoOperation();
    }
    // With A and B done, this moves B: undo holds A, redo holds B. The pop then removes the
    // emptied pointer.
    redoSide_.push_back(std::move(undoSide_.back()));
    undoSide_.pop_back();
    emit stackChanged();
}

void QZYVApplicationOperationStack::redo()
{
    if (redoSide_.empty() || running_)
        return;
    {
        RunningFlag running(running_);
        // preDoOperation() is not repeated; it ran when the operation was first done.
        redoSide_.back()->doOperation();
    }
    undoSide_.push_back(std::move(redoSide_.back()));
    redoSide_.pop_back();
    emit stackChanged();
}

#include "moc_qzyvapplicationoperationstack.cpp"
