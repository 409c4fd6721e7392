// "&Replace Connection...": replaces every reference to a named connection by another connection chosen
// in a dialog, as one undo step. Deployment parameters that refer to the connection are left alone (their
// values are set where the workspace is deployed): the user is asked first, and the action is disabled
// when nothing else refers to the connection. For a web connection the choice is narrowed to the
// services every reference accepts, less those any of them excludes.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlparameterownerentry.h"

#include <QList>
#include <QString>

class TLDoc;

class SwapNamedConnectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    SwapNamedConnectionAction(TLDoc* document, const QList<TLParameterOwnerEntry>& references, bool database,
                              const QString& connectionName, QObject* parent);

    const QList<TLParameterOwnerEntry>& references() const { return references_; }
    const QList<QString>& deploymentParameters() const { return deploymentParameters_; }
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool database_;
    QList<TLParameterOwnerEntry> references_;
    QList<QString> deploymentParameters_;
    QString connectionName_;
    TLDoc* document_;
};
