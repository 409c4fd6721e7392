// Copy inside the navigator panel: copies the active tree's selected entry.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLNavigatorView;

class TLNavigatorCopyAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLNavigatorCopyAction(TLNavigatorView* view);

    void onTriggered() override;

private:
    TLNavigatorView* view_;
};
