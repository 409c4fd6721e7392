// "Apply to...": the parameters of the workspace's objects that may take a user parameter, in a list in
// which those already referring to it are ticked; the ticked ones are set to refer to it, and those
// unticked give up their reference for the user parameter's value, as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;
class TLParameterOwner;

class UserParameterApplyToAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UserParameterApplyToAction(TLDoc* doc, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

    // The labels of the parameters the list offers ("<owner> - <prompt>") with their owners and names,
    // and which of them refer to the user parameter now.
    struct Candidate
    {
        QString label;
        TLParameterOwner* owner = nullptr;
        QString parameter;
        bool selected = false;
    };
    QList<Candidate> candidates() const;

private:
    QString name_;
    TLDoc* doc_;
};
