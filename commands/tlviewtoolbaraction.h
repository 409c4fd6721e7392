// View > Window Layout > Toolbar: shows and hides the main window's toolbar.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLViewToolBarAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLViewToolBarAction(QObject* parent);

    // The check mark follows the window's toolbar.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
