/*
 * Works out whether to connect, remove or insert transformers, then builds that as one step. The
 * constructor sorts the given ids by height and stores either connection ids or port ids, with a
 * text that fits what was found; with no ids both lists stay empty and onTriggered reads the
 * selection instead. Stored ids are resolved against the document again at the trigger. From there
 * insertLoggers handles connections, and connectOrRemove handles ports, where
 * portsNotConnectedToTransformer decides between adding and deleting.
 */
#include "actions/connecttransformersaction.h"

#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/connecttransformeroperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tltransformernode.h"

#include <QKeySequence>

#include <algorithm>
#include <limits>

namespace {

const QString kInspector = QStringLiteral("Inspector");
const QString kLogger = QStringLiteral("Logger");

// Menu texts carry a mnemonic mark that the name of a step must not show: "Connect Lo&gger"
// becomes "Connect Logger".
QString withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The height of an object on the canvas, document y growing upwards.
double objectPosition(const TLObjProps* record)
{
    // An object without a record gets minus infinity, so the descending sort in topToBottom puts
    // it last instead of failing on it.
    return record ? record->location().y() : -std::numeric_limits<double>::infinity();
}

} // namespace

ConnectTransformersAction::ConnectTransformersAction(const QString& name, TLCanvas* canvas,
                                                     const QList<unsigned long long>& ids, const QPointF& point,
                                                     QObject* parent)
    : TLCanvasAction(QStringLiteral("ConnectTransformerAction"), parent ? parent : canvas),
      name_(name)
{
    editTargets().setCanvas(canvas);
    editTargets().setPoint(point);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    if (name == kInspector) {
        setText(tr("&Inspectors"));
        setShortcut(QKeySequence(tr("Ctrl+Shift+I"), QKeySequence::NativeText));
    } else if (name == kLogger) {
        setText(tr("Lo&ggers"));
        setShortcut(QKeySequence(tr("Ctrl+Shift+L"), QKeySequence::NativeText));
    } else {
        // Stays hidden even when ids are given, since the setText calls further down do not make
        // an action visible again.
        setVisible(false);
    }
    if (!ids.isEmpty()) {
        const QList<unsigned long long> ordered = topToBottom(ids);
        bool allConnections = true;
        for (unsigned long long id : ordered) {
            // An id without a record does not clear the flag; only a record of another kind does.
            // Whether a stored id really is a connection is settled by the cast below.
            const TLObjProps* record = canvas ? canvas->objectInfo(id) : nullptr;
            if (record && record->objectType() != TLObjProps::FeatureLink)
                allConnections = false;
        }
        const TLDoc* doc = canvas ? canvas->document() : nullptr;
        if (allConnections && name == kLogger) {
            setText(ids.size() == 1 ? tr("Insert &Logger") : tr("Insert &Loggers"));
            for (unsigned long long id : ordered)
                if (doc && dynamic_cast<TLFeatLink*>(doc->linkWithID(id)))
                    connectionIds_.append(id);
        } else {
            const QList<TLFeatPort*> ports = populatePortList(doc, ordered);
            for (const TLFeatPort* port : ports)
                portIds_.append(port->id());
            // With both id lists empty onTriggered would turn to the selection, so a form that
            // found no port for its own objects is hidden.
            if (ports.isEmpty())
                setVisible(false);
            const bool plural = ports.size() != 1;
            // Uses the same test as connectOrRemove. Of three ports with two already attached, one
            // is free, so the text is the plural connect form; the remove text needs all three
            // attached.
            setText(portsNotConnectedToTransformer(ports).isEmpty() ? removeText(plural) : connectText(plural));
        }
    }
    updateState();
}

QString ConnectTransformersAction::connectText(bool plural) const
{
    if (name_ == kLogger)
        return plural ? tr("Connect Lo&ggers") : tr("Connect Lo&gger");
    return plural ? tr("Connect &Inspectors") : tr("Connect &Inspector");
}

