// Toggle Breakpoints (F9 on a canvas): the selected connections get a breakpoint when any of them has
// none, else all of theirs are removed; one undoable step "Toggle Breakpoint". A canvas makes its own,
// acting on that canvas; one made elsewhere acts on the current canvas.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;

class TLInspectionToggleInspectionPointAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLInspectionToggleInspectionPointAction(QObject* parent);

    // Enabled while a selected object of the canvas is a connection.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLCanvas* canvas() const;
};
