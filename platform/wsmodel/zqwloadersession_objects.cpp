// The session's objects: noted in the order of the body, made once what they name exists, their
// components (ports, feature types, attributes), and nodes with the transformer versions they need.
#include "zqwloadersession.h"

#include "datasetmgr.h"
#include "recordnodemgr.h"
#include "tlannotationnode.h"
#include "tlattport.h"
#include "tlattribute.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tlcontainerport.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlnetworknode.h"
#include "tlrecordnode.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tltransformernode.h"
#include "transformernodemgr.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "log/qzyvlogmanager.h"
#include "toolkit/parsabletext.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>

namespace {

// Counts marked places below a place in logarithmic time (a Fenwick tree), so that placing n
// components among those made so far costs n log n rather than n squared.
class ZqwLoadPlaceCounter
{
public:
    // The tree counts from 1, so slot 0 stays unused and `size` places need one more slot.
    explicit ZqwLoadPlaceCounter(qsizetype size) : tree_(size + 1, 0) { }
    // Each step adds the lowest set bit of i, worked out in unsigned arithmetic. With size 5,
    // marking place 2 starts at i = 3 and raises slots 3 and 4; the next step, 8, is past the end.
    void mark(qsizetype place)
    {
        for (std::size_t i = std::size_t(place) + 1; i < std::size_t(tree_.size()); i += i & (~i + 1))
            ++tree_[qsizetype(i)];
    }
    // The number of marked places before `place`.
    int below(qsizetype place) const
    {
        // Here each step drops the lowest set bit. After place 2 is marked, below(4) reads slot 4
        // and gives 1, while below(2) reads slot 2 and gives 0.
        int n = 0;
        for (std::size_t i = std::size_t(place); i > 0; i -= i & (~i + 1))
            n += tree_[qsizetype(i)];
        return n;
    }

private:
    // A node's few feature types and attributes need no memory of their own.
    QVarLengthArray<int, 16> tree_;
};

} // namespace

// Used when the whole element is at hand. Every object gets its id before one is made, so
// references may point forward in the body. The shift of a clip placed at a position is also
// settled in between, since it needs the extent of all the nodes.
void ZQWLoaderSession::loadObjects(const ZQWElement& e, ZQWElement* spent)
{
    // Ids first, in the order of the body, so that the document lists objects in that order.
    beginObjects();
    qsizetype count = 0;
    // This number sizes the containers; noteObject decides for itself what an object is.
    for (const ZQWElement& c : e.children)
        count += zqwloadKind(c.name) != ZqwObjectKind::None ? 1 : 0;
    noted_.reserve(count);
    topMap_.reserve(topMap_.size() + count);
    for (const ZQWElement& c : e.children) {
        if (!noteObject(c))
            continue;
        // `spent` is the same element as `e`, so the index of the child in one finds the
        // changeable child in the other. Without it the elements are read and left whole.
        noted_.back().release = spent ? &spent->children[std::size_t(&c - e.children.data())] : nullptr;
        // The document's indexes take every object with its components: the elements below an
        // object's are about that many (parameters among them).
        notedElements_ += c.elementCount();
    }
    // Objects that give no place (written by hand) stand at the corner of the clip.
    if (placeAtPosition_)
        mode_.delta = anyPlace_ ? position_ - QPointF(minX_, maxY_) : position_;
    // Links are counted apart because nodes and links are reported in separate maps.
    const qsizetype linkCount =
        std::count_if(noted_.cbegin(), noted_.cend(), [](const NotedObject& o) { return o.link; });
    reserveObjects(qsizetype(noted_.size()), notedElements_, linkCount);
    loadNotedObjects();
}

// Called before the first noteObject of a document: minX_ and maxY_ mean nothing until anyPlace_
// is set.
void ZQWLoaderSession::beginObjects()
{
    noted_.clear();
    notedElements_ = 0;
    anyPlace_ = false;
    minX_ = maxY_ = 0;
}

// Allocates the id and notes the object but makes nothing. The noted entry points at `c`, so the
// element must stay where it is until the object is made.
bool ZQWLoaderSession::noteObject(const ZQWElement& c)
{
    const ZqwObjectKind kind = zqwloadKind(c.name);
    if (kind == ZqwObjectKind::None) {
        checkDocumentElement(c);
        return false;
    }
    const TLObjectID clipId = refAttr(c, QStringLiteral("id"));
    // "7" passes, "7.2" does not: components are numbered below their object.
    if (!TLObject::isTopLevelID(clipId))
        fail(c, QStringLiteral("the id of <%1> must name a top-level object").arg(c.name));
    // A second entry would overwrite the first in topMap_, and references to the first object
    // would reach the wrong one.
    if (topMap_.contains(clipId))
        fail(c, QStringLiteral("the id %1 appears twice").arg(c.attribute(QStringLiteral("id"))));
    // Filled before anything is made, because resolve, loadNode and loadLink all look the new id
    // up here.
    topMap_.insert(clipId, allocate(c, clipId, zqwloadIsLink(kind)));
    noted_.push_back(NotedObject{&c, nullptr, clipId, zqwloadIsLink(kind)});
    // Links have no place of their own and do not count towards the corner. When one coordinate is
    // missing it counts as 0.
    if (!zqwloadIsLink(kind) && (c.hasAttribute(QStringLiteral("x")) || c.hasAttribute(QStringLiteral("y")))) {
        const double x = doubleAttr(c, QStringLiteral("x"), 0), y = doubleAttr(c, QStringLiteral("y"), 0);
        // The corner is the smallest x and the largest y. Nodes at (10, 200) and (40, 50) give
        // (10, 200); a clip placed at (100, 50) then moves by (90, -150).
        minX_ = anyPlace_ ? std::min(minX_, x) : x;
        maxY_ = anyPlace_ ? std::max(maxY_, y) : y;
        anyPlace_ = true;
    }
    return true;
}

