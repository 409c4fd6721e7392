// View > Full Screen: the window fills the screen without status bar, docked panels and toolbar, and back.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLViewFullScreenAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLViewFullScreenAction(QObject* parent);

    // The check mark follows whether the window is full screen.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
