// "Unlink from User Parameter": replaces an owner's link to a global parameter by that parameter's
// value, as one undo step that also deletes the user parameter when nothing refers to it any more.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class UnlinkParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UnlinkParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLParameterOwner* owner_;
    QString name_;
    TLDoc* doc_;
};
