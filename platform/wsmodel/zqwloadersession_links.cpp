// The session's links, and the replacement of existing objects by pasted ones of the same persistent id.
#include "zqwloadersession.h"

#include "breakpoint.h"
#include "tlattport.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tlcommentnode.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlnetworknode.h"
#include "tlsuperdoc.h"

#include <algorithm>

// loadNode calls this before it makes the pasted node, so `pasted` is an id already allocated but
// not yet in the document. The old node is not removed here: the replacement is recorded in
// replaced_, and loadLink matches links by it later.
void ZQWLoaderSession::replaceExisting(const TLObjProps::PersistentID& pid, TLObjectID pasted)
{
    if (!replacing_)
        return;
    TLObject* existing = doc_->objectWithPersistentID(pid);
    // The persistent id may also belong to a component or a link. Neither is replaced here;
    // top-level links are handled by replaceExistingLink.
    if (!existing || existing->parentObject() || !dynamic_cast<TLNode*>(existing))
        return;
    // An annotation has no links to move: the old one simply goes.
    if (dynamic_cast<TLCommentNode*>(existing)) {
        // Looked up first so that an id stands in the list once.
        if (!loader_.toDelete_.contains(existing->id()))
            loader_.toDelete_.append(existing->id());
        return;
    }
    // Old id to new id, the direction sameOrReplacing looks it up in when the links are loaded.
    loader_.replaced_.insert(existing->id(), pasted);
    // The rename below may rename its feature types too: links are matched by the names before.
    if (auto* network = dynamic_cast<TLNetworkNode*>(existing))
        for (const TLFeatureType* ft : network->featureTypes())
            namesBeforeRename_.insert(ft->id(), ft->name());
    if (loader_.rename_)
        loader_.rename_(doc_, existing->id());
}

// A node without a replacement looks up as INVALID_ID, which equals no real node's id, so it
// matches nothing but itself. Null on either side gives false.
bool ZQWLoaderSession::sameOrReplacing(const TLNode* existing, const TLNode* pasted) const
{
    return existing && pasted
           && (existing == pasted || loader_.replaced_.value(existing->id(), TLObject::INVALID_ID) == pasted->id());
}

// The ends are compared by feature type name and node, not by port id, because a replacement node
// has ids of its own. The existing side uses the name saved before the rename; a feature type that
// was not saved uses its present name.
bool ZQWLoaderSession::sameLinkEnd(const TLFeatPort* existing, const TLFeatPort* pasted) const
{
    if (!existing || !pasted || !existing->featureType() || !pasted->featureType())
        return false;
    const QString name = namesBeforeRename_.value(existing->featureType()->id(), existing->featureType()->name());
    return name == pasted->featureType()->name()
           && sameOrReplacing(existing->featureType()->node(), pasted->featureType()->node());
}

// False covers two cases: the document has no such link, or it has one that is now listed for
// deletion. In both the caller goes on to make the pasted link.
bool ZQWLoaderSession::replaceExistingLink(const ZQWElement& e, bool feature, TLObjectID from, TLObjectID to)
{
    const QString text = e.attribute(QStringLiteral("pid"));
    if (text.isEmpty())
        return false;
    const TLObjProps::PersistentID pid = TLObjProps::PersistentID::fromString(text);
    // A text that gives a null id counts as no match, without a search of the document.
    auto* existing = dynamic_cast<TLLink*>(pid.isNull() ? nullptr : doc_->objectWithPersistentID(pid));
    if (!existing || existing->parentObject())
        return false;
    if (feature) {
        auto* link = dynamic_cast<TLFeatLink*>(existing);
        if (link && sameLinkEnd(link->fromPort(), dynamic_cast<TLFeatPort*>(doc_->objectWithID(from)))
            && sameLinkEnd(link->toPort(), dynamic_cast<TLFeatPort*>(doc_->objectWithID(to)))) {
            // The existing link keeps its id and is not touched here. A differing state is
            // reported with the old and the new value, an equal one is not reported.
            const bool enabled = boolAttr(e, QStringLiteral("enabled"), true);
            if (enabled != link->isEnabled())
                loader_.modifiedLinks_.append({link->id(), link->isEnabled(), enabled});
            return true;
        }
    }
    // Reached by attribute links and by feature links whose ends differ.
    if (!loader_.toDelete_.contains(existing->id()))
        loader_.toDelete_.append(existing->id());
    return false;
}

