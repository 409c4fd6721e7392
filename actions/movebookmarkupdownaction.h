// "Move Up" / "Move Down" of a bookmark in the document's bookmark order, or to a place of it
// (index -1: one place by the direction), as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class MoveBookmarkUpDownAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    MoveBookmarkUpDownAction(TLDoc* doc, unsigned long long bookmarkId, bool up, int index, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    unsigned long long id_;
    bool up_;
    int index_;
};
