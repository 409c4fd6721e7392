// An undoable edit of an application's document (the definition editor's operations derive from it).
// The stack that owns it calls preDoOperation() once, before the first doOperation(); redo calls
// doOperation() again, undo calls undoOperation().
#pragma once

class QZYVApplicationOperation
{
public:
    // Moves of listed items; a set of allowed moves is their bitwise OR.
    enum MoveType { MoveUp = 1, MoveDown = 2, MoveTop = 4, MoveBottom = 8 };

    QZYVApplicationOperation() = default;
    QZYVApplicationOperation(const QZYVApplicationOperation&) = delete;
    QZYVApplicationOperation& operator=(const QZYVApplicationOperation&) = delete;
    virtual ~QZYVApplicationOperation();

    // Reads what the edit needs before it is first done; does nothing unless overridden.
    virtual void preDoOperation() { }
    virtual void doOperation() = 0;
    virtual void undoOperation() = 0;
};
