// View > Reset Windows of the editor window: its built-in (or saved) geometry, dock layout and splitter.
#pragma once

#include <widgets/qzyvresetwindowsaction.h>

class ZqxEditorWindow;

class ZqxEditorResetWindowAction : public QZYVResetWindowsAction
{
    Q_OBJECT

public:
    explicit ZqxEditorResetWindowAction(ZqxEditorWindow* window);

protected:
    void resetWindowState() override;
    QMainWindow* mainWindow() const override;

private:
    ZqxEditorWindow* window_;
};