// Just the name is checked. The contents of these elements are read by the document's own loading
// functions.
void ZQWLoaderSession::checkDocumentElement(const ZQWElement& c) const
{
    // Built on the first call and shared by later ones. A new kind of document element has to be
    // added here too, or bodies that hold it fail.
    static const QSet<QString> known = {QStringLiteral("setting"), QStringLiteral("parameter"),
                                        QStringLiteral("global"), QStringLiteral("dataset"),
                                        QStringLiteral("headerline"), QStringLiteral("dvmetadata"),
                                        QStringLiteral("serverparameters"), QStringLiteral("lookuptable")};
    if (!known.contains(c.name))
        fail(c, QStringLiteral("unknown element <%1>").arg(c.name));
}

// `topLevel` includes the links, so 10 objects with 4 links leave room for 6 nodes. The reports
// are sized on top of what they hold, as earlier documents may have filled them.
void ZQWLoaderSession::reserveObjects(qsizetype topLevel, qsizetype all, qsizetype linkCount)
{
    doc_->reserveObjects(topLevel, all);
    if (!reportIds_)
        return;
    clipNodes_.reserve(clipNodes_.size() + topLevel - linkCount);
    clipLinks_.reserve(clipLinks_.size() + linkCount);
    loader_.loaded_.reserve(loader_.loaded_.size() + topLevel);
}

// Annotations and containers name other objects. Made too early, an annotation would lose its
// anchor and a container the members not noted yet, since loadNode passes over references that do
// not resolve.
bool ZQWLoaderSession::canMakeNow(const ZQWElement& c) const
{
    // A malformed reference also counts as unknown: the object waits, and loadNode reports the
    // error when it is made.
    const auto known = [this](QStringView ref) {
        TLObjectID clipId = 0;
        return parseRef(ref, clipId) && resolve(clipId) != TLObject::INVALID_ID;
    };
    switch (zqwloadKind(c.name)) {
    case ZqwObjectKind::Annotation: {
        // Null when the attribute is absent; an annotation without an anchor depends on nothing.
        const QString* anchor = c.value(u"anchor");
        return !anchor || known(*anchor);
    }
    case ZqwObjectKind::Loop:
    case ZqwObjectKind::Bookmark: {
        const QString* contents = c.value(u"contents");
        if (!contents)
            return true;
        // One unknown member is enough to wait. An empty list has none, and the container can be
        // made at once.
        for (const QStringView ref : QStringView(*contents).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!known(ref))
                return false;
        return true;
    }
    default: return true;
    }
}

// Needs a noteObject that returned true just before, for a node rather than a link: loadNode is
// called without a look at the kind.
void ZQWLoaderSession::makeLastNoted()
{
    NotedObject& o = noted_.back();
    loadNode(*o.element, o.clipId);
    // Marks it as made, so that loadNotedObjects does not make it again.
    o.element = nullptr;
}

// Besides making the objects, this settles the order of links at the ports. That has to wait until
// the last link is in, since each link added may change the places.
void ZQWLoaderSession::loadNotedObjects()
{
    const auto make = [this](bool links) {
        for (NotedObject& o : noted_) {
            // Skips the other kind and whatever makeLastNoted has made already.
            if (o.link != links || !o.element)
                continue;
            if (links)
                loadLink(*o.element, o.clipId);
            else
                loadNode(*o.element, o.clipId);
            // Cleared before the element's contents are released, so that no entry points at an
            // emptied element.
            o.element = nullptr;
            if (o.release)
                o.release->releaseContents();
        }
    };
    // Nodes go first because loadLink looks for the ports at both ends in the document.
    make(false);
    make(true);
    // Links given back to ports the clip does not hold go back to their places there.
    if (mode_.clip && mode_.keepIds) {
        // Lowest index first: a link put at place 1 after another was put at 3 would push that one
        // on to 4.
        std::sort(linkPlaces_.begin(), linkPlaces_.end(),
                  [](const LinkPlace& a, const LinkPlace& b) { return a.index < b.index; });
        for (const LinkPlace& place : std::as_const(linkPlaces_))
            if (auto* port = dynamic_cast<TLPort*>(doc_->objectWithID(place.port)))
                port->setLinkIndex(place.link, place.index);
    }
    // Ports keep the order of their links.
    for (auto it = portOrders_.cbegin(); it != portOrders_.cend(); ++it) {
        // The order was noted under the port's document id; a port that is not there has nothing
        // to order.
        auto* port = dynamic_cast<TLPort*>(doc_->objectWithID(it.key()));
        if (!port)
            continue;
        int index = 0;
        // The index moves on only for links the port really has. With the order "9 12 15" and link
        // 12 left behind, 9 goes to place 0 and 15 to place 1, without a gap.
        for (TLObjectID clipLink : it.value().second) {
            const TLObjectID link = resolve(clipLink);
            if (port->linkIds().contains(link))
                port->setLinkIndex(link, index++);
        }
    }
}

