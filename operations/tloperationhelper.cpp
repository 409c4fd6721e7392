/*
 * Keeps copies of links, with their breakpoints and the annotations anchored to them, and puts
 * back those that went missing while a step changed the document. saveObjectInfo takes the copies
 * and has to run before the change; links for addAttrLink must be given before that.
 * noteObjectsInPlace and updatedObjectInfo can then narrow what loadObjects restores, the first to
 * links present at its call, the second to links missing at its call. loadObjects keeps the
 * copies, so the helper can restore again later.
 */
#include "operations/tloperationhelper.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlport.h"

#include <QSet>

#include <memory>

TLOperationHelper::TLOperationHelper(TLDoc* doc) : doc_(doc) { }

TLOperationHelper::~TLOperationHelper() = default;

// Only the pointer is kept, so the link has to live until saveObjectInfo, which reads it and
// empties the list. Null and repeated links are ignored.
void TLOperationHelper::addAttrLink(const TLAttributeLink* link)
{
    if (link && !givenAttrLinks_.contains(link))
        givenAttrLinks_.append(link);
}

// The record holds the link's values and identifiers, no pointer to it, so it can outlive the
// link. The place among a port's links is taken only where the port object exists.
TLOperationHelper::SavedLink TLOperationHelper::save(const TLLink* link,
                                                     const QHash<TLObjectID, QList<TLObjectID>>& holders)
{
    SavedLink saved;
    saved.id = link->id();
    saved.from = link->fromPortId();
    saved.to = link->toPortId();
    if (const TLPort* from = link->fromPortObject())
        saved.fromIndex = from->linkIndex(saved.id);
    if (const TLPort* to = link->toPortObject())
        saved.toIndex = to->linkIndex(saved.id);
    saved.name = link->name();
    saved.description = link->description();
    saved.pid = link->persistentID();
    saved.points = link->points();
    saved.enabled = link->isEnabled();
    saved.visible = link->isVisible();
    saved.location = link->storedLocation();
    saved.size = link->storedSize();
    saved.z = link->zValue();
    saved.sizePolicy = link->sizePolicy();
    saved.properties = link->storedProperties();
    saved.containers = holders.value(saved.id);
    if (const auto* feature = dynamic_cast<const TLFeatLink*>(link)) {
        saved.styleName = feature->linkStyleName();
        saved.colour = feature->colour();
        saved.penWidth = feature->penWidth();
        saved.penStyle = feature->penStyle();
        saved.hidden = feature->isHidden();
        if (const Breakpoint* bp = feature->breakpoint()) {
            SavedLink::SavedBreakpoint point;
            point.id = bp->id();
            point.name = bp->name();
            point.pid = bp->persistentID();
            point.enabled = bp->isEnabled();
            bp->forEachStoredValue(
                [&point](const QString& name, const QString& value) { point.values.append({name, value}); });
            point.location = bp->storedLocation();
            point.properties = bp->storedProperties();
            saved.breakpoint = point;
        }
    } else {
        saved.feature = false;
    }
    return saved;
}

// Starts afresh: earlier records and both filters go. attributeLinks alone records just the links
// given through addAttrLink; together with featureLinks it records the document's attribute links
// too.
void TLOperationHelper::saveObjectInfo(bool featureLinks, bool attributeLinks, bool annotationAttachments)
{
    links_.clear();
    anchors_.clear();
    inPlace_.reset();
    missing_.reset();
    if (!doc_) {
        givenAttrLinks_.clear();
        return;
    }
    // Which containers hold each object, read once from the containers' own contents.
    QHash<TLObjectID, QList<TLObjectID>> holders;
    // If container 7 holds objects 20 and 21 and container 9 holds 20, holders lists 7 and 9 for
    // object 20, and 7 for object 21.
    for (const TLContainerNode* container : doc_->containerNodes())
        for (TLObjectID id : container->storedContents())
            holders[id].append(container->id());

    QSet<TLObjectID> recorded;
    // A link of another document is passed over, and the set keeps a given link from being
    // recorded again when the document's own list follows.
    auto record = [&](const TLLink* link) {
        if (link && link->document() == doc_ && !recorded.contains(link->id())) {
            recorded.insert(link->id());
            links_.append(save(link, holders));
        }
    };
    if (featureLinks)
        for (const TLFeatLink* link : doc_->featureLinks())
            record(link);
    if (attributeLinks) {
        for (const TLAttributeLink* link : std::as_const(givenAttrLinks_))
            record(link);
        if (featureLinks)
            for (const TLAttributeLink* link : doc_->attributeLinks())
                record(link);
    }
    givenAttrLinks_.clear();
    // Runs after the links, because only annotations anchored to a recorded link are kept.
    if (annotationAttachments)
        for (TLCommentNode* comment : doc_->getComments())
            if (auto* annotation = dynamic_cast<TLAnnotationNode*>(comment);
                annotation && recorded.contains(annotation->anchorID()))
                anchors_.insert(annotation->id(), annotation->anchorID());
}

bool TLOperationHelper::isMissing(TLObjectID id) const
{
    return !doc_->contains(id);
}

// An empty set is not the same as no set: if none of the recorded links is present now,
// loadObjects will restore nothing, whereas without this call it applies no such limit.
void TLOperationHelper::noteObjectsInPlace()
{
    QSet<TLObjectID> present;
    if (doc_)
        for (const SavedLink& saved : std::as_const(links_))
            if (!isMissing(saved.id))
                present.insert(saved.id);
    inPlace_ = present;
}

