// View > Maximize Canvas: puts the docked panels away so the canvas fills the window, and back.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLViewMaximizeCanvasAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLViewMaximizeCanvasAction(QObject* parent);

    // The check mark follows the window's maximised-canvas state.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
