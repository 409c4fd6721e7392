// "Delete Local Value": a deployment parameter goes back to the value the server holds for it (its
// published value becomes its value), as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DeploymentParameterDeleteLocalOverrideAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeploymentParameterDeleteLocalOverrideAction(TLDoc* doc, const QString& name, QObject* parent);

    void onTriggered() override;

    // The published value of a deployment parameter as text (empty without one); false when the
    // deployment form has no such parameter.
    static bool publishedValue(TLDoc* doc, const QString& name, QString& value);

private:
    TLDoc* doc_;
    QString name_;
};
