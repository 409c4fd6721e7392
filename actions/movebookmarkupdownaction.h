// "Move Up" / "Move Down" of a bookmark in the document's bookmark order, one place (the first
// bookmark's Move Up and the last one's Move Down are disabled), or to a place of it (a drop), as one
// undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class MoveBookmarkUpDownAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    MoveBookmarkUpDownAction(TLDoc* doc, unsigned long long bookmarkId, bool up, QObject* parent);
    MoveBookmarkUpDownAction(TLDoc* doc, unsigned long long bookmarkId, bool up, int targetPosition, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    unsigned long long id_;
    bool up_;
    int index_;
};
