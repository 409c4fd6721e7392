// Reload Transformers (Ctrl+Shift+R, anywhere in the program): reads the transformer catalogue, the
// packages and the Pellox catalogue again without a restart. The window holds one instance for its
// shortcut, the toolbar another; the gallery's refresh button triggers a passing one.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsRefreshAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLToolsRefreshAction(QObject* parent = nullptr);

    // Enabled unless a translation runs.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
