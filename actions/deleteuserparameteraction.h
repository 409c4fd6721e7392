// "Delete" of user parameters: removes them, and the user parameters that their going leaves without
// references, in one undo step; when other parameters' conditions depend on them it asks first.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DeleteUserParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeleteUserParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    QList<QString> names_;
    TLDoc* doc_;
};
