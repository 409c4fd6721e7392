// "&Rename" (F2) of an object on the canvas, "&Edit" for an annotation: opens the in-place editor of
// the item's name or text; the item's rename committer turns the finished edit into one step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLGraphicsItem;

class RenameObjectAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    RenameObjectAction(TLGraphicsItem* item, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QPointer<TLGraphicsItem> item_;
};
