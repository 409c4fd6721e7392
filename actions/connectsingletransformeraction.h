// Inserts one transformer ("Junction"; "Inspector" and "Logger" are understood too) fed by every chosen
// output port at once, as one undoable step. The canvas form (Ctrl+Alt+J) takes the ports of the
// selection when the key is pressed. A single port is served by ConnectTransformersAction, so the
// inspector and logger forms built for one port are invisible.
#pragma once

#include "actions/tlcanvasaction.h"

class TLDoc;

class ConnectSingleTransformerAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ConnectSingleTransformerAction(const QString& name, TLCanvas* canvas, const QList<unsigned long long>& ids,
                                   QObject* parent);

    const QList<unsigned long long>& portIds() const { return portIds_; }
    // The identifiers of the ports ConnectTransformersAction collects for these objects.
    static QList<unsigned long long> populatePortIdList(const TLDoc* doc, const QList<unsigned long long>& ids);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString name_;
    QList<unsigned long long> portIds_;
};