QString ConnectTransformersAction::removeText(bool plural) const
{
    if (name_ == kLogger)
        return plural ? tr("Remove Lo&ggers") : tr("Remove Lo&gger");
    return plural ? tr("Remove &Inspectors") : tr("Remove &Inspector");
}

QList<unsigned long long> ConnectTransformersAction::topToBottom(const QList<unsigned long long>& ids) const
{
    TLCanvas* c = canvas();
    QList<std::pair<double, unsigned long long>> placed;
    // Without a canvas each object gets the same height, and the given order is kept.
    for (unsigned long long id : ids)
        placed.append({objectPosition(c ? c->objectInfo(id) : nullptr), id});
    // Document y grows upwards, so the larger value comes first. The sort is stable: heights 10,
    // 30, 10 give the second object, then the first, then the third.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<unsigned long long> result;
    for (const auto& entry : placed)
        result.append(entry.second);
    return result;
}

QList<TLFeatPort*> ConnectTransformersAction::populatePortList(const TLDoc* doc, const QList<unsigned long long>& ids)
{
    QList<TLFeatPort*> result;
    if (!doc)
        return result;
    for (unsigned long long id : ids) {
        // Ids are resolved on each call, so one whose object is gone is passed over and the rest
        // still count.
        TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        const unsigned type = unsigned(object->objectType());
        if (type == TLObjProps::FeaturePort) {
            if (auto* port = dynamic_cast<TLFeatPort*>(object))
                result.append(port);
        } else if (type & TLObjProps::FeatureTypeObject) {
            // A feature-type entry may have no port; it then adds nothing, which keeps null
            // pointers out of the result.
            if (auto* featureType = dynamic_cast<TLFeatureType*>(object); featureType && featureType->port())
                result.append(featureType->port());
        } else if (type && !(type & ~unsigned(TLObjProps::NetworkNodes))) {
            // Reached when the type has at least one bit and none outside NetworkNodes. The check
            // for a non-zero type matters because zero would pass the mask test too.
            if (auto* node = dynamic_cast<TLNetworkNode*>(object))
                result.append(node->outputs());
        }
    }
    return result;
}

bool ConnectTransformersAction::singleInputConnection(const TLTransformerNode* transformer, const QString& name)
{
    // Null is accepted and answers false, so callers can pass the result of a dynamic_cast
    // directly. Disabled neighbours count in both directions; a transformer that has something
    // after it, or a second node before it, is therefore never treated as removable.
    return transformer && transformer->transformerTypeName() == name
        && transformer->neighbours(TLNetworkNode::Downstream, TLNetworkNode::IncludeDisabled).isEmpty()
        && transformer->neighbours(TLNetworkNode::Upstream, TLNetworkNode::IncludeDisabled).size() == 1;
}

QList<TLFeatPort*> ConnectTransformersAction::portsNotConnectedToTransformer(const QList<TLFeatPort*>& ports) const
{
    QList<TLFeatPort*> result;
    for (TLFeatPort* port : ports) {
        const QList<TLFeatPort*> connected = port->connectedPorts();
        // One matching transformer is enough to make the port attached, whatever else it feeds.
        // Connected ports whose parent is not a transformer cast to null and do not match.
        const bool attached = std::any_of(connected.cbegin(), connected.cend(), [this](const TLFeatPort* other) {
            return singleInputConnection(dynamic_cast<const TLTransformerNode*>(other->parentNode()), name_);
        });
        if (!attached)
            result.append(port);
    }
    return result;
}

QList<unsigned long long> ConnectTransformersAction::connectedTransformersToRemove(const QList<TLFeatPort*>& ports) const
{
    // Applies the same test as portsNotConnectedToTransformer, so when that finds no free port,
    // each port gives at least one id here. A port feeding two matching inspectors gives both.
    QList<unsigned long long> result;
    for (const TLFeatPort* port : ports)
        for (const TLFeatPort* other : port->connectedPorts())
            if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(other->parentNode());
                singleInputConnection(transformer, name_))
                result.append(transformer->id());
    return result;
}