// Chooses the document id for a noted object: the former id exactly, the file's id if it is free,
// an id the caller supplied, or a new one. Just the first way fails when the id is taken; the
// others fall back to a new id.
TLObjectID ZQWLoaderSession::allocate(const ZQWElement& c, TLObjectID clipId, bool link)
{
    // Here the object must come back under the very same id, so there is no substitute for one
    // that is in use or was not issued.
    if (mode_.clip && mode_.keepIds) {
        if (!TLObject::isIssuedTopLevelID(clipId) || superDocHas_(clipId))
            fail(c,
                 QStringLiteral("the object %1 cannot get its former id back")
                     .arg(c.attribute(QStringLiteral("id"))));
        return clipId;
    }
    if (!mode_.clip && (loader_.flags_ & ZQWLoader::KeepFileIds)) {
        // Reserved before an id is handed out.
        TLObject::reserveTopLevelID(clipId);
        // A workspace file numbers each document from 1: an id given already in this load, to an object
        // of the file or a new one, goes to the later object as a new id.
        TLObjectID id = clipId;
        // fileIds_ is asked as well as the documents, because ids given to noted objects belong to
        // nothing inserted yet. If two documents both number an object 1, the first keeps 1 and
        // the second gets a new id.
        while (loader_.fileIds_.contains(id) || superDocHas_(id))
            id = TLObject::newTopLevelID();
        loader_.fileIds_.insert(id);
        return id;
    }
    // The caller's maps are a wish: an entry that is missing, not issued or already in use is
    // passed over without an error.
    const ZQWLoader::IdMap* given = link ? mode_.givenLinks : mode_.givenNodes;
    if (given) {
        const TLObjectID id = given->value(clipId, TLObject::INVALID_ID);
        if (id != TLObject::INVALID_ID && TLObject::isIssuedTopLevelID(id) && !superDocHas_(id))
            return id;
    }
    return TLObject::newTopLevelID();
}

// Ids are unique across all documents of the super document, so looking in doc_ alone is not
// enough. Objects noted but not inserted are not seen here.
bool ZQWLoaderSession::superDocHas_(TLObjectID id) const
{
    for (TLDoc* d : doc_->parent()->documents())
        if (d->contains(id))
            return true;
    return false;
}

// Takes ownership. A refusal by the document is turned into a loader exception that carries the
// line and column of the element.
void ZQWLoaderSession::insert(std::unique_ptr<TLObject> object, const ZQWElement& e, TLObjectID clipId, bool link)
{
    // Read now, because `object` is null after the move below.
    const TLObjectID id = object->id();
    try {
        doc_->insertObject(std::move(object));
    } catch (const TLModelError& error) {
        fail(e, error.message());
    }
    if (!reportIds_)
        return;
    // The list follows the order of making, so within one document the nodes stand before the
    // links unless the caller makes them otherwise.
    loader_.loaded_.append(id);
    (link ? clipLinks_ : clipNodes_).insert(clipId, id);
}

// If the body calls a port "7.4" and the constructor numbered it 2, the plain mapping would lead
// to component 4. The override sends "7.4" to component 2, and resolve looks at overrides before
// the map. Refs that map correctly need no entry.
void ZQWLoaderSession::overrideRef(const ZQWElement& e, TLObjectID realId)
{
    const TLObjectID clipId = refAttr(e, QStringLiteral("id"));
    if (resolve(clipId) != realId)
        overrides_.insert(clipId, realId);
}

// Shared by feature types, attributes, ports and breakpoints. The persistent id is set only when
// the element has one, and the geometry is applied without the clip's move.
void ZQWLoaderSession::applyComponent(TLObject* o, const ZQWElement& e)
{
    if (e.hasAttribute(QStringLiteral("pid")))
        o->setPersistentID(pidFor(e, o->id(), false));
    applyGeometry(o, e, false);
    applyProperties(o, e);
}

