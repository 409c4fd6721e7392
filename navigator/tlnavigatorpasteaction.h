// Paste inside the navigator panel: visible while the clipboard holds workspace objects or user
// parameters; pastes into the active tree.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLNavigatorView;

class TLNavigatorPasteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLNavigatorPasteAction(TLNavigatorView* view);

    void onTriggered() override;
    void updateState() override;

private:
    TLNavigatorView* view_;
};
