// File > Compare Files... (Ctrl+Alt+C): asks for two workspace or custom-transformer files and shows
// their comparison. The true form ("Compare", no shortcut) is the same command for places that show a
// short text.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsCompareAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLToolsCompareAction(bool shortForm, QObject* parent);

    // Shown with full menus only; enabled then unless a translation runs.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
