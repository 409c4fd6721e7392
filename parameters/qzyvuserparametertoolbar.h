// The user parameter manager's toolbar: Insert (with its menu of parameter kinds), the moves, the
// clipboard, undo and redo of the manager's own stack, and Delete. Its entries follow the builder's
// selection; while the selection lies inside a table only Undo and Redo stay usable.
#pragma once

#include <QList>
#include <QToolBar>

class QAction;
class QMenu;
class QZYVUserParameterMgr;

class QZYVUserParameterToolBar : public QToolBar
{
    Q_OBJECT

public:
    QZYVUserParameterToolBar(QZYVUserParameterMgr& dialog, QWidget* parent);

    // A new parentless menu with the toolbar's entries (the caller deletes it).
    QMenu* getMenu();
    // Locks the toolbar into Undo and Redo only until the lock is cleared.
    void setUndoAndRedoOnlyLock(bool locked) { undoRedoOnly_ = locked; }

public Q_SLOTS:
    void updateState();
    void enableUndoAndRedoOnly();

private:
    QAction* makeAction(const QString& text, const QList<QKeySequence>& keys, const char* icon, const QString& name);
    static void setTooltipToIncludeShortcut(QAction* action);

    QZYVUserParameterMgr& dialog_;
    QAction* insert_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveTop_ = nullptr;
    QAction* moveBottom_ = nullptr;
    QMenu* insertMenu_ = nullptr;
    bool undoRedoOnly_ = false;
    QList<QAction*> selectionActions_;
};
