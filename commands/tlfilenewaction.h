// File > New: leaves compare mode when the user agrees, closes the current workspace and starts an empty one.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "telemetry/telemetryvocabulary.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileNewAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    using ActionContextComponent = zyv::internal::_v0::telemetry::ActionContextComponent;
    TLFileNewAction(ActionContextComponent component, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    ActionContextComponent component_;
};
