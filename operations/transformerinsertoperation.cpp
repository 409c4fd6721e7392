/*
 * Adds one transformer to a document, finds a spot for it, links it and publishes its marked
 * parameters. addNode drives all of this: it creates the node and calls place, then queues
 * connecting and publishing as extra operations instead of doing them itself. Placement starts
 * with a scan of the targets that yields the leftmost and rightmost related nodes and whether the
 * new node goes after, before or between them. With a layout the answer becomes a layout rule;
 * without one it becomes coordinates.
 */
#include "operations/transformerinsertoperation.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/tlmultiparametereditoperation.h"
#include "params/defform.h"
#include "uicore/textutil.h"
#include "operations/autoinsertoperation.h"
#include "operations/quickconnectoperation.h"
#include "operations/userparamaddoperation.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QVariant>

#include <optional>

namespace {

// The document rectangle a node covers (normalised: y grows upwards in the model).
QRectF insertArea(const TLNode* node)
{
    return node->bounds().normalized();
}

// The nodes of the document the new node must not overlap: other top-level nodes that are not
// containers (a node may lie inside a bookmark or loop).
bool insertOverlapsAny(TLDoc* doc, const TLNode* node, const QRectF& area)
{
    // The new node is already in the document when this runs, so it is skipped by pointer;
    // otherwise it would overlap itself.
    for (TLNode* other : doc->allNodes())
        if (other != node && !(unsigned(other->objectType()) & TLObjProps::Container)
            && insertArea(other).intersects(area))
            return true;
    return false;
}

// The point from which a link's middle is measured. An ordinary port stands for its node; a
// loopback port, or a port without a parent node, uses its own location.
QPointF insertLinkEnd(const TLFeatPort* port)
{
    if (port->isLoopbackPort())
        return port->location();
    return port->parentNode() ? port->parentNode()->location() : port->location();
}

} // namespace

// The connect setting is read once, here; setConnectType can still replace the type until addNode
// runs. With `connect` false the type is ignored altogether.
TransformerInsertOperation::TransformerInsertOperation(TLDoc* doc, const QString& name, bool embedded, int version,
                                                       const QList<unsigned long long>& targets, TLLayout::Placement placement,
                                                       bool connect, bool addFlag, const QPointF& linkPoint)
    : NodeInsertOperation(doc),
      name_(name),
      embedded_(embedded),
      version_(version),
      targets_(targets),
      placement_(placement),
      connect_(connect),
      addFlag_(addFlag),
      connectType_(TLSettingsMgr::getConnectAfterQuickAdd() ? AutoInsert : NoConnection),
      linkPoint_(linkPoint)
{ }

// Gives null, with nothing placed or queued, when the embedded definition or the catalogue entry
// is not found or the document creates no node. Otherwise placing comes first, since it needs the
// complete target list, which connecting may then shorten.
TLNode* TransformerInsertOperation::addNode(TLDoc* doc, TLLayout* layout)
{
    TLTransformerNode* node = nullptr;
    if (embedded_) {
        TLSubDoc* sub = doc->parent()->subDocument(name_);
        if (!sub)
            return nullptr;
        node = doc->addSubDocTransformer(sub, false, QPointF(), addedId_);
    } else {
        // A catalogue that has not loaded cannot tell which names exist, so the check is left out
        // then.
        const TransformerMgr& catalogue = TransformerMgr::instance();
        if (catalogue.transformersLoaded() && !catalogue.transformerExists(name_, version_))
            return nullptr;
        // The version's own ports (a Tester has Passed and Failed).
        node = doc->addTransformer(name_, QString(), QPointF(), addedId_, 0, 0);
        if (node)
            node->addVersionFeatureTypes();
    }
    if (!node)
        return nullptr;
    doc->applyNewTransformerDefaults(node);
    setDescription(QCoreApplication::translate("TransformerInsertOperation", "Insert '%1'").arg(node->name()));

    // A working copy: automatic insertion drops port ids from it while its loop walks targets_,
    // which stays unchanged.
    QList<unsigned long long> targets = targets_;
    place(doc, node, targets, layout);

    if (connect_) {
        // Ports of the nodes among the targets are taken in by automatic insertion through their
        // nodes; listing them again would link them twice.
        if (connectType_ == AutoInsert)
            for (unsigned long long id : targets_)
                if (auto* target = dynamic_cast<TLNetworkNode*>(doc->nodeWithID(id)))
                    for (TLFeatPort* port : target->inputs() + target->outputs())
                        targets.removeAll(port->id());
        if (connectType_ == ConnectPorts) {
            // Each listed port is paired with the new node's first port of the other direction.
            // Ids that are not ports, ports of the new node itself, and ports for which it has no
            // counterpart are passed over.
            for (unsigned long long id : targets) {
                auto* port = dynamic_cast<TLPort*>(doc->objectWithID(id));
                if (!port || port->topLevelObject() == node)
                    continue;
                const QList<TLFeatPort*> mine = port->isInput() ? node->outputs() : node->inputs();
                if (!mine.isEmpty())
                    addExtraOperation(std::make_unique<QuickConnectOperation>(
                        doc, mine.first(), port, QuickConnectOperation::AttributePairs{}));
            }
        } else if (connectType_ == AutoInsert) {
            auto autoInsert = std::make_unique<AutoInsertOperation>(doc, node->id(), targets);
            if (!autoInsert->isNoOp())
                addExtraOperation(std::move(autoInsert));
        }
    }
    publishParameters(doc, node);
    return node;
}

