// "Delete" of user parameters: removes them in one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DeleteUserParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeleteUserParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QList<QString> names_;
};
