// Duplicate inside the navigator panel (Ctrl+D): duplicates the active tree's selected entry.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLNavigatorView;

class TLNavigatorDuplicateAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLNavigatorDuplicateAction(TLNavigatorView* view);

    void onTriggered() override;

private:
    TLNavigatorView* view_;
};
