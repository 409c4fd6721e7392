// The toolbar switch of drag-to-connect: whether a node dragged onto a link or a port of another node
// offers to connect to it. It stores the "Drag And Insert Transformer" setting, which the canvas's
// drag handle reads at every move. In the toolbar catalogue's Utilities group, not on the default
// toolbar.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLToolsDragAndInsertTransformerAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLToolsDragAndInsertTransformerAction(QObject* parent);

    // Shows the stored setting, without storing it again.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
