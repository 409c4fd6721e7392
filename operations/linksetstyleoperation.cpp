#include "operations/linksetstyleoperation.h"

#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"

#include <algorithm>

namespace {

ui::core::LinkStyle currentLinkStyle(const TLFeatLink* link)
{
    return link->linkStyle();
}

} // namespace

LinkSetStyleOperation::LinkSetStyleOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                             const ui::core::LinkStyle& style, StylePropagation propagation)
    : TLDocOperation<TLDoc>(doc),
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
    static const QStringList names{QStringLiteral("Upstream_Match"),   QStringLiteral("Downstream_Match"),
                                   QStringLiteral("AllConnected_Match"), QStringLiteral("Upstream_Force"),
                                   QStringLiteral("Downstream_Force"), QStringLiteral("AllConnected_Force")};
    const qsizetype index = names.indexOf(text);
    return index < 0 ? NoPropagation : StylePropagation(index);
}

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

void LinkSetStyleOperation::neighbours(TLFeatLink* link, int direction, bool force, QList<TLFeatLink*>& out)
{
    TLFeatPort* end = direction == Up ? link->fromPort() : link->toPort();
    TLNetworkNode* node = end ? end->networkNode() : nullptr;
    if (!node)
        return;
    const ui::core::LinkStyle style = currentLinkStyle(link);
    for (TLFeatPort* port : direction == Up ? node->inputs() : node->outputs())
        for (TLFeatLink* next : port->connectedFeatureLinks(false))
            if (next != link && (force || currentLinkStyle(next) == style))
                out.append(next);
}

void LinkSetStyleOperation::walk(TLDoc* doc, QList<unsigned long long> start, int directions, bool force,
                                 QSet<unsigned long long>& visited, QList<unsigned long long>& up,
                                 QList<unsigned long long>& down)
{
    // The first level searches every asked direction; each link found goes on in the direction it was
    // found in only.
    QList<std::pair<unsigned long long, int>> frontier;
    for (unsigned long long id : start)
        frontier.append({id, directions});
    while (!frontier.isEmpty()) {
        QList<std::pair<unsigned long long, int>> next;
        for (const auto& [id, dirs] : std::as_const(frontier)) {
            auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(id));
            if (!link)
                continue;
            for (int direction : {int(Up), int(Down)}) {
                if (!(dirs & direction))
                    continue;
                QList<TLFeatLink*> found;
                neighbours(link, direction, force, found);
                for (TLFeatLink* n : std::as_const(found)) {
                    if (visited.contains(n->id()))
                        continue;
                    visited.insert(n->id());
                    (direction == Up ? up : down).append(n->id());
                    next.append({n->id(), direction});
                }
            }
        }
        frontier = next;
    }
}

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

void LinkSetStyleOperation::numAffectedLinks(int& selected, int& upstream, int& downstream) const
{
    selected = int(ids_.size());
    QSet<unsigned long long> visited(ids_.cbegin(), ids_.cend());
    QList<unsigned long long> up;
    QList<unsigned long long> down;
    walk(getDoc(), ids_, directions(), forces(), visited, up, down);
    upstream = int(up.size());
    downstream = int(down.size());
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
    link->setColour(style_.modeColour(ui::core::SettingsManager::darkMode_).toQColor());
    link->setLinkStyleName(style_.name());
}

void LinkSetStyleOperation::doOperation(TLDoc* doc)
{
    clear();
    // Searched from the model as it is before anything changes; each link restyled once.
    QSet<unsigned long long> visited(ids_.cbegin(), ids_.cend());
    QList<unsigned long long> up;
    QList<unsigned long long> down;
    walk(doc, ids_, directions(), forces(), visited, up, down);
    QSet<unsigned long long> restyled;
    restyled.reserve(ids_.size() + up.size() + down.size());
    for (const QList<unsigned long long>* list : {&ids_, &up, &down})
        for (unsigned long long id : *list)
            if (auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(id)))
                if (!restyled.contains(id)) {
                    restyled.insert(id);
                    restyle(link);
                }
    if (saved_.isEmpty())
        setNoOp(true);
}

void LinkSetStyleOperation::undoOperation(TLDoc* doc)
{
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
        auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(it->id));
        if (!link)
            continue;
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
        if (s.colour.isValid())
            colour = ui::core::Colour<int>(s.colour.red(), s.colour.green(), s.colour.blue(), s.colour.alpha());
        result.insert(s.id, ui::core::LinkStyle(s.styleName, colour, s.penWidth, s.penStyle));
    }
    return result;
}

#include "moc_linksetstyleoperation.cpp"
