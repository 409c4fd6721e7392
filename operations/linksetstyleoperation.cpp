/*
 * Restyles a set of feature links and, when asked, the links connected to them. A do collects its
 * own links, lets walk() search outwards level by level through neighbours(), and then hands the
 * links found to restyle(), which stores the old look in saved_ before changing it. Undo and
 * savedStyles() read saved_, so they speak of the last do. The search compares current styles, so
 * it has to be finished before the first link is changed.
 */
#include "operations/linksetstyleoperation.h"

#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlsuperdoc.h"

#include <optional>

namespace {

ui::core::LinkStyle currentLinkStyle(const TLFeatLink* link)
{
    return link->linkStyle();
}

} // namespace

LinkSetStyleOperation::LinkSetStyleOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                             const ui::core::LinkStyle& style, StylePropagation propagation)
    : TLLocalDocOperation<TLDoc>(doc),
      ids_(ids),
      style_(style),
      propagation_(propagation)
{ }

LinkSetStyleOperation::~LinkSetStyleOperation()
{
    clear();
}

LinkSetStyleOperation::StylePropagation LinkSetStyleOperation::propagationFromText(const QString& text)
{
    // The list follows the values of StylePropagation, as the position found is cast straight to
    // the enum: "Upstream_Force" is at 3 and gives UpstreamForce. Reordering either one alone
    // would pick the wrong propagation.
    static const QStringList names{QStringLiteral("Upstream_Match"),   QStringLiteral("Downstream_Match"),
                                   QStringLiteral("AllConnected_Match"), QStringLiteral("Upstream_Force"),
                                   QStringLiteral("Downstream_Force"), QStringLiteral("AllConnected_Force")};
    const qsizetype index = names.indexOf(text);
    return index < 0 ? NoPropagation : StylePropagation(index);
}

// Up is 1 and Down is 2, so both together are 3 and walk() can test each bit on its own.
int LinkSetStyleOperation::directions() const
{
    switch (propagation_) {
    case UpstreamMatch:
    case UpstreamForce: return Up;
    case DownstreamMatch:
    case DownstreamForce: return Down;
    case AllConnectedMatch:
    case AllConnectedForce: return Up | Down;
    default: return 0;
    }
}

bool LinkSetStyleOperation::forces() const
{
    return propagation_ == UpstreamForce || propagation_ == DownstreamForce || propagation_ == AllConnectedForce;
}

// Upstream looks at the node the link leaves and the links at its input ports; downstream looks at
// the node the link enters and the links at its output ports. Matches are appended to out, so a
// caller that wants one result alone clears it between searches. The link itself is skipped, as it
// can start and end at the same node.
void LinkSetStyleOperation::neighbours(TLFeatLink* link, int direction, bool force, QList<TLFeatLink*>& out)
{
    // Walks reach every link of large workspaces: the ports and links are read in place, without the
    // lists the general accessors build.
    TLPort* endObject = direction == Up ? link->fromPortObject() : link->toPortObject();
    if (!endObject || endObject->objectType() != TLObjProps::FeaturePort)
        return;
    TLNetworkNode* node = static_cast<TLFeatPort*>(endObject)->networkNode();
    const TLDoc* doc = link->document();
    if (!node || !doc)
        return;
    // Empty when forced; the test below then stops at force and does not read it.
    const std::optional<ui::core::LinkStyle> style =
        force ? std::nullopt : std::optional<ui::core::LinkStyle>(currentLinkStyle(link));
    node->forEachPort(direction == Up ? TLObjProps::InputPort : TLObjProps::OutputPort, [&](TLFeatPort* port) {
        for (TLObjectID id : port->linkIds()) {
            TLObject* object = doc->objectWithID(id);
            if (!object || object->objectType() != TLObjProps::FeatureLink || object == link)
                continue;
            auto* next = static_cast<TLFeatLink*>(object);
            if (force || currentLinkStyle(next) == *style)
                out.append(next);
        }
    });
}

// visited must hold the ids of the start links on entry, or a cycle would bring them back as found
// links. A link is entered when first met, so one reachable both ways lands in just one of up and
// down, and the search ends because a further level needs links not seen before.
void LinkSetStyleOperation::walk(const QList<TLFeatLink*>& start, int directions, bool force,
                                 QSet<unsigned long long>& visited, QList<TLFeatLink*>& up, QList<TLFeatLink*>& down)
{
    // The first level searches every asked direction; each link found goes on in the direction it was
    // found in only.
    QList<std::pair<TLFeatLink*, int>> frontier;
    for (TLFeatLink* link : start)
        frontier.append({link, directions});
    QList<std::pair<TLFeatLink*, int>> next;
    QList<TLFeatLink*> found;
    while (!frontier.isEmpty()) {
        next.clear();
        for (const auto& [link, dirs] : std::as_const(frontier)) {
            for (int direction : {int(Up), int(Down)}) {
                if (!(dirs & direction))
                    continue;
                found.clear();
                neighbours(link, direction, force, found);
                for (TLFeatLink* n : std::as_const(found)) {
                    if (visited.contains(n->id()))
                        continue;
                    visited.insert(n->id());
                    (direction == Up ? up : down).append(n);
                    next.append({n, direction});
                }
            }
        }
        // What was found becomes the next level; the old level ends up in next, which is cleared
        // on the next round.
        frontier.swap(next);
    }
}

