// Utilities > Browse Coordinate Systems...: the installed coordinate systems.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsBrowseCoordinateSystemsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsBrowseCoordinateSystemsAction(QObject* parent);

    // Always enabled.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
