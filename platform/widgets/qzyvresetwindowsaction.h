// The Reset Windows command of a main window's View menu: after the user agrees, puts the window's docks
// and toolbars back as a first start shows them. A window with its own idea of its default layout
// overrides resetWindowState() (and mainWindow(), when the action is not its child).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class QMainWindow;

class QZYVResetWindowsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit QZYVResetWindowsAction(QMainWindow* window);
    ~QZYVResetWindowsAction() override;

    // Enabled while there is a window to reset.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

protected:
    // The window's default layout: a suite main window's remembered first layout.
    virtual void resetWindowState();
    virtual QMainWindow* mainWindow() const;

private:
    QMainWindow* window_;
};
