// "Edit Parameter Value...": asks for a new value of one parameter of an owner and sets it as one undo
// step. A password is asked for hidden, without showing the value it replaces.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class EditParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    TLParameterOwner* owner_;
    QString name_;
};
