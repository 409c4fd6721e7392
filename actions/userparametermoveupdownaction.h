// "Move Up" / "Move Down" of a user parameter within its group, as one undo step; a move that would
// break parameter conditions asks first.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class UserParameterMoveUpDownAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UserParameterMoveUpDownAction(TLDoc* doc, const QString& name, bool up, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    QString name_;
    TLDoc* doc_;
    bool up_;
};
