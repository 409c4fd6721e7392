// Run > Redirect Writers to Data Inspection: sends the output of every writer to the data viewer
// instead of the writers' datasets, through the workspace's parameter "DESTINATION" (one undoable step).
// Offered only for a workspace that has the parameter; the check mark is read back from it each time.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLWritersRedirectToInspectorApplicationAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLWritersRedirectToInspectorApplicationAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
