// The labels under which the options dialog offers the workspace editor's own settings; a command that
// opens the dialog on one of them names it by its label.
#pragma once

#include <QString>

class TLSettingsTrellan
{
public:
    // The check box of the "Quick Actions" setting (the round add button in the canvas corner).
    static QString enableQuickActionsLabel();
};
