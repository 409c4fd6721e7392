// "Link to a Parameter...": sets an owner's parameter to a reference to a deployment, user or server
// parameter chosen from a list, as one undo step that also deletes user parameters left unreferenced.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class LinkToParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    LinkToParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLParameterOwner* owner_;
    QString name_;
    TLDoc* doc_;
};
