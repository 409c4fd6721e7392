// Run > Use Incomplete Caches: caches a stopped run left incomplete count as up to date. F7 switches to it while the
// other choice is in force.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLIncompleteCacheHandlingUpToDate : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLIncompleteCacheHandlingUpToDate(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
