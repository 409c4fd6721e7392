// Cursor helpers. The suite's cursor changes form one stack over the application's override cursor:
// QZYVScopedCursor and QZYVScopedDefaultCursor push a shape for their lifetime; QZYVSetCursorToWait()
// pushes the wait cursor and QZYVRestoreCursor() takes back the most recent change still in force, so the
// two pair up across calls. A scoped cursor that QZYVRestoreCursor() already took back is not restored
// twice, and restoring never takes back a change made outside these helpers.
#pragma once

#include <Qt>

class QZYVScopedCursor
{
public:
    explicit QZYVScopedCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~QZYVScopedCursor();

    QZYVScopedCursor(const QZYVScopedCursor&) = delete;
    QZYVScopedCursor& operator=(const QZYVScopedCursor&) = delete;

    // Takes the cursor back before the end of the scope.
    void restore();

private:
    int id_;
};

// Forces the ordinary arrow cursor for a scope (for a dialog shown in the middle of a long operation).
class QZYVScopedDefaultCursor : public QZYVScopedCursor
{
public:
    QZYVScopedDefaultCursor();
};

void QZYVSetCursorToWait();
void QZYVRestoreCursor();

// Number of cursor changes of these helpers in force.
int QZYVCursorDepth();
