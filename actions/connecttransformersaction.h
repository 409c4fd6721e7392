// Attaches one "Inspector" or "Logger" to each output port of the chosen objects (from the topmost
// object down), or, when every such port already feeds one that nothing else follows, removes those;
// for chosen connections it inserts loggers into them. One undoable step each time. The canvas forms
// (Ctrl+Shift+I, Ctrl+Shift+L) work on the selection when the key is pressed.
#pragma once

#include "actions/tlcanvasaction.h"

class TLDoc;
class TLFeatPort;
class TLTransformerNode;

class ConnectTransformersAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ConnectTransformersAction(const QString& name, TLCanvas* canvas, const QList<unsigned long long>& ids,
                              const QPointF& point, QObject* parent);

    const QString& transformerName() const { return name_; }

    // The feature ports of the objects, in order: a port itself, the port a feature-type entry carries,
    // the output ports of a node with ports; anything else gives none.
    static QList<TLFeatPort*> populatePortList(const TLDoc* doc, const QList<unsigned long long>& ids);
    // Whether the transformer is an inspection transformer of `name` attached to one port: of that type,
    // with nothing downstream and exactly one node upstream.
    static bool singleInputConnection(const TLTransformerNode* transformer, const QString& name);
    // The ports that feed no such transformer of this action's name, in order.
    QList<TLFeatPort*> portsNotConnectedToTransformer(const QList<TLFeatPort*>& ports) const;
    // The attached transformers of the ports, port by port.
    QList<unsigned long long> connectedTransformersToRemove(const QList<TLFeatPort*>& ports) const;

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    // The records' identifiers from top to bottom on the canvas.
    QList<unsigned long long> topToBottom(const QList<unsigned long long>& ids) const;
    void connectOrRemove(const QList<TLFeatPort*>& ports, bool plural);
    void insertLoggers(const QList<unsigned long long>& connections);
    QString connectText(bool plural) const;
    QString removeText(bool plural) const;

    QString name_;
    // What the context forms were built for, kept by identifier so that objects deleted before the
    // trigger are passed over.
    QList<unsigned long long> portIds_;
    QList<unsigned long long> connectionIds_;
};
