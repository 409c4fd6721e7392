// Edit > Show Edit History: the edit-history dock's toggle made into a plain entry; triggering it hides
// the dock when it shows and brings it to the front otherwise.
#pragma once

#include "commands/tlviewdockwidgetaction.h"

class QMenu;

class TLEditHistoryAction : public TLViewDockWidgetAction
{
    Q_OBJECT

public:
    TLEditHistoryAction(ads::CDockWidget* dock, QMenu* menu, QObject* parent, const std::optional<QString>& iconText,
                        bool disableInCompareMode, bool alwaysEnabled);
};
