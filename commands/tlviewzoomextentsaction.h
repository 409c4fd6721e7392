// View > Zoom to Full Extent: zooms the current canvas so that the whole workspace shows.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLViewZoomExtentsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLViewZoomExtentsAction(QObject* parent);

    // Enabled when the current tab is no start page.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
