// Run > Enable Record Counting: whether a run counts the records on each connection. Offered only while
// the workspace does not cache data (caching shows its own counts); the choice is the workspace's
// parameter "ENABLE_FEATURE_COUNTING", changed as one undoable step.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLViewRecordCountsAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLViewRecordCountsAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
