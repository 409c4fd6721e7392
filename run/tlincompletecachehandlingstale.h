// Run > Regenerate Incomplete Caches: caches a stopped run left incomplete count as stale, so the next run makes them
// again. F7 switches to it while the other choice is in force.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLIncompleteCacheHandlingStale : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLIncompleteCacheHandlingStale(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