// The links do not exist yet when a port is made, so their refs are kept as clip ids and resolved
// at the end of loadNotedObjects. A port without the attribute gets no entry, and its links stay
// in the order they were added.
void ZQWLoaderSession::notePortOrder(const TLObject* port, const ZQWElement& e)
{
    if (!e.hasAttribute(QStringLiteral("links")))
        return;
    QList<TLObjectID> links;
    for (const QString& r : e.attribute(QStringLiteral("links")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        TLObjectID id = 0;
        if (!parseRef(r, id))
            fail(e, QStringLiteral("the link order of a port holds \"%1\", not a reference").arg(r));
        links.append(id);
    }
    portOrders_.insert(port->id(), {e.line, links});
}

void ZQWLoaderSession::loadFeatPort(TLFeatPort* p, const ZQWElement& e)
{
    if (e.hasAttribute(QStringLiteral("name")))
        p->setName(e.attribute(QStringLiteral("name")));
    // A missing attribute leaves the flag as it was set when the port was made, so a loop-back
    // port stays one.
    p->setLoopbackPort(boolAttr(e, QStringLiteral("loopback"), p->isLoopbackPort()));
    // This one falls back to false, which is why loadComponents sets the flag again for a
    // collapsed container's ports.
    p->setContainerPort(boolAttr(e, QStringLiteral("container"), false));
    applyComponent(p, e);
    notePortOrder(p, e);
}

// Only the name is required; the other texts are taken as the element gives them.
zqw::AttributeDef ZQWLoaderSession::readAttributeDef(const ZQWElement& a) const
{
    zqw::AttributeDef def;
    def.name = required(a, QStringLiteral("name"));
    def.type = a.attribute(QStringLiteral("type"));
    def.formatName = a.attribute(QStringLiteral("fname"));
    def.formatType = a.attribute(QStringLiteral("ftype"));
    return def;
}

// Works in passes: gather the elements, make the feature types, give them ports and names, then
// add attributes, then the node's own ports. Within a pass, things are made by rising id but stand
// in the order of the body, so each needs its place among those made so far. The node is not in
// the document yet, so a failure drops it whole.
void ZQWLoaderSession::loadComponents(TLNetworkNode* node, const ZQWElement& e, TLFeatureType* automatic)
{
    const TLObjectID top = node->id();
    struct Item
    {
        const ZQWElement* element;
        TLObjectID id;
        TLFeatureType* made;
    };
    QVarLengthArray<Item, 8> fts, ports;
    QVarLengthArray<TLObjectID, 32> used;
    // Each number is remembered as it is claimed, for the check for duplicates at the end.
    auto claim = [&](const ZQWElement& c) {
        const TLObjectID id = componentId(c, top);
        used.append(id);
        return id;
    };
    for (const ZQWElement& c : e.children) {
        if (zqwloadIs(c.name, QLatin1String("featuretype")))
            fts.append({&c, claim(c), nullptr});
        else if (zqwloadIs(c.name, QLatin1String("port")))
            ports.append({&c, claim(c), nullptr});
    }
    // Feature types: the one a constructor made first, then the others by id at their places.
    qsizetype start = 0;
    // The first feature type element describes the one that exists already. It is not made again;
    // its ref is pointed at the existing id instead.
    if (automatic) {
        if (fts.isEmpty())
            fail(e, QStringLiteral("<%1> needs its feature type").arg(e.name));
        fts[0].made = automatic;
        overrideRef(*fts[0].element, automatic->id());
        start = 1;
    }
    // Positions in `fts` are sorted rather than the items, because the position is the place in
    // the body and is needed below.
    QVarLengthArray<qsizetype, 8> order;
    for (qsizetype i = start; i < fts.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return fts[a].id < fts[b].id; });
    // Made so far, by side: which of these places, and how many the node has in all.
    ZqwLoadPlaceCounter madeIn(fts.size()), madeOut(fts.size());
    // Index 0 counts the input side, index 1 the output side. Feature types the node has from its
    // constructor are included.
    int madeCount[2] = {0, 0};
    for (const TLFeatureType* ft : node->featureTypes()) {
        if (ft->inputOutput() == TLObjProps::InputPort)
            ++madeCount[0];
        else if (ft->inputOutput() == TLObjProps::OutputPort)
            ++madeCount[1];
    }
    // The existing feature type takes its place in the body, so those listed after it are put
    // behind it.
    for (qsizetype j = 0; j < start; ++j)
        if (fts[j].made)
            (fts[j].made->inputOutput() == TLObjProps::InputPort ? madeIn : madeOut).mark(j);
    // Suppose the body lists inputs with the ids 5, 3 and 4. Id 3 is made first and appended, then
    // 4 is appended; 5 has nothing marked before it while two are made, so it goes in at place 0.
    // The result is 5, 3, 4 as in the body.
    for (qsizetype i : order) {
        const ZQWElement& f = *fts[i].element;
        const QString side = required(f, QStringLiteral("side"));
        if (side != QLatin1String("in") && side != QLatin1String("out"))
            fail(f, QStringLiteral("the side of a feature type is \"in\" or \"out\""));
        const bool in = side == QLatin1String("in");
        const TLObjProps::PortType type = in ? TLObjProps::InputPort : TLObjProps::OutputPort;
        // Places are counted per side: inputs and outputs may be mixed in the body without
        // disturbing each other.
        const int index = (in ? madeIn : madeOut).below(i);
        // After every one made so far: appended, without looking for its place.
        const int place = index == madeCount[in ? 0 : 1] ? -1 : index;
        fts[i].made = node->addFeatureType(required(f, QStringLiteral("name")), type, place, fts[i].id);
        (in ? madeIn : madeOut).mark(i);
        ++madeCount[in ? 0 : 1];
    }
    // Their ports, names and attributes.
    struct AttributeItem
    {
        const ZQWElement* element;
        TLFeatureType* ft;
        TLObjectID id;
        int ordinal; // its place among the attributes of its feature type
        bool made;
    };
    QVarLengthArray<AttributeItem, 32> attributes;
    // In body order now, since every feature type exists. Attributes are just gathered here,
    // because their ids are ordered across all feature types of the node.
    for (const Item& item : fts) {
        const ZQWElement& f = *item.element;
        TLFeatureType* ft = item.made;
        // Matters for the feature type the constructor made, whose name may differ from the one in
        // the body.
        const QString name = f.attribute(QStringLiteral("name"));
        if (ft->name() != name)
            ft->setName(name);
        applyComponent(ft, f);
        QList<zqw::GeometryDef> geometries;
        bool portSeen = false;
        int ordinal = 0;
        for (const ZQWElement& c : f.children) {
            if (zqwloadIs(c.name, QLatin1String("port"))) {
                if (portSeen)
                    fail(c, QStringLiteral("a feature type has one port"));
                portSeen = true;
                // The feature type already has its port, so the element's ref is mapped to that
                // port and its settings are applied to it.
                TLFeatPort* p = ft->port();
                overrideRef(c, p->id());
                loadFeatPort(p, c);
            } else if (zqwloadIs(c.name, QLatin1String("attribute"))) {
                // `ordinal` counts attributes alone, leaving out ports, geometries and properties
                // between them.
                attributes.append({&c, ft, claim(c), ordinal++, false});
            } else if (zqwloadIs(c.name, QLatin1String("geometry"))) {
                geometries.append({required(c, QStringLiteral("name")), c.attribute(QStringLiteral("fname"))});
            } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                fail(c, QStringLiteral("unknown element <%1> in a feature type").arg(c.name));
            }
        }
        // Without geometry elements the feature type is left as it is, rather than given an empty
        // list.
        if (!geometries.isEmpty())
            ft->setGeometries(geometries);
    }
    // Attributes by id, each at its place among those of its feature type made so far.
    QVarLengthArray<qsizetype, 32> byId;
    // Sorted through positions again, so that `attributes` keeps the order of the body for the
    // counting below.
    for (qsizetype i = 0; i < attributes.size(); ++i)
        byId.append(i);
    std::sort(byId.begin(), byId.end(),
              [&](qsizetype a, qsizetype b) { return attributes[a].id < attributes[b].id; });
    // The attributes of one feature type stand together in `attributes`, from i - ordinal on.
    ZqwLoadPlaceCounter madeAttributes(attributes.size());
    QHash<const TLFeatureType*, int> attributesMade;
    for (qsizetype i : byId) {
        AttributeItem& item = attributes[i];
        const ZQWElement& a = *item.element;
        // One counter serves all feature types. For entry 6 with ordinal 2 the block starts at 4,
        // so below(6) - below(4) counts the marked ones among entries 4 and 5.
        const int position = madeAttributes.below(i) - madeAttributes.below(i - item.ordinal);
        auto found = attributesMade.find(item.ft);
        // Starts from what the feature type holds already, so attributes not made here count when
        // deciding whether to append.
        if (found == attributesMade.end())
            found = attributesMade.insert(item.ft, int(item.ft->attributes().size()));
        int& made = *found;
        // -1 appends, used when the place is behind all that are there.
        TLAttribute* attribute = item.ft->addAttribute(readAttributeDef(a), boolAttr(a, QStringLiteral("flag"), false),
                                                       position == made ? -1 : position, item.id);
        madeAttributes.mark(i);
        ++made;
        item.made = true;
        if (a.hasAttribute(QStringLiteral("displayname")))
            attribute->setName(a.attribute(QStringLiteral("displayname")));
        if (a.hasAttribute(QStringLiteral("value")))
            attribute->setValue(a.attribute(QStringLiteral("value")));
        attribute->setExposed(boolAttr(a, QStringLiteral("exposed"), false));
        // The range of 0 to 3 is enforced before the cast, so another number fails instead of
        // becoming an undefined source type.
        attribute->setSourceType(TLAttribute::SourceType(intAttr(a, QStringLiteral("source"), 0, 0, 3)));
        applyComponent(attribute, a);
        // Attributes are no longer disabled: one saved so is enabled, and reported once the read is done.
        if (!attribute->isEnabled() && !mode_.clip) {
            attribute->setEnabled(true);
            // The list holds plain pointers; the attribute itself belongs to its feature type.
            loader_.disabledAttributes_.append(attribute);
        }
        for (const ZQWElement& c : a.children) {
            if (zqwloadIs(c.name, QLatin1String("port"))) {
                // Also catches a second port element, as the first one has made the port visible
                // by then.
                if (attribute->hasPort())
                    fail(c, QStringLiteral("an attribute has one port"));
                // The port gets its id from the body directly, so no override is needed as it is
                // for feature ports.
                TLAttPort* port = attribute->showPort(claim(c));
                if (c.hasAttribute(QStringLiteral("name")))
                    port->setName(c.attribute(QStringLiteral("name")));
                applyComponent(port, c);
                notePortOrder(port, c);
            } else if (!zqwloadIs(c.name, QLatin1String("prop"))) {
                fail(c, QStringLiteral("unknown element <%1> in an attribute").arg(c.name));
            }
        }
    }
    // Ports held by the node itself: the loop-back ports of loops.
    std::sort(ports.begin(), ports.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    // Sorted by id like the rest, but made one after another without places.
    for (const Item& item : ports) {
        const ZQWElement& p = *item.element;
        // Null for nodes that are not containers; these fall through to the test for loops.
        auto* container = dynamic_cast<TLContainerNode*>(node);
        if (container && p.hasAttribute(QStringLiteral("inner"))) {
            // A collapsed container's stand-in for a port inside it.
            const QString side = required(p, QStringLiteral("side"));
            if (side != QLatin1String("in") && side != QLatin1String("out"))
                fail(p, QStringLiteral("a port's side is in or out, not \"%1\"").arg(side));
            // The inner port is named by its ref and passed on as a document id. Its node may come
            // later in the body, as its id is known once it is noted.
            TLFeatPort* port = container->addContainerPort(
                resolve(refAttr(p, QStringLiteral("inner"))),
                side == QLatin1String("in") ? TLObjProps::InputPort : TLObjProps::OutputPort,
                p.attribute(QStringLiteral("name")), item.id);
            loadFeatPort(port, p);
            // loadFeatPort has just set this flag from an attribute that may be absent, so it must
            // be set after that call.
            port->setContainerPort(true);
            continue;
        }
        auto* loop = dynamic_cast<TLLoopNode*>(node);
        // A missing side counts as "in"; "out", or a node that is no loop, fails.
        if (!loop || p.attribute(QStringLiteral("side"), QStringLiteral("in")) != QLatin1String("in"))
            fail(p, QStringLiteral("only loops hold ports of their own, on their input side"));
        TLFeatPort* port = loop->addLoopbackPort(p.attribute(QStringLiteral("name")), item.id);
        loadFeatPort(port, p);
    }
    // A component number given twice.
    std::sort(used.begin(), used.end());
    // Sorting has put equal ids side by side. The message uses the object number of the body,
    // found by a search of topMap_ from value to key, which costs time only when the load fails.
    for (qsizetype i = 1; i < used.size(); ++i)
        if (used[i] == used[i - 1])
            fail(e,
                 QStringLiteral("the component %1.%2 appears twice")
                     .arg(qulonglong(topMap_.key(top) >> TLObject::kComponentBits))
                     .arg(qulonglong(used[i] & TLObject::kComponentMask)));
}

