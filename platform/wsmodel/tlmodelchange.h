// One primitive change of the model, recorded while a journal is open so that it can be reverted
// (rolled back after a failure, or undone as part of a scoped operation) and applied again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class TLModelChange
{
public:
    TLModelChange(std::function<void()> undo, std::function<void()> redo)
        : undo_(std::move(undo)),
          redo_(std::move(redo))
    { }
    void undo() { undo_(); }
    void redo() { redo_(); }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};
