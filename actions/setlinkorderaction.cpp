/*
 * Reorders the connections that leave one output port. The constructor resolves the given id, of a
 * connection or a port, to that port through orderedPort() and hides the command when none
 * qualifies. onTriggered() resolves it again, shows one text per connection and passes the
 * reordered connection ids to an operation on the port.
 */
#include "actions/setlinkorderaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "app/tlapp.h"
#include "operations/setlinkorderoperation.h"
#include "widgets/qzyvsetstringlistorderdlg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"

#include <QHash>

namespace {

const QString kHelpFeatureOrdering = QStringLiteral("tl_set_order");

} // namespace

SetLinkOrderAction::SetLinkOrderAction(TLDoc* doc, unsigned long long id, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Set Connection Runtime Order..."), QStringLiteral("SetLinkOrderAction"), parent),
      doc_(doc),
      id_(id)
{
    const TLFeatPort* port = orderedPort(doc, id);
    setVisible(port != nullptr);
    // From here on the action works with the port's id even if it was made for a connection;
    // without a qualifying port the given id stays.
    if (port)
        id_ = port->id();
}

TLFeatPort* SetLinkOrderAction::orderedPort(const TLDoc* doc, unsigned long long id)
{
    if (!doc)
        return nullptr;
    TLFeatPort* port = nullptr;
    // The id is tried as a connection first and then as an object. An id of another kind ends as
    // null through the dynamic_cast.
    if (const auto* link = dynamic_cast<const TLFeatLink*>(doc->linkWithID(id)); link && link->fromPort())
        port = link->fromPort();
    else
        port = dynamic_cast<TLFeatPort*>(doc->objectWithID(id));
    // An input port, or an output port with fewer than two connections, has no order to set and
    // counts as not found.
    return port && port->isOutput() && port->connectedFeatureLinks(false).size() > 1 ? port : nullptr;
}

QList<QString> SetLinkOrderAction::connectionTexts(const TLFeatPort* port)
{
    // "Source -> Target", each node's name followed by ": " and the port's name when the node has more
    // than one port on that side.
    const auto portText = [](const TLFeatPort* p, bool output) {
        const TLNetworkNode* node = p ? p->networkNode() : nullptr;
        if (!node)
            return p ? p->name() : QString();
        // With a source "Split" of two outputs, port "Left", and a target "Sink" of one input, the
        // text is "Split: Left -> Sink". A port without a node is shown by its own name, a null
        // port as empty text.
        return (output ? node->outputs() : node->inputs()).size() > 1 ? node->name() + QStringLiteral(": ") + p->name()
                                                                      : node->name();
    };
    const QString prefix = portText(port, true);
    QList<QString> texts;
    for (const TLFeatLink* link : port->connectedFeatureLinks(false))
        texts.append(prefix + QStringLiteral(" -> ") + portText(link->toPort(), false));
    return texts;
}

void SetLinkOrderAction::onTriggered()
{
    const TLFeatPort* port = orderedPort(doc_, id_);
    // The document may have changed since construction. The id comparison also stops an action
    // that still holds a connection's id because no port qualified back then.
    if (!port || port->id() != id_)
        return;
    const QList<QString> texts = connectionTexts(port);
    // Same call as in connectionTexts(), so texts and links match by index; both must be read
    // before anything changes the port.
    const QList<TLFeatLink*> links = port->connectedFeatureLinks(false);
    QHash<QString, unsigned long long> byText; // a repeated text stands for its last connection
    for (int i = 0; i < texts.size(); ++i)
        byText.insert(texts.at(i), links.at(i)->id());
    QZYVSetStringListOrderDlg dialog(tr("Connection Order"), texts, kHelpFeatureOrdering,
                                     TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    dialog.setWindowTitle(tr("Connection Runtime Order"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QList<QString> ordered = dialog.orderedList(0);
    if (ordered == texts)
        return;
    QList<unsigned long long> ids;
    for (const QString& text : ordered)
        if (byText.contains(text))
            ids.append(byText.value(text));
    TLDoc* doc = port->document();
    TLCanvasActionTargets::execute(new SetLinkOrderOperation(doc, id_, ids), tr("Set Connection Runtime Order"));
}

#include "moc_setlinkorderaction.cpp"
