// File > Save: saves the active workspace (asking for a name when it has none).
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileSaveAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileSaveAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