// Own links are not filtered out here: with links 1 and 2 in a row, both given and both directions
// forced, 2 shows up downstream and 1 upstream.
void LinkSetStyleOperation::computeLinksToChange(QSet<unsigned long long>& upstream,
                                                 QSet<unsigned long long>& downstream) const
{
    TLDoc* doc = getDoc();
    for (unsigned long long id : ids_) {
        auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(id));
        if (!link)
            continue;
        QList<TLFeatLink*> found;
        if (directions() & Up) {
            neighbours(link, Up, forces(), found);
            for (TLFeatLink* n : std::as_const(found))
                upstream.insert(n->id());
        }
        found.clear();
        if (directions() & Down) {
            neighbours(link, Down, forces(), found);
            for (TLFeatLink* n : std::as_const(found))
                downstream.insert(n->id());
        }
    }
}

// A link given twice is taken once; a second entry would be saved with the new style already on it
// and would replace the true one in savedStyles().
QList<TLFeatLink*> LinkSetStyleOperation::ownLinks(TLDoc* doc) const
{
    QList<TLFeatLink*> links;
    QSet<unsigned long long> seen;
    for (unsigned long long id : ids_) {
        TLObject* object = doc->objectWithID(id);
        if (object && object->objectType() == TLObjProps::FeatureLink && !seen.contains(id)) {
            seen.insert(id);
            links.append(static_cast<TLFeatLink*>(object));
        }
    }
    return links;
}

void LinkSetStyleOperation::numAffectedLinks(int& selected, int& upstream, int& downstream) const
{
    selected = int(ids_.size());
    QSet<unsigned long long> visited(ids_.cbegin(), ids_.cend());
    QList<TLFeatLink*> up;
    QList<TLFeatLink*> down;
    walk(ownLinks(getDoc()), directions(), forces(), visited, up, down);
    upstream = int(up.size());
    downstream = int(down.size());
}

void LinkSetStyleOperation::reachedLinks(int& selected, int& upstream, int& downstream) const
{
    selected = int(ids_.size());
    upstream = reachedUp_;
    downstream = reachedDown_;
}

void LinkSetStyleOperation::restyle(TLFeatLink* link)
{
    SavedLink before;
    before.id = link->id();
    before.styleName = link->linkStyleName();
    before.colour = link->colour();
    before.penWidth = link->penWidth();
    before.penStyle = link->penStyle();
    saved_.append(before);
    link->setPenStyle(style_.penStyle());
    link->setPenWidth(style_.penWidth());
    // The colour is picked for the display mode in force at this moment, so a redo after a change
    // of mode can give another colour than the first do.
    link->setColour(style_.modeColour(ui::core::SettingsManager::darkMode_).toQColor());
    link->setLinkStyleName(style_.name());
}

void LinkSetStyleOperation::doOperation(TLDoc* doc)
{
    clear();
    // Searched from the model as it is before anything changes; each link restyled once (the walk
    // reaches none of the step's own links again).
    const QList<TLFeatLink*> own = ownLinks(doc);
    QSet<unsigned long long> visited(ids_.cbegin(), ids_.cend());
    QList<TLFeatLink*> up;
    QList<TLFeatLink*> down;
    walk(own, directions(), forces(), visited, up, down);
    reachedUp_ = int(up.size());
    reachedDown_ = int(down.size());
    saved_.reserve(own.size() + up.size() + down.size());
    for (const QList<TLFeatLink*>* list : {&own, &std::as_const(up), &std::as_const(down)})
        for (TLFeatLink* link : *list)
            restyle(link);
    // No existing feature link among the ids means nothing was saved, and the step counts as no
    // change.
    if (saved_.isEmpty())
        setNoOp(true);
}

void LinkSetStyleOperation::undoOperation(TLDoc* doc)
{
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
        TLObject* object = doc->objectWithID(it->id);
        if (!object || object->objectType() != TLObjProps::FeatureLink)
            continue;
        auto* link = static_cast<TLFeatLink*>(object);
        link->setPenStyle(it->penStyle);
        link->setPenWidth(it->penWidth);
        link->setColour(it->colour);
        link->setLinkStyleName(it->styleName);
    }
}

void LinkSetStyleOperation::setNewStyle(const ui::core::LinkStyle& style, StylePropagation propagation)
{
    if (style == style_ && propagation == propagation_)
        return;
    const bool done = !saved_.isEmpty();
    style_ = style;
    propagation_ = propagation;
    if (!done)
        return;
    // Re-applied in place as one batch of changes, as the stack brackets its own steps.
    TLSuperDoc& workspace = superDoc();
    workspace.beginOperation(this, false);
    // Undo has to come first, because the walk matches on the styles the links have now and
    // restyle() would store the step's own style as the old one.
    undoOperation();
    doOperation();
    workspace.endOperation(this, false);
}

void LinkSetStyleOperation::clear()
{
    saved_.clear();
}

QMap<unsigned long long, ui::core::LinkStyle> LinkSetStyleOperation::savedStyles() const
{
    QMap<unsigned long long, ui::core::LinkStyle> result;
    for (const SavedLink& s : saved_) {
        ui::core::Colour<int> colour;
        // An invalid colour is left at the default colour here; its channels would read as black.
        if (s.colour.isValid())
            colour = ui::core::Colour<int>(s.colour.red(), s.colour.green(), s.colour.blue(), s.colour.alpha());
        result.insert(s.id, ui::core::LinkStyle(s.styleName, colour, s.penWidth, s.penStyle));
    }
    return result;
}

#include "moc_linksetstyleoperation.cpp"