void ConnectTransformersAction::updateState()
{
    // Looks only at the canvas, not at the selection; a trigger with nothing selected simply
    // returns.
    setEnabled(targets().canvasWritable());
}

void ConnectTransformersAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc)
        return;
    // The constructor fills at most one of the two lists, so the order of these two checks does
    // not change the outcome.
    if (!connectionIds_.isEmpty()) {
        insertLoggers(connectionIds_);
        return;
    }
    if (!portIds_.isEmpty()) {
        // The plural follows the number of stored ports, not of those still present, so the step
        // is named in the same number as the menu text.
        connectOrRemove(populatePortList(doc, portIds_), portIds_.size() != 1);
        return;
    }
    QList<unsigned long long> selected;
    for (const TLObjProps* record : c->selectedObjects())
        if (record)
            selected.append(record->objectID());
    if (selected.isEmpty())
        return;
    const QList<unsigned long long> ordered = topToBottom(selected);
    // Same rule as in the constructor, applied to the selection of this moment: a single object of
    // another kind sends the whole selection down the port path.
    bool allConnections = true;
    for (unsigned long long id : ordered)
        if (const TLObjProps* record = c->objectInfo(id); record && record->objectType() != TLObjProps::FeatureLink)
            allConnections = false;
    if (allConnections && name_ == kLogger) {
        insertLoggers(ordered);
        return;
    }
    const QList<TLFeatPort*> ports = populatePortList(doc, ordered);
    connectOrRemove(ports, ports.size() != 1);
}

void ConnectTransformersAction::connectOrRemove(const QList<TLFeatPort*>& ports, bool plural)
{
    TLDoc* doc = targets().document();
    if (ports.isEmpty() || !doc)
        return;
    targets().endEdits();
    // Decided afresh at the trigger, since connections may have changed after the text was set.
    // With four ports and three attached, only the fourth gets a transformer and nothing is
    // removed; removal needs all four attached.
    const QList<TLFeatPort*> free = portsNotConnectedToTransformer(ports);
    if (!free.isEmpty()) {
        TLSuperDocCompoundOperation* step = targets().newCompound();
        if (!step)
            return;
        // One operation per free port, in the order of the ports, all added to the same compound
        // so that a single undo takes them back together.
        for (TLFeatPort* port : free)
            step->addOperation(new ConnectTransformerOperation(port->document(), name_, false, port->id(),
                                                               TransformerInsertOperation::ConnectPorts,
                                                               port->attachedTransformerName(name_), QPointF()));
        TLCanvasActionTargets::execute(step, withoutAmpersands(connectText(plural)));
        return;
    }
    TLCanvasActionTargets::execute(new ObjectDeleteOperation(doc, connectedTransformersToRemove(ports), true),
                                   withoutAmpersands(removeText(plural)));
}

void ConnectTransformersAction::insertLoggers(const QList<unsigned long long>& connections)
{
    TLDoc* doc = targets().document();
    QList<unsigned long long> existing;
    // Connections deleted since the ids were stored are dropped here. The name of the step counts
    // what is left: three stored with one remaining gives the singular.
    for (unsigned long long id : connections)
        if (doc && dynamic_cast<TLFeatLink*>(doc->linkWithID(id)))
            existing.append(id);
    // Tested before a compound is asked for, so no empty step is made.
    if (existing.isEmpty())
        return;
    targets().endEdits();
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    for (unsigned long long id : existing)
        step->addOperation(new ConnectTransformerOperation(doc, kLogger, false, id, TransformerInsertOperation::AutoInsert,
                                                           QString(), targets().point()));
    TLCanvasActionTargets::execute(step, existing.size() == 1 ? tr("Insert Logger on Connection")
                                                              : tr("Insert Loggers on Connection"));
}

#include "moc_connecttransformersaction.cpp"
