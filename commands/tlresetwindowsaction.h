// View > Window Layout > Reset Windows: after the user agrees, puts the window's docks and toolbar back
// as they are on a first start (the main window's resetWindowState).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainWindow;

class TLResetWindowsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLResetWindowsAction(QObject* parent);

    // Enabled outside a comparison, when the developer test setting is on or a document tab shows.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

protected:
    // The application's main window.
    TLMainWindow* mainWindow() const;
};
