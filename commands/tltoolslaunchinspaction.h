// Utilities > Open ZYV Lumsight: starts the data viewer program on its own, without arguments.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsLaunchInspectorAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLToolsLaunchInspectorAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
