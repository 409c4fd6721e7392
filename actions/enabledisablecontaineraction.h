// The check-mark button of a bookmark's or loop's floating toolbar: checked while nothing inside is
// enabled; toggling it enables everything inside (when nothing is enabled) or disables it, as one
// undoable step with the rules of the canvas's enable and disable command.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLCanvas;
class TLContainerNode;
class TLDoc;

class EnableDisableContainerAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    EnableDisableContainerAction(TLContainerNode* container, TLCanvas* canvas, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    // The container as its document has it now; null when it is gone (the button then does nothing).
    TLContainerNode* container() const;

    TLDoc* doc_;
    unsigned long long id_;
    QPointer<TLCanvas> canvas_;
};
