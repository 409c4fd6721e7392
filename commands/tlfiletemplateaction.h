// Help > Examples: the browser of example workspaces and templates; the chosen one opens as a new workspace.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileTemplateAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileTemplateAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
