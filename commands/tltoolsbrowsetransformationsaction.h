// Utilities > Browse Geographic Transformations...: the installed geographic transformations.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsBrowseTransformationsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsBrowseTransformationsAction(QObject* parent);

    // Always enabled.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
