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
        : m_undo(std::move(undo)), m_redo(std::move(redo))
    {
    }
    void undo() { m_undo(); }
    void redo() { m_redo(); }

private:
    std::function<void()> m_undo;
    std::function<void()> m_redo;
};
