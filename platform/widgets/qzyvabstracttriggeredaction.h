// Base of the suite's plain commands: triggering the action runs onTriggered().
#pragma once

#include "widgets/qzyvaction.h"

class QZYVAbstractTriggeredAction : public QZYVAction
{
    Q_OBJECT

public:
    QZYVAbstractTriggeredAction(const QString& objectName, QObject* parent);
    QZYVAbstractTriggeredAction(const QString& text, const QString& objectName, QObject* parent);
    QZYVAbstractTriggeredAction(const QString& iconKey, const QString& text, const QString& objectName,
                                QObject* parent);
    ~QZYVAbstractTriggeredAction() override;

public Q_SLOTS:
    virtual void onTriggered() = 0;

private:
    void connectTrigger();
};
