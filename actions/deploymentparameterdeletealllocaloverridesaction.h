// "Delete All Local Values": every named deployment parameter goes back to the server's value, as one
// undo step; names no longer among the deployment parameters are skipped.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DeploymentParameterDeleteAllLocalOverridesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeploymentParameterDeleteAllLocalOverridesAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QList<QString> names_;
};
