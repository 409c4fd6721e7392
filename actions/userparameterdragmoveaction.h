// Moves dragged user parameters into a group (top level when empty), the first after `afterName` (first
// place when empty) and each next after the one before, as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "params/userparametermime.h"

class TLDoc;

class UserParameterDragMoveAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UserParameterDragMoveAction(TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records, const QString& groupName, const QString& afterName, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QStringList names_;
    QString group_;
    QString after_;
};