// Parameters the catalogue marks for publishing become user parameters of the workspace, and the
// transformer's values refer to them.
void TransformerInsertOperation::publishParameters(TLDoc* doc, TLTransformerNode* node)
{
    const TransformerCfg* cfg = node->transformerCfg();
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!cfg || !mgr)
        return;
    QList<ui::param::def::Parameter> published;
    QHash<QString, QString> oldValues;
    QHash<QString, QString> newValues;
    // Names in use, extended below with each name given out, so two parameters published by the
    // same insertion cannot end up sharing one.
    QSet<QString> taken;
    for (const QString& name : mgr->parameterNames())
        taken.insert(name);
    for (const QString& name : cfg->getParameterNames()) {
        const ui::param::def::Parameter* definition = cfg->form().findParameterDefinition(name);
        if (!definition || !definition->publishOnInsert().value_or(false) || !cfg->canPublishParameter(name))
            continue;
        // Read before any edit is queued: it serves both as the user parameter's default and as
        // the old value of the edit.
        const QString value = node->getParameterValue(name);
        QString userName = node->suggestedUserParameterName(name);
        if (!mgr->validateName(userName, taken))
            userName = ui::core::findNewName(userName, taken, 0, '_');
        taken.insert(userName);
        ui::param::def::Parameter copy = *definition;
        copy.setName(userName);
        copy.setPublishOnInsert(std::nullopt);
        // The user parameter starts with the value the transformer had, so nothing changes for the run.
        copy.setDefaultValue(QVariant(value));
        published.append(copy);
        oldValues.insert(name, value);
        newValues.insert(name, GlobalParameterMgr::getParameterReference(userName));
    }
    if (published.isEmpty())
        return;
    // The order matters: the user parameters must exist before the transformer's values are
    // changed to refer to them.
    addExtraOperation(std::make_unique<UserParamAddOperation>(doc, published, false, nullptr));
    addExtraOperation(std::make_unique<TLMultiParameterEditOperation>(doc, node, oldValues, newValues,
                                                                      QHash<QString, int>{}, false));
}

