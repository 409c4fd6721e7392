// View > Grid and Guides...: the grid-and-guides settings, in a dialog that does not block the window.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLViewGridGuidesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLViewGridGuidesAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
