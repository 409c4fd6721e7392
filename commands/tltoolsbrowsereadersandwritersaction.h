// Utilities > Browse Readers and Writers...: the formats the catalogue offers for reading and writing.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsBrowseReadersAndWritersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsBrowseReadersAndWritersAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
