// "Create User Parameter...": makes a new user parameter from an owner's parameter (its definition,
// with the parameter's current value as the default) and links the parameter to it, as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class CreateUserParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    CreateUserParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    // Disabled while the start page is the current tab, else the read-only rule.
    void updateState() override;
    void onTriggered() override;

private:
    TLParameterOwner* owner_;
    QString name_;
    TLDoc* doc_;
};