// Places the node by its targets: on a canvas as rules of its layout, which run once the canvas shows
// the node; without one (headless, a closed tab, the assistant) from the model's geometry, to the
// same places.
void TransformerInsertOperation::place(TLDoc* doc, TLNode* node, const QList<unsigned long long>& targets,
                                       TLLayout* layout)
{
    // Nodes are compared by location().x(), not by their right edges, and on a tie the earlier
    // target stays. Both pointers are set from the first candidate on, so the code below tests
    // only rightmost before it uses either.
    TLNode* rightmost = nullptr;
    TLNode* leftmost = nullptr;
    bool upstream = false;
    bool downstream = false;
    bool linkSeen = false;
    QPointF linkCentre;
    QRectF linkRect(0, 0, 1, 1);
    auto* newNode = dynamic_cast<TLNetworkNode*>(node);
    const bool hasInputs = newNode && !newNode->inputs().isEmpty();
    const bool hasOutputs = newNode && !newNode->outputs().isEmpty();

    for (unsigned long long id : targets) {
        TLNode* candidate = nullptr;
        TLObject* object = doc->objectWithID(id);
        if (!object || object == node)
            continue;
        if (auto* target = dynamic_cast<TLNode*>(object);
            target && (unsigned(target->objectType()) & (TLObjProps::NetworkNodes | TLObjProps::Container))) {
            // A target with outputs counts as upstream whenever the new node has inputs, even if
            // the target has inputs too: a single selected transformer with both gets the new one
            // on its right. If the new node has only outputs, the same target counts as downstream
            // and the new node goes to its left.
            auto* net = dynamic_cast<TLNetworkNode*>(target);
            if (hasInputs && net && !net->outputs().isEmpty())
                upstream = true;
            else if (hasOutputs && net && !net->inputs().isEmpty())
                downstream = true;
            candidate = target;
        } else if (auto* link = dynamic_cast<TLFeatLink*>(object)) {
            if (!link->fromPort() || !link->toPort())
                continue;
            const QPointF p1 = insertLinkEnd(link->fromPort());
            const QPointF p2 = insertLinkEnd(link->toPort());
            if (!linkSeen) {
                // A null linkPoint_, that is (0, 0), means no point was given, and the middle is
                // used: ends at (0, 0) and (200, 100) give (100, 50).
                linkCentre = linkPoint_.isNull() ? p1 + (p2 - p1) / 2 : linkPoint_;
                linkSeen = true;
                // The link's rule is laid down here because a link gives no candidate node: with
                // links alone among the targets, rightmost stays null and the branch after the
                // loop returns without adding a rule.
                if (layout)
                    if (TLLayout::Rule* rule = layout->createRule(TLLayout::PlacementRule, QVariant(linkCentre))) {
                        rule->checkCollisions = true;
                        layout->layoutObject(node->id(), rule);
                    }
            } else {
                linkRect = linkRect.united(QRectF(p1, QSizeF(1, 1))).united(QRectF(p2, QSizeF(1, 1)));
            }
        } else if (auto* port = dynamic_cast<TLFeatPort*>(object)) {
            // A port counts by its direction alone, without the test of the new node's own ports
            // that target nodes get.
            if (port->isOutput())
                upstream = true;
            else
                downstream = true;
            candidate = port->parentNode();
        }
        if (!candidate)
            continue;
        if (!rightmost || rightmost->location().x() < candidate->location().x())
            rightmost = candidate;
        if (!leftmost || candidate->location().x() < leftmost->location().x())
            leftmost = candidate;
    }

    if (layout) {
        if (!rightmost)
            return;
        TLLayout::Rule* rule = nullptr;
        bool collisions = true;
        using Anchor = unsigned long long;
        // The tests run in order of priority, and the model branch further down repeats them in
        // the same order; a change to one chain needs the same change in the other to keep both
        // placements alike.
        if (placement_ != TLLayout::NoPlacement || (upstream && !downstream && !linkSeen))
            rule = layout->createRule<TLLayout::Placement, Anchor>(TLLayout::PlacementRule, TLLayout::RightOf,
                                                                   rightmost->id());
        else if (linkSeen) {
            rule = layout->createRule(TLLayout::PlacementRule, QVariant(linkRect.center()));
            collisions = false;
        } else if (downstream && !upstream)
            rule = layout->createRule<TLLayout::Placement, Anchor>(TLLayout::PlacementRule, TLLayout::LeftOf,
                                                                   leftmost->id());
        else if (downstream && upstream)
            rule = layout->createRule(TLLayout::PlacementRule,
                                      QVariant((leftmost->location() + rightmost->location()) / 2));
        else if ((unsigned(rightmost->objectType()) & TLObjProps::Container)
                 && !static_cast<TLContainerNode*>(rightmost)->isCollapsed())
            rule = nullptr;
        else
            rule = layout->createRule<TLLayout::Placement, Anchor>(TLLayout::PlacementRule, TLLayout::NoPlacement,
                                                                   rightmost->id());
        if (rule) {
            rule->checkCollisions = rule->checkCollisions || collisions;
            layout->layoutObject(node->id(), rule);
        }
        return;
    }

    const QSizeF size = node->size();
    std::optional<QPointF> to;
    bool avoidOthers = true;
    if (linkSeen) {
        // Turns a centre into a location, which is the upper-left corner while y grows upwards:
        // centre (100, 50) and size 80 by 40 give (60, 70).
        to = QPointF(linkCentre.x() - size.width() / 2, linkCentre.y() + size.height() / 2);
    }
    if (rightmost) {
        // The gap is measured from the anchor's edges, while the row comes from its location. A
        // right edge at 200 puts the new node at x 250; a left edge at 300 puts a node 80 wide at
        // 170, so that it ends at 250.
        const QRectF r = insertArea(rightmost);
        const QRectF l = insertArea(leftmost);
        if (placement_ != TLLayout::NoPlacement || (upstream && !downstream && !linkSeen))
            to = QPointF(r.right() + kSpacer, rightmost->location().y());
        else if (linkSeen) {
            const QPointF c = linkRect.center();
            to = QPointF(c.x() - size.width() / 2, c.y() + size.height() / 2);
            avoidOthers = false;
        } else if (downstream && !upstream)
            to = QPointF(l.left() - kSpacer - size.width(), leftmost->location().y());
        else if (downstream && upstream)
            to = (leftmost->location() + rightmost->location()) / 2;
        else if ((unsigned(rightmost->objectType()) & TLObjProps::Container)
                 && !static_cast<TLContainerNode*>(rightmost)->isCollapsed())
            avoidOthers = false;
        else
            to = location().isNull() ? node->location() : location();
    }
    // Without a link or a candidate, or beside an expanded container that gives no direction, no
    // position is chosen: the node stays where it is and placed_ stays false.
    if (!to)
        return;
    placed_ = true;
    // QRectF takes y as growing downwards, so bottom() is the larger y and gives back the location
    // at the end: y 100 and height 40 cover 60 to 100. Each step moves by height plus gap, here
    // 90, so the next try has y 10. The guard ends the search after 10000 steps, and the last
    // position is then taken even if something lies there.
    QRectF area(to->x(), to->y() - size.height(), size.width(), size.height());
    // Out of the way of the nodes already there: along the row, one gap at a time.
    for (int guard = 0; avoidOthers && guard < 10000 && insertOverlapsAny(doc, node, area); ++guard)
        area.translate(0, -(size.height() + kSpacer));
    node->setLocation(QPointF(area.left(), area.bottom()));
}

#include "moc_transformerinsertoperation.cpp"
