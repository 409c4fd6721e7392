// Organize > Spread: spaces the selected nodes evenly from left to right or from top to bottom; the
// first keeps its place and the last its far edge.
#pragma once

#include "actions/tltriggeredselectionaction.h"
#include "commands/iaddtotoolbaraction.h"

class TLLayoutSpreadAction : public TLTriggeredSelectionAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLLayoutSpreadAction(Qt::Orientation orientation, QObject* trackerSource, QObject* parent,
                         const QList<TLObjProps*>& objects);

    Qt::Orientation orientation() const { return orientation_; }

protected:
    void onTriggered(const QList<TLObjProps*>& objects) override;
    using TLTriggeredSelectionAction::onTriggered;

private:
    Qt::Orientation orientation_;
};
