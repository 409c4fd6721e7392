// "Refresh" of the named-connection folder: lists the stored connections again and hands them to the
// main window; a store that cannot be read says so and the window keeps its list.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class RefreshConnectionCacheAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit RefreshConnectionCacheAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
