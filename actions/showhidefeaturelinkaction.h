// Hides connections (the canvas then draws them in its hidden style) or shows hidden ones again, as one
// undoable step: for chosen connections, or for every connection of chosen nodes and ports. A menu builds
// one hiding and one showing entry for the same objects; only those with something to change show.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QSet>

class TLFeatPort;

class ShowHideFeatureLinkAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ShowHideFeatureLinkAction(TLCanvas* canvas, const QList<TLObjProps*>& records, bool hide, QObject* parent);

    // The connections the entry changes, by identifier.
    const QList<unsigned long long>& connectionIds() const { return connections_; }

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    void setupAction(bool hide);
    // Adds the connections reachable from one object (a port, the port of a feature-type entry, the
    // ports of a node) whose hidden state is not the wanted one.
    void updateObjectList(unsigned long long id, bool hide, QSet<unsigned long long>& listed);
    void getFeatureLinksFromPort(const TLFeatPort* port, bool hide, QSet<unsigned long long>& listed);
    bool needsChange(unsigned long long connection, bool hide) const;

    QList<TLObjProps*> records_;
    QList<unsigned long long> connections_;
    bool hide_ = false;
    bool hasOtherObjects_ = false;
};
