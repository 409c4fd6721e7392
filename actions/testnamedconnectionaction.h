// "&Test Connection...": tests a stored database connection (its database dialog's test, the dialog
// itself never shown). Other connection kinds, or a family without a format, do nothing.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TestNamedConnectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TestNamedConnectionAction(const QString& connectionName, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    QString connectionName_;
};
