// Base of the suite's check-mark commands: the action is checkable and a change of its check mark runs
// onToggled(checked), except when the mark is set with setCheckedSilently().
#pragma once

#include "widgets/qzyvaction.h"

class QZYVAbstractToggledAction : public QZYVAction
{
    Q_OBJECT

public:
    QZYVAbstractToggledAction(const QString& objectName, QObject* parent);
    QZYVAbstractToggledAction(const QString& text, const QString& objectName, QObject* parent);
    QZYVAbstractToggledAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent);
    ~QZYVAbstractToggledAction() override;

public Q_SLOTS:
    virtual void onToggled(bool checked) = 0;

private:
    void connectToggle();
};
