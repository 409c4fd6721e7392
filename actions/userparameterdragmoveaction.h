// Moves dragged user parameters into a group (the top level when empty), the first after the drop
// position (the first place when empty) and each next after the one moved before it, as one undo step;
// a move that would break parameter conditions asks first. The navigator triggers it on a drop.
#pragma once

#include "params/userparametermime.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class UserParameterDragMoveAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UserParameterDragMoveAction(TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& dragged,
                                const QString& targetGroup, const QString& dropPosition, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    QString group_;
    QString position_;
    QList<ui::param::model::userparametermime::ParameterMimeData> dragged_;
};