// A malformed ref fails, while a well-formed one that does not resolve is left out: a clip may
// hold a container without all its members. The result keeps the order of the attribute, and an
// absent attribute gives an empty list.
QList<TLObjectID> ZQWLoaderSession::refList(const ZQWElement& e, const QString& name, int maximum) const
{
    QList<TLObjectID> ids;
    const QStringList parts = e.attribute(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Checked before the refs are parsed.
    if (parts.size() > maximum)
        fail(e, QStringLiteral("the attribute %1 lists more than %2 objects").arg(name).arg(maximum));
    for (const QString& r : parts) {
        TLObjectID clipId = 0;
        if (!parseRef(r, clipId))
            fail(e, QStringLiteral("the attribute %1 holds \"%2\", not a reference").arg(name, r));
        const TLObjectID id = resolve(clipId);
        if (id != TLObject::INVALID_ID)
            ids.append(id);
    }
    return ids;
}

// True means that this call fetched the transformer. A repeated question gives false whatever the
// first answer was.
bool ZQWLoaderSession::fetchRemote(const QString& type, int version)
{
    const QString key = type + QLatin1Char('\n') + QString::number(version);
    if (askedRemote_.contains(key))
        return false;
    // Noted before the delegate is asked, so a failed fetch or a missing delegate also counts as
    // asked.
    askedRemote_.insert(key);
    TLSuperDoc* superDoc = doc_->parent();
    TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
    return delegate && delegate->loadRemoteTransformer(type, version) != nullptr;
}

// The answer is cached per type and version, so many nodes of the same transformer lead to one
// question.
int ZQWLoaderSession::chooseVersion(const QString& type, int version)
{
    if (mode_.clip)
        return -1;
    const QString key = type + QLatin1Char('\n') + QString::number(version);
    // A stored -1 is an answer too: a declined question is not asked again.
    if (auto known = chosenVersions_.constFind(key); known != chosenVersions_.cend())
        return *known;
    int chosen = -1;
    TLSuperDoc* superDoc = doc_->parent();
    TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
    const QList<int> versions = TransformerMgr::instance().getTransformerVersions(type);
    if (delegate && versions.size() > 1) {
        // Starts as the file's version and is accepted only if the catalogue lists it, so an
        // answer outside the list counts as declined.
        int answer = version;
        if (delegate->promptUserForVersion(type, versions, false, answer) && versions.contains(answer))
            chosen = answer;
    }
    // Stored before the early return, so that a refusal is remembered.
    chosenVersions_.insert(key, chosen);
    if (chosen < 0)
        return chosen;
    // Counts versions replaced, not nodes, because later nodes return from the cache above.
    ++loader_.chosenVersions_;
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logInformation(QStringLiteral("%1: the transformer %2 version %3 is not in the transformer catalogue; "
                                    "version %4 is used")
                         .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_, type)
                         .arg(version)
                         .arg(chosen),
                     QStringLiteral("Workspace"));
    return chosen;
}

