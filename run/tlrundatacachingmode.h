// Run > Enable Data Caching: runs keep the features at every output port, for partial runs and the data preview.
// Switching it off during a run asks first, since it cannot come back on until the run ends.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLRunDataCachingMode : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLRunDataCachingMode(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
