/*
 * Builds a menu entry that hides or shows feature connections and works out its own targets. The
 * constructor walks the given records through setupAction, which keeps the connections whose
 * hidden state differs from the wanted one: those named directly, then those found at the ports of
 * the other objects. With no such connection the entry makes itself invisible. A trigger tests the
 * collected identifiers against the document again and runs one operation for those that still
 * differ.
 */
#include "actions/showhidefeaturelinkaction.h"

#include "canvas/tlcanvas.h"
#include "operations/tlshowhideconnectionoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"

ShowHideFeatureLinkAction::ShowHideFeatureLinkAction(TLCanvas* canvas, const QList<TLObjProps*>& records, bool hide,
                                                     QObject* parent)
    : TLCanvasAction(QStringLiteral("ShowHideAction"), parent),
      records_(records),
      hide_(hide)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    setupAction(hide);
}

// False also for an identifier that names no feature connection, or when there is no document, so
// callers can pass identifiers without checking them first.
bool ShowHideFeatureLinkAction::needsChange(unsigned long long connection, bool hide) const
{
    // The model's state: a record may still wait for its refresh.
    const TLDoc* doc = targets().document();
    const auto* link = doc ? dynamic_cast<const TLFeatLink*>(doc->linkWithID(connection)) : nullptr;
    return link && link->isHidden() != hide;
}

void ShowHideFeatureLinkAction::setupAction(bool hide)
{
    // Keeps a connection from being collected twice: one that runs between two chosen nodes is met
    // at an output of the first and again at an input of the second.
    QSet<unsigned long long> listed;
    QList<unsigned long long> others;
    for (const TLObjProps* record : records_) {
        if (!record)
            continue;
        if (record->objectType() == TLObjProps::FeatureLink) {
            if (needsChange(record->objectID(), hide) && !listed.contains(record->objectID())) {
                listed.insert(record->objectID());
                connections_.append(record->objectID());
            }
        } else {
            // Kept for a second pass, so connections chosen directly come first in the list.
            others.append(record->objectID());
        }
    }
    hasOtherObjects_ = !others.isEmpty();
    for (unsigned long long id : others)
        updateObjectList(id, hide, listed);
    if (connections_.isEmpty()) {
        setVisible(false);
        return;
    }
    // The wording follows the kind of records: connections alone give "Hide", while one node with
    // three visible connections gives "Hide Connections", as the user did not pick the connections
    // themselves.
    if (!hasOtherObjects_)
        setText(hide ? tr("Hide") : tr("Show"));
    else if (connections_.size() == 1)
        setText(hide ? tr("Hide Connection") : tr("Show Connection"));
    else
        setText(hide ? tr("Hide Connections") : tr("Show Connections"));
    updateState();
}

void ShowHideFeatureLinkAction::updateObjectList(unsigned long long id, bool hide, QSet<unsigned long long>& listed)
{
    const TLDoc* doc = targets().document();
    const TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return;
    const unsigned type = unsigned(object->objectType());
    if (type == TLObjProps::FeaturePort) {
        getFeatureLinksFromPort(dynamic_cast<const TLFeatPort*>(object), hide, listed);
    } else if (type & TLObjProps::FeatureTypeObject) {
        if (const auto* featureType = dynamic_cast<const TLFeatureType*>(object))
            getFeatureLinksFromPort(featureType->port(), hide, listed);
    } else if (type && !(type & ~unsigned(TLObjProps::NetworkNodes))) {
        if (const auto* node = dynamic_cast<const TLNetworkNode*>(object)) {
            for (const TLFeatPort* port : node->inputs())
                getFeatureLinksFromPort(port, hide, listed);
            for (const TLFeatPort* port : node->outputs())
                getFeatureLinksFromPort(port, hide, listed);
        }
    }
}

void ShowHideFeatureLinkAction::getFeatureLinksFromPort(const TLFeatPort* port, bool hide,
                                                        QSet<unsigned long long>& listed)
{
    if (!port)
        return;
    for (const TLFeatLink* link : port->connectedFeatureLinks(false))
        if (link->isHidden() != hide && !listed.contains(link->id())) {
            listed.insert(link->id());
            connections_.append(link->id());
        }
}

void ShowHideFeatureLinkAction::updateState()
{
    setEnabled(targets().canvasWritable());
}

void ShowHideFeatureLinkAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc)
        return;
    // Without collected connections the canvas's current selection is used instead.
    QList<unsigned long long> candidates = connections_;
    if (candidates.isEmpty())
        for (const TLObjProps* record : c->selectedObjects())
            if (record && record->objectType() == TLObjProps::FeatureLink)
                candidates.append(record->objectID());
    QList<unsigned long long> ids;
    // The state may have changed since the entry was built, and a connection already in the wanted
    // state must not enter the undo step.
    for (unsigned long long id : candidates)
        if (needsChange(id, hide_))
            ids.append(id);
    if (ids.isEmpty())
        return;
    targets().endEdits();
    TLCanvasActionTargets::execute(new TLShowHideConnectionOperation(doc, ids, hide_),
                                   hide_ ? tr("Hide Connections") : tr("Show Connections"));
}

#include "moc_showhidefeaturelinkaction.cpp"