// Keyed by type and version together: two missing versions of one transformer give two lines, a
// hundred nodes of one version a single line.
void ZQWLoaderSession::reportUnavailable(const QString& type, int version)
{
    const QString key = type + QLatin1Char('\n') + QString::number(version);
    if (reportedUnavailable_.contains(key))
        return;
    reportedUnavailable_.insert(key);
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(QStringLiteral("%1: the transformer %2 version %3 is not in the transformer catalogue; "
                                       "it is kept as it is and cannot run")
                            .arg(file_.isEmpty() ? QStringLiteral("workspace") : file_, type)
                            .arg(version),
                        QStringLiteral("Workspace"));
}

// Runs after replaceExisting, so a replaced node may have given up its name by then.
QString ZQWLoaderSession::uniqueTransformerName(const QString& name) const
{
    return mode_.uniqueNames ? doc_->transformerNodeMgr()->uniqueName(name) : name;
}

// Makes a node in a fixed order: persistent id, replacement of an old node, the object with its
// parameters and components, geometry and properties, and last the insertion. Until then the node
// is held by `object`, so a failure on the way leaves none of it in the document.
void ZQWLoaderSession::loadNode(const ZQWElement& e, TLObjectID clipId)
{
    const TLObjectID id = topMap_.value(clipId);
    const ZqwObjectKind kind = zqwloadKind(e.name);
    // A node it replaces leaves its name first, so that the pasted one can take it.
    const TLObjProps::PersistentID pid = pidFor(e, id, true);
    replaceExisting(pid, id);
    std::unique_ptr<TLObject> object;
    // Constructors and setters may refuse a value with a TLModelError, which is caught below and
    // reported with the place of the element.
    try {
        // The node gets `pid` below: it makes no random one of its own first.
        const TLObject::PersistentIDsGiven pidGiven;
        switch (kind) {
        case ZqwObjectKind::Transformer: {
            const QString type = required(e, QStringLiteral("type"));
            // required accepts an attribute that is present but empty, so that is tested apart.
            if (type.isEmpty())
                fail(e, QStringLiteral("a transformer needs a type"));
            const auto tkind = TLTransformerNode::TransformerType(intAttr(e, QStringLiteral("kind"), 2, 0, 2));
            const int version = int(intAttr(e, QStringLiteral("version"), 1, 0, 1000000));
            bool available = true;
            // `available` is set again by each attempt, so further down it tells about the
            // configuration actually used.
            auto cfg = TLTransformerNode::makeTransformerCfg(type, version, tkind, &available);
            // One the catalogue lacks may come from the online component catalogue.
            if (!available && TransformerMgr::instance().transformersLoaded() && fetchRemote(type, version))
                cfg = TLTransformerNode::makeTransformerCfg(type, version, tkind, &available);
            // Else the user may choose one of the versions the catalogue holds.
            if (!available && TransformerMgr::instance().transformersLoaded())
                if (const int chosen = chooseVersion(type, version); chosen >= 0)
                    cfg = TLTransformerNode::makeTransformerCfg(type, chosen, tkind, &available);
            // The file's parameters are the values, exactly as listed.
            cfg->clearParameterValues();
            // Tested again after both fallbacks. Nothing is reported while the catalogue is not
            // loaded, when an absent transformer proves nothing.
            if (!available && TransformerMgr::instance().transformersLoaded())
                reportUnavailable(type, version);
            // A transformer without a name takes its type as the name. The configuration moves
            // into the node and must not be used afterwards.
            auto t = std::make_unique<TLTransformerNode>(
                type, uniqueTransformerName(e.attribute(QStringLiteral("name"), type)), id, std::move(cfg));
            t->setTransformerKind(tkind);
            t->setDeprecated(boolAttr(e, QStringLiteral("deprecated"), false));
            t->setLastEditBuild(int(intAttr(e, QStringLiteral("lastedit"), 0, 0, 100000000)));
            t->setParmsEdited(boolAttr(e, QStringLiteral("edited"), false));
            t->setInputPortHidden(boolAttr(e, QStringLiteral("hiddeninput"), false));
            loadParameters(t.get(), e, QStringLiteral("parameter"));
            loadComponents(t.get(), e, nullptr);
            object = std::move(t);
            break;
        }
        case ZqwObjectKind::Record: {
            QString keyword = required(e, QStringLiteral("keyword"));
            // A pasted dataset may have got another keyword; one without an entry keeps its own.
            keyword = keywords_.value(keyword, keyword);
            auto* main = dynamic_cast<TLMainDoc*>(doc_);
            if (!main)
                fail(e, QStringLiteral("feature types of datasets belong to the main document"));
            // The datasets must be loaded before the objects, or their feature types fail here.
            if (!main->datasetMgr(keyword))
                fail(e,
                     QStringLiteral("the feature type belongs to the dataset %1, which the workspace does not have")
                         .arg(keyword));
            QString name = required(e, QStringLiteral("name"));
            // Unique within its dataset, so the keyword must be translated first.
            if (mode_.uniqueNames)
                name = main->recordNodeMgr()->uniqueName(keyword, name);
            auto r = std::make_unique<TLRecordNode>(keyword, name, boolAttr(e, QStringLiteral("source"), true), id);
            r->setFormat(e.attribute(QStringLiteral("format")));
            loadRecordSettings(r.get(), e);
            loadParameters(r.get(), e, QStringLiteral("parameter"));
            // The node brings its feature type with it, so the element must list at least one.
            loadComponents(r.get(), e, r->recordFeatureType());
            object = std::move(r);
            break;
        }
        case ZqwObjectKind::IONode: {
            auto n = std::make_unique<TLSubDocIONode>(
                required(e, QStringLiteral("name")),
                TLSubDocIONode::IOType(intAttr(e, QStringLiteral("io"), 0, 0, 2)), id);
            n->setAttributePropagationMode(int(intAttr(e, QStringLiteral("propagation"), 0, 0, 1000)));
            n->setPublished(boolAttr(e, QStringLiteral("published"), false));
            // Null when the constructor made none; loadComponents then makes all of them from the
            // body.
            TLFeatureType* automatic = n->featureTypes().value(0);
            loadComponents(n.get(), e, automatic);
            object = std::move(n);
            break;
        }
        case ZqwObjectKind::Loop: {
            QString name = e.attribute(QStringLiteral("name"));
            if (mode_.uniqueNames)
                name = doc_->uniqueContainerName(name);
            auto l = std::make_unique<TLLoopNode>(name, id);
            l->setCollapsed(boolAttr(e, QStringLiteral("collapsed"), false));
            l->setOtherStateSize(otherStateSize(e));
            // Members are given as ids, so they need not be in the document yet; refs that do not
            // resolve are left out.
            l->addToContents(refList(e, QStringLiteral("contents"), 1000000));
            loadParameters(l.get(), e, QStringLiteral("parameter"));
            loadComponents(l.get(), e, nullptr);
            object = std::move(l);
            break;
        }
        case ZqwObjectKind::Bookmark: {
            QString name = e.attribute(QStringLiteral("name"));
            if (mode_.uniqueNames)
                name = doc_->uniqueContainerName(name);
            auto b = std::make_unique<TLBookmarkNode>(name, id);
            b->setSticky(boolAttr(e, QStringLiteral("sticky"), false));
            b->setCollapsed(boolAttr(e, QStringLiteral("collapsed"), false));
            b->setOtherStateSize(otherStateSize(e));
            b->addToContents(refList(e, QStringLiteral("contents"), 1000000));
            loadComponents(b.get(), e, nullptr);
            object = std::move(b);
            break;
        }
        case ZqwObjectKind::Annotation: {
            // An anchor that the clip does not carry leaves INVALID_ID, and the annotation is
            // still made.
            TLObjectID anchor = TLObject::INVALID_ID;
            if (e.hasAttribute(QStringLiteral("anchor")))
                anchor = resolve(refAttr(e, QStringLiteral("anchor")));
            auto a = std::make_unique<TLAnnotationNode>(e.attribute(QStringLiteral("text")), anchor,
                                                        boolAttr(e, QStringLiteral("summary"), false), id);
            a->setFollowAnchor(boolAttr(e, QStringLiteral("follow"), true));
            a->setWordWrap(doubleAttr(e, QStringLiteral("wrap"), -1));
            object = std::move(a);
            break;
        }
        case ZqwObjectKind::Comment:
            object = std::make_unique<TLCommentNode>(e.attribute(QStringLiteral("text")), id);
            break;
        default: fail(e, QStringLiteral("unknown element <%1>").arg(e.name));
        }
    } catch (const TLModelError& error) {
        fail(e, error.message());
    }
    // Set outside the scope of pidGiven, with the id that replaceExisting was called with.
    object->setPersistentID(pid);
    // Nodes take the clip's move here, unlike components and links, for which false is passed.
    applyGeometry(object.get(), e, true);
    applyProperties(object.get(), e);
    insert(std::move(object), e, clipId, false);
}

