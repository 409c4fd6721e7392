// Run > Enable Performance Profiling: runs write a performance profile.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLRunPerformanceProfiling : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLRunPerformanceProfiling(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
