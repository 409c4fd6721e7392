// "Move Up" / "Move Down" of a user parameter within its group, as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class UserParameterMoveUpDownAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UserParameterMoveUpDownAction(TLDoc* doc, const QString& name, bool up, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QString name_;
    bool up_;
};
