/*
 * Keeps the ids of one port and of a list of other ports, and turns the action's check mark into
 * link edits on the document. The constructor records the ids, then updateState() derives enabled
 * and checked from the document through connectingLinks(). A user click runs toggleConnections(),
 * which builds at most one operation, hands it to DocumentController and calls updateState() again
 * so that the mark shows what the document holds.
 */
#include "canvas/tlreconnectpopupaction.h"

#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/quickconnectoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

TLReconnectPopupAction::TLReconnectPopupAction(TLFeatPort* port, const QList<TLFeatPort*>& others,
                                               const QHash<TLFeatPort*, AttributePairs>& attributes,
                                               QObject* parent)
    : QZYVAction(QStringLiteral("reconnect"), parent)
{
    setCheckable(true);
    if (port) {
        doc_ = port->document();
        port_ = port->id();
        const TLFeatureType* featureType = port->featureType();
        setText(featureType && !featureType->name().isEmpty() ? featureType->name() : port->name());
    }
    // Null entries are dropped and a port listed twice is kept once. Attribute pairs are stored
    // only where the caller gave some; a later lookup of another id yields an empty set.
    for (TLFeatPort* other : others)
        if (other && !others_.contains(other->id())) {
            others_.append(other->id());
            if (attributes.contains(other))
                attributes_.insert(other->id(), attributes.value(other));
        }
    // triggered fires on user activation and not on a programmatic check, so updateState() can set
    // the mark without starting an operation.
    connect(this, &QAction::triggered, this, &TLReconnectPopupAction::toggleConnections);
    updateState();
}

QList<unsigned long long> TLReconnectPopupAction::connectingLinks() const
{
    QList<unsigned long long> result;
    auto* port = doc_ ? dynamic_cast<TLFeatPort*>(doc_->objectWithID(port_)) : nullptr;
    if (!port)
        return result;
    for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
        TLFeatPort* other = link->fromPort() == port ? link->toPort() : link->fromPort();
        if (other && others_.contains(other->id()))
            result.append(link->id());
    }
    return result;
}

void TLReconnectPopupAction::updateState()
{
    const bool portThere = doc_ && dynamic_cast<TLFeatPort*>(doc_->objectWithID(port_));
    setEnabled(portThere);
    setCheckedSilently(portThere && !connectingLinks().isEmpty());
}

void TLReconnectPopupAction::toggleConnections(bool connect)
{
    auto* port = doc_ ? dynamic_cast<TLFeatPort*>(doc_->objectWithID(port_)) : nullptr;
    if (!port) {
        updateState();
        return;
    }
    std::unique_ptr<TLSuperDocOperation> step;
    if (connect) {
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc_->parent());
        for (unsigned long long id : std::as_const(others_)) {
            auto* other = dynamic_cast<TLFeatPort*>(doc_->objectWithID(id));
            if (!other || port->connectedPorts().contains(other))
                continue;
            compound->addOperation(new QuickConnectOperation(doc_, port, other, attributes_.value(id)));
        }
        // No step is made when nothing is left to connect: with three others, one already linked
        // and one gone, the compound holds one operation; with all three linked it is dropped.
        if (compound->operationCount() > 0) {
            compound->setDescription(tr("Connect '%1'").arg(text()));
            step = std::move(compound);
        }
    } else {
        const QList<unsigned long long> links = connectingLinks();
        if (!links.isEmpty()) {
            step = std::make_unique<ObjectDeleteOperation>(doc_, links, false);
            step->setDescription(tr("Disconnect '%1'").arg(text()));
        }
    }
    if (step)
        DocumentController::executeOperation(std::move(step), true);
    // Qt has already flipped the mark when this slot runs, so it is set back here if no link was
    // made or removed.
    updateState();
}

#include "moc_tlreconnectpopupaction.cpp"