// A snapshot too: a link that goes missing after this call is not restored by the next
// loadObjects.
void TLOperationHelper::updatedObjectInfo()
{
    QSet<TLObjectID> missing;
    if (doc_)
        for (const SavedLink& saved : std::as_const(links_))
            if (isMissing(saved.id))
                missing.insert(saved.id);
    missing_ = missing;
}

// False, with nothing inserted, when an end port is gone or is not of the type the link needs.
// Otherwise a new link is made under the old identifier, so a look-up by that identifier finds it
// again.
bool TLOperationHelper::restore(const SavedLink& saved)
{
    if (!doc_->contains(saved.from) || !doc_->contains(saved.to))
        return false;
    std::unique_ptr<TLLink> link;
    {
        // The link takes its own persistent id back below: it makes no new one first.
        const TLObject::PersistentIDsGiven pidGiven;
        if (saved.feature) {
            auto* from = dynamic_cast<TLFeatPort*>(doc_->objectWithID(saved.from));
            auto* to = dynamic_cast<TLFeatPort*>(doc_->objectWithID(saved.to));
            if (!from || !to)
                return false;
            auto feature = std::make_unique<TLFeatLink>(saved.from, saved.to, saved.id);
            feature->setLinkStyleName(saved.styleName);
            feature->setColour(saved.colour);
            feature->setPenWidth(saved.penWidth);
            feature->setPenStyle(saved.penStyle);
            feature->setHidden(saved.hidden);
            link = std::move(feature);
        } else {
            if (!dynamic_cast<TLAttPort*>(doc_->objectWithID(saved.from))
                || !dynamic_cast<TLAttPort*>(doc_->objectWithID(saved.to)))
                return false;
            link = std::make_unique<TLAttributeLink>(saved.from, saved.to, saved.id);
        }
        link->setName(saved.name);
        link->setDescription(saved.description);
        link->setPersistentID(saved.pid);
        link->setPoints(saved.points);
        link->setEnabled(saved.enabled);
        link->setVisible(saved.visible);
        link->setLocation(saved.location);
        link->setSize(saved.size);
        link->setZValue(saved.z);
        link->setSizePolicy(saved.sizePolicy);
        for (auto it = saved.properties.cbegin(); it != saved.properties.cend(); ++it)
            link->setStoredProperty(it.key(), it.value());
        // The breakpoint after the link's own state: whether it may be enabled follows the link.
        if (saved.breakpoint)
            if (auto* feature = dynamic_cast<TLFeatLink*>(link.get())) {
                Breakpoint* bp = feature->addBreakpoint(saved.breakpoint->id);
                bp->setName(saved.breakpoint->name);
                bp->setPersistentID(saved.breakpoint->pid);
                for (const auto& [name, value] : saved.breakpoint->values)
                    bp->setParameterValue(name, value, false);
                bp->setEnabled(saved.breakpoint->enabled);
                bp->setLocation(saved.breakpoint->location);
                for (auto it = saved.breakpoint->properties.cbegin(); it != saved.breakpoint->properties.cend(); ++it)
                    bp->setStoredProperty(it.key(), it.value());
            }
    }
    // The document takes the link over here and the local pointer is null afterwards, so ports and
    // containers are set by the saved identifier.
    doc_->insertObject(std::move(link));
    // Back at its places among the ports' links.
    if (auto* from = dynamic_cast<TLPort*>(doc_->objectWithID(saved.from)); from && saved.fromIndex >= 0)
        from->setLinkIndex(saved.id, saved.fromIndex);
    if (auto* to = dynamic_cast<TLPort*>(doc_->objectWithID(saved.to)); to && saved.toIndex >= 0)
        to->setLinkIndex(saved.id, saved.toIndex);
    for (TLObjectID id : saved.containers)
        if (auto* container = dynamic_cast<TLContainerNode*>(doc_->objectWithID(id)))
            container->addToContents({saved.id});
    return true;
}

int TLOperationHelper::loadObjects()
{
    if (!doc_)
        return 0;
    // The last test looks at the document as it is now, so a link already back is not inserted
    // twice. Say links 1, 2 and 3 are recorded, 1 is absent at noteObjectsInPlace, and 2 and 3 at
    // updatedObjectInfo; if 3 has come back since, only 2 is wanted.
    auto wanted = [&](const SavedLink& saved) {
        return (!inPlace_ || inPlace_->contains(saved.id)) && (!missing_ || missing_->contains(saved.id))
            && isMissing(saved.id);
    };
    int restored = 0;
    // Feature links first: attribute links and annotations may need them.
    for (bool feature : {true, false})
        for (const SavedLink& saved : std::as_const(links_))
            if (saved.feature == feature && wanted(saved) && restore(saved))
                ++restored;
    // Comes after the links, since an annotation is anchored again only to a link the document
    // contains. One that still has its anchor is neither touched nor counted.
    for (auto it = anchors_.cbegin(); it != anchors_.cend(); ++it) {
        auto* annotation = dynamic_cast<TLAnnotationNode*>(doc_->objectWithID(it.key()));
        if (inPlace_ && !inPlace_->contains(it.value()))
            continue;
        if (annotation && annotation->anchorID() != it.value() && doc_->contains(it.value())) {
            annotation->setAnchorID(it.value());
            ++restored;
        }
    }
    // The missing set serves one load only. The links and the in-place set stay, so a later load
    // without a new updatedObjectInfo goes by what is missing then.
    missing_.reset();
    return restored;
}

// Lists every record, whatever the filters say, feature links first as in loadObjects.
QList<TLObjectID> TLOperationHelper::recordedIds() const
{
    QList<TLObjectID> ids;
    for (bool feature : {true, false})
        for (const SavedLink& saved : links_)
            if (saved.feature == feature)
                ids.append(saved.id);
    return ids;
}
