// "Modify Feature Types List...": edits the list of feature types a reader offers for reading (a fixed
// list of names or a dynamic list that follows the workspace's feature types), as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class ModifyFeatureTypeListAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ModifyFeatureTypeListAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    TLParameterOwner* owner_;
    QString name_;
};
