// Organize > Align: lines the selected nodes up on the first one's left, right, top or bottom edge or
// on its horizontal or vertical centre line, as one undoable move.
#pragma once

#include "actions/tltriggeredselectionaction.h"
#include "commands/iaddtotoolbaraction.h"

class TLLayoutAlignAction : public TLTriggeredSelectionAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLLayoutAlignAction(Qt::AlignmentFlag alignment, QObject* trackerSource, QObject* parent,
                        const QList<TLObjProps*>& objects);

    Qt::AlignmentFlag alignment() const { return alignment_; }

protected:
    void onTriggered(const QList<TLObjProps*>& objects) override;
    using TLTriggeredSelectionAction::onTriggered;

private:
    Qt::AlignmentFlag alignment_;
};
