// "Move Up" / "Move Down" of a reader or writer among the datasets of its side, or to a place of that
// list (index -1: one place by the direction), as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class MoveDatasetUpDownAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    MoveDatasetUpDownAction(TLMainDoc* doc, const QString& keyword, bool up, int index, QObject* parent);

    void onTriggered() override;

private:
    TLMainDoc* doc_;
    QString keyword_;
    bool up_;
    int index_;
};