// Runs after the nodes are made, since both ends must be in the document. The id was allocated
// when the link was noted; it stays unused when the link is left behind or an existing one is
// kept.
void ZQWLoaderSession::loadLink(const ZQWElement& e, TLObjectID clipId)
{
    const TLObjectID id = topMap_.value(clipId);
    const bool feature = zqwloadKind(e.name) == ZqwObjectKind::Link;
    // The component number carries over: if clip object 7 became 42, "7.3" resolves to component 3
    // of 42, unless overrides_ names another.
    const TLObjectID from = resolve(refAttr(e, QStringLiteral("from")));
    const TLObjectID to = resolve(refAttr(e, QStringLiteral("to")));
    // resolve maps the top-level part without looking for the component, so contains must still
    // confirm that the port exists.
    if (from == TLObject::INVALID_ID || to == TLObject::INVALID_ID || !doc_->contains(from)
        || !doc_->contains(to)) {
        if (mode_.clip)
            return; // a link to an object the clip does not carry stays behind
        fail(e, QStringLiteral("the link joins ports the workspace does not have"));
    }
    // Has to follow the check above, because the ends are compared through the port objects.
    if (replacing_ && replaceExistingLink(e, feature, from, to))
        return;
    // The link gets its persistent id below: it makes no random one of its own first.
    const TLObject::PersistentIDsGiven pidGiven;
    std::unique_ptr<TLLink> link;
    if (feature) {
        auto* fp = dynamic_cast<TLFeatPort*>(doc_->objectWithID(from));
        auto* tp = dynamic_cast<TLFeatPort*>(doc_->objectWithID(to));
        // A loop-back port is accepted as a source although it need not be an output port.
        if (!fp || !tp || !(fp->isOutput() || fp->isLoopbackPort()) || !tp->isInput())
            fail(e, QStringLiteral("a feature link joins an output feature port to an input feature port"));
        auto l = std::make_unique<TLFeatLink>(from, to, id);
        if (e.hasAttribute(QStringLiteral("style")))
            l->setLinkStyleName(e.attribute(QStringLiteral("style")));
        if (e.hasAttribute(QStringLiteral("colour"))) {
            const QColor c = QColor::fromString(e.attribute(QStringLiteral("colour")));
            if (!c.isValid())
                fail(e, QStringLiteral("the colour of a link is not a colour"));
            l->setColour(c);
        }
        l->setPenWidth(int(intAttr(e, QStringLiteral("penwidth"), 0, 0, 1000)));
        l->setPenStyle(int(intAttr(e, QStringLiteral("penstyle"), 0, 0, 100)));
        l->setHidden(boolAttr(e, QStringLiteral("hidden"), false));
        bool seen = false;
        // Properties are passed over here and read by applyProperties below; another name fails.
        for (const ZQWElement& c : e.children) {
            if (zqwloadIs(c.name, QLatin1String("breakpoint"))) {
                if (seen)
                    fail(c, QStringLiteral("a link has one breakpoint"));
                seen = true;
                // The breakpoint is a component of the link: "7.1" in the body becomes component 1
                // of the link's new id.
                Breakpoint* bp = l->addBreakpoint(componentId(c, id));
                if (c.hasAttribute(QStringLiteral("name")))
                    bp->setName(c.attribute(QStringLiteral("name")));
                loadParameters(bp, c, QStringLiteral("parameter"));
                applyComponent(bp, c);
            } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                fail(c, QStringLiteral("unknown element <%1> in a link").arg(c.name));
            }
        }
        link = std::move(l);
    } else {
        auto* fp = dynamic_cast<TLAttPort*>(doc_->objectWithID(from));
        auto* tp = dynamic_cast<TLAttPort*>(doc_->objectWithID(to));
        if (!fp || !tp || !fp->isOutput() || !tp->isInput())
            fail(e, QStringLiteral("an attribute link joins an output attribute port to an input attribute port"));
        link = std::make_unique<TLAttributeLink>(from, to, id);
    }
    if (e.hasAttribute(QStringLiteral("name")))
        link->setName(e.attribute(QStringLiteral("name")));
    if (e.hasAttribute(QStringLiteral("points"))) {
        QList<QPointF> points;
        if (!ZQWText::toPoints(e.attribute(QStringLiteral("points")), points))
            fail(e, QStringLiteral("the points of a link cannot be read"));
        // Bends shift by the same delta as the pasted nodes, so the link keeps its shape between
        // them.
        for (QPointF& p : points)
            p += mode_.delta;
        link->setPoints(points);
    }
    link->setPersistentID(pidFor(e, id, true));
    applyGeometry(link.get(), e, false);
    applyProperties(link.get(), e);
    // Ownership goes to the document and `link` is null from here on; the lines below work with
    // ids.
    insert(std::move(link), e, clipId, true);
    // Both places are noted with document ids and applied by loadNotedObjects once every link
    // exists, as later links could still shift them.
    if (e.hasAttribute(QStringLiteral("fromindex")))
        linkPlaces_.append({from, id, int(intAttr(e, QStringLiteral("fromindex"), 0, 0, 1000000))});
    if (e.hasAttribute(QStringLiteral("toindex")))
        linkPlaces_.append({to, id, int(intAttr(e, QStringLiteral("toindex"), 0, 0, 1000000))});
}