// Blanks separate the items, so an empty one would vanish in the split; it is written as "<empty>"
// instead. "a <empty> b" gives "a", an empty text and "b".
QList<QString> ZQWLoaderSession::textListAttr(const ZQWElement& e, const QString& name) const
{
    QList<QString> items;
    const QString value = e.attribute(name);
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > 100000)
        fail(e, QStringLiteral("the attribute %1 of <%2> holds too many items").arg(name, e.name));
    for (const QString& part : parts)
        items.append(part == QLatin1String("<empty>") ? QString() : vxk::decodeParsableText(part));
    return items;
}

// Settings that are absent are set to the fallback given here, with the exception of the geometry
// definition. Changing a fallback changes how bodies without that attribute are read.
void ZQWLoaderSession::loadRecordSettings(TLRecordNode* r, const ZQWElement& e)
{
    r->setNameQualifier(e.attribute(QStringLiteral("qualifier")));
    r->setMergeFeatureType(boolAttr(e, QStringLiteral("merge"), false));
    r->setMergeFilter(e.attribute(QStringLiteral("mergefilter")));
    r->setMergeFilterType(int(intAttr(e, QStringLiteral("mergefiltertype"), 0, 0, 16)));
    r->setMergeFilterCaseSensitive(boolAttr(e, QStringLiteral("mergecase"), true));
    r->setReaderHonorsDeflineAttributes(boolAttr(e, QStringLiteral("defline"), false));
    r->setReadSelectedAttributes(boolAttr(e, QStringLiteral("selectedattrs"), false));
    // Set only when the body says so; otherwise the node keeps the state it has.
    if (e.hasAttribute(QStringLiteral("usegeomdef")))
        r->setUsesGeometryDefinition(boolAttr(e, QStringLiteral("usegeomdef"), false));
    r->setDynamicSchemaEnabled(boolAttr(e, QStringLiteral("dynamic"), false));
    r->setSchemaSources(textListAttr(e, QStringLiteral("schemasources")));
    r->setAttributeDefinition(int(intAttr(e, QStringLiteral("attrdef"), 0, 0, 16)));
    DynamicSchemaInfo ds;
    // Like the other casts here, this follows a range check on the number.
    ds.setFeatureType(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsft"), 0, 0, 16)));
    ds.setFeatureTypeName(e.attribute(QStringLiteral("dsftname")));
    ds.setSchemaDefinition(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsschema"), 0, 0, 16)));
    ds.setSchemaDefinitionName(e.attribute(QStringLiteral("dsschemaname")));
    ds.setGeometry(DynamicSchemaProperty(intAttr(e, QStringLiteral("dsgeom"), 0, 0, 16)));
    ds.setGeometryName(e.attribute(QStringLiteral("dsgeomname")));
    ds.setAttributesToRemove(textListAttr(e, QStringLiteral("dsremove")));
    ds.setSequenceNumber((unsigned long long)intAttr(e, QStringLiteral("dsseq"), 0, 0, (qint64(1) << 53)));
    r->setDynamicSchemaInfo(ds);
    r->setDynamicSchemaAuto(boolAttr(e, QStringLiteral("dsauto"), true));
    r->setParamsEdited(boolAttr(e, QStringLiteral("parmsedited"), false));
    r->setNonGUIDeflineParm(e.attribute(QStringLiteral("nonguidefline")));
    // Names and values alternate in one list: "a 1 b 2" gives a = 1 and b = 2. An odd count would
    // leave a name without its value, so it fails. A name listed twice keeps the last value.
    const QList<QString> pairs = textListAttr(e, QStringLiteral("deprecatedparms"));
    if (pairs.size() % 2 != 0)
        fail(e, QStringLiteral("the attribute deprecatedparms of <%1> lacks the value of its last name").arg(e.name));
    QHash<QString, QString> deprecated;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        deprecated.insert(pairs.at(i), pairs.at(i + 1));
    r->setDeprecatedDeflineParms(deprecated);
    // Both states are set explicitly, so the result does not depend on what the node had before.
    if (boolAttr(e, QStringLiteral("constantft"), false))
        r->setConstantFeatureTypeIndicator();
    else
        r->removeConstantFeatureTypeIndicator();
    r->setAutoFanout(boolAttr(e, QStringLiteral("autofanout"), false));
}
