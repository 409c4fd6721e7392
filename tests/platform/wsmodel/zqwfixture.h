// Builders and probes for the workspace-file tests: a workspace holding every kind of object and
// parameter, a text dump of a whole super document that names objects by persistent id (so two
// loads of one file compare equal although their ids differ), and small helpers.
#pragma once

#include "wsmodel/breakpoint.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include "zyvfilesizelimit.h"

#include <QIODevice>
#include <QMetaType>
#include <QtCore/QDataStream>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtCore/QMetaEnum>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace zqwfixture {

using FileSizeLimit = zyvtest::FileSizeLimit;

// With just a name this gives a required TEXT user parameter with scope 0 and empty prompt,
// default and group. To reach a later argument such as `kind`, callers pass empty strings for the
// ones before it.
inline TLParameterDef def(const QString& name, const QString& type = QStringLiteral("TEXT"),
                          const QString& prompt = QString(), const QString& defaultValue = QString(),
                          const QString& group = QString(), GlobalParameterKind kind = kUserParameter,
                          bool optional = false, int scope = 0)
{
    TLParameterDef d;
    d.name = name;
    d.guiType = type;
    d.prompt = prompt;
    d.defaultValue = defaultValue;
    d.group = group;
    d.kind = kind;
    d.optional = optional;
    d.scope = scope;
    return d;
}

// Handles of a few objects of the rich workspace.
struct Rich
{
    // Plain pointers to objects that belong to the super document given to buildRich(); they are
    // valid as long as that document keeps the objects. All are null until then.
    TLRecordNode* source = nullptr;
    TLRecordNode* destination = nullptr;
    TLTransformerNode* manager = nullptr;
    TLTransformerNode* sorter = nullptr;
    // An instance of `definition` placed in the main document, tied to it by the shared name
    // MyCustom.
    TLTransformerNode* custom = nullptr;
    TLFeatLink* breakpointLink = nullptr;
    TLBookmarkNode* bookmark = nullptr;
    TLLoopNode* loop = nullptr;
    // The annotation anchored to `manager`; the second annotation in the workspace has no anchor
    // and no handle here.
    TLAnnotationNode* note = nullptr;
    // A document of its own, not an object in the main document, so its nodes are reached through
    // it.
    TLSubDoc* definition = nullptr;
};

// A workspace with every kind of object and parameter the model has.
inline Rich buildRich(TLSuperDoc& sd)
{
    // The order of the steps matters: feature types name the keywords of datasets, links need the
    // ids of existing ports, and containers and notes need the ids of the nodes they refer to. A
    // new step belongs after the things it names.
    Rich r;
    TLMainDoc* main = sd.mainDocument();
    // Document values (header tags), one of them with a definition, one with a name that cannot
    // be a header tag.
    main->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("<b>Roads</b> & \"rivers\"\nsecond line"));
    // Split at commas this gives six fields, the last one empty. The <comma> inside the third
    // field must come back as written, because a real comma there would make a seventh field.
    main->setParameterValue(QStringLiteral("HISTORY"),
                            QStringLiteral("2024-01-02,ann,first<comma>version,2024-02-03,bob,"));
    // The default, 3, differs from the value, 311, so a loader that confuses the two gives a
    // different dump.
    main->addParameter(def(QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("CHOICE"), QStringLiteral("Python:"),
                           QStringLiteral("3")),
                       QStringLiteral("311"));
    // The value holds blanks and an equals sign, which a format of name and value pairs could
    // split in the wrong place.
    main->addParameter(def(QStringLiteral("my.setting"), QStringLiteral("TEXT"), QStringLiteral("Mine")),
                       QStringLiteral("v = 1"));

    // User parameters of every kind.
    GlobalParameterMgr* mgr = main->globalParameterManager();
    // Default /data and value /data/in differ here as well, and both appear in the dump.
    mgr->addGlobalParameter(mgr, QStringLiteral("SRC_DIR"), QStringLiteral("Paths"), -1,
                            def(QStringLiteral("SRC_DIR"), QStringLiteral("DIRNAME"), QStringLiteral("Source folder"),
                                QStringLiteral("/data")),
                            0, nullptr, QStringLiteral("/data/in"));
    // The value refers to another parameter, and the reader below refers to this one. Following
    // both references leads from $(ROADS) to $(SRC_DIR)/roads.csv and on to /data/in/roads.csv;
    // the model text must keep the references as written.
    mgr->addGlobalParameter(mgr, QStringLiteral("ROADS"), QStringLiteral("Paths"), -1,
                            def(QStringLiteral("ROADS"), QStringLiteral("FILENAME")), 1, nullptr,
                            QStringLiteral("$(SRC_DIR)/roads.csv"));
    // The one optional parameter among the global ones. Its value is used by the "lanes" attribute
    // below through $(TOKEN).
    mgr->addGlobalParameter(
        mgr, QStringLiteral("TOKEN"), QString(), -1,
        def(QStringLiteral("TOKEN"), QStringLiteral("TEXT"), QString(), QString(), QString(), kServerParameter, true),
        0, nullptr, QStringLiteral("abc"));
    mgr->addGlobalParameter(mgr, QStringLiteral("DEPLOY_HOST"), QString(), -1,
                            def(QStringLiteral("DEPLOY_HOST"), QStringLiteral("TEXT"), QString(), QString(), QString(),
                                kDeploymentParameter),
                            2, nullptr, QStringLiteral("db.example"));
    // The value goes beyond ASCII in three ways: a Latin-1 letter, a sign outside Latin-1, and a
    // character above U+FFFF that takes two UTF-16 units in a QString. An encoding that copes with
    // one of them may still lose another.
    mgr->addGlobalParameter(mgr, QStringLiteral("UNUSED"), QString(), -1, def(QStringLiteral("UNUSED")), 0, nullptr,
                            QStringLiteral("Stra\u00dfe \u2713 \U0001D11E"));

    // Datasets.
    DatasetMgr* reader = main->addReader(QStringLiteral("CSV"), QStringLiteral("$(ROADS)"), QStringLiteral("CSV_1"));
    // The value is a lone comma, which must not be taken for a separator between values.
    reader->addParameter(def(QStringLiteral("CSV_1_SEPARATOR"), QStringLiteral("CHOICE")), QStringLiteral(","));
    DatasetMgr* writer =
        main->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/out/roads.geojson"), QStringLiteral("GEOJSON_1"));
    // Disabled so that the dump shows a dataset with enabled=0 next to two that are left as they
    // were created.
    writer->setEnabled(false);
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/data/other.csv"), QStringLiteral("CSV_2"));
    // The second reader is chosen, so a load that falls back to the first one gives "primary
    // CSV_1" and is noticed.
    main->setPrimaryReader(QStringLiteral("CSV_2"));
    // Header lines are dumped in order, so the start and end lines must stay around the line
    // between them.
    main->headerMgr()->addLines({QStringLiteral("#! START_SOURCE_HEADER CSV CSV_1"),
                                 QStringLiteral("DEFAULT_MACRO SRC_DIR /data/in"), QStringLiteral("#! END_HEADER")});

    // Feature types of the datasets, with attributes, geometries and an attribute port.
    r.source = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(-300, 40));
    TLFeatureType* sft = r.source->recordFeatureType();
    sft->addAttribute(
        {QStringLiteral("name"), QStringLiteral("char(20)"), QStringLiteral("NAME"), QStringLiteral("varchar")});
    // Has neither format name nor format type, unlike "name" above, and then gets a value, the
    // exposed state and a source type, so each of these fields is seen both set and left alone.
    TLAttribute* lanes =
        sft->addAttribute({QStringLiteral("lanes"), QStringLiteral("int32"), QString(), QString()}, true);
    lanes->setValue(QStringLiteral("$(TOKEN)"));
    lanes->setExposed(true);
    lanes->setSourceType(TLAttribute::SourceFormat);
    sft->setGeometries({{QStringLiteral("line"), QStringLiteral("LINESTRING")}});
    // Set by value alone, without a definition, in contrast to the parameters that go through
    // addParameter().
    r.source->setParameterValue(QStringLiteral("ROADS_WHERE"), QStringLiteral("lanes > 2"));
    r.destination = main->addFeatureType(QStringLiteral("GEOJSON_1"), QStringLiteral("roads_out"), QPointF(400, 40));
    r.destination->recordFeatureType()->addAttribute(
        {QStringLiteral("name"), QStringLiteral("string"), QString(), QString()});

    // Transformers: several feature types, parameters with definitions, display properties.
    r.manager = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Manager"), QPointF(0, 0),
                                     TLObject::INVALID_ID, 2, 1);
    r.manager->addParameter(
        def(QStringLiteral("ATTR_LIST"), QStringLiteral("LISTBOX"), QStringLiteral("Attributes:"), QStringLiteral("a")),
        QStringLiteral("name,lanes"));
    // A name with an empty value, so that a parameter that was lost can be told from one that is
    // just empty.
    r.manager->setParameterValue(QStringLiteral("PASSWORD_FIELD"), QString());
    r.manager->setVersion(3);
    r.manager->setParmsEdited(true);
    r.manager->setLastEditBuild(26001);
    // The fractions here and in the z value have exact binary forms and few digits, so they print
    // the same after a round trip through text.
    r.manager->setSize(QSizeF(160, 45.5));
    r.manager->setZValue(2.25);
    r.manager->setColour(QColor(10, 20, 30, 200));
    r.manager->setStoredProperty(TLObjProps::FontProperty, QFont(QStringLiteral("Sans"), 11));
    // One entry holds a blank and the other a comma, so storing the list joined by either would
    // change its entries. In the dump it reads a b|c,d.
    r.manager->setStoredProperty(TLObjProps::HiddenActionsProperty,
                                 QStringList{QStringLiteral("a b"), QStringLiteral("c,d")});
    // The attribute link further down needs an attribute on the receiving side, and this one
    // provides it.
    TLFeatureType* in1 = r.manager->featureTypes(TLObjProps::InputPort).first();
    in1->addAttribute({QStringLiteral("name"), QStringLiteral("string"), QString(), QString()});

    r.sorter = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sorter"), QPointF(200, 0));
    r.sorter->setDeprecated(true);
    r.sorter->setEnabled(false);
    r.sorter->setTransformerKind(TLTransformerNode::OrdinaryTransformer);

    // Links: one with a breakpoint and drawing style, two from one port in a changed order, an
    // attribute link.
    r.breakpointLink = main->addFeatureLink(r.source->outputs().first()->id(), r.manager->inputs().first()->id());
    // Negative and fractional coordinates, in an order that is part of the link's shape and is
    // dumped unsorted.
    r.breakpointLink->setPoints({QPointF(-100, 10), QPointF(-50.5, -20)});
    r.breakpointLink->setLinkStyleName(QStringLiteral("Dashed"));
    r.breakpointLink->setColour(QColor(QStringLiteral("#ff0080")));
    r.breakpointLink->setPenWidth(3);
    r.breakpointLink->setPenStyle(2);
    // The breakpoint gets a condition and is then disabled, so both its parameter and its state
    // have to be kept.
    Breakpoint* bp = r.breakpointLink->addBreakpoint();
    bp->setParmValue(Breakpoint::kParmBreakpointTestClause, QStringLiteral("lanes = 4"));
    bp->setEnabled(false);
    TLFeatLink* second = main->addFeatureLink(r.source->outputs().first()->id(), r.manager->inputs().at(1)->id());
    second->setHidden(true);
    TLFeatPort* out = r.source->outputs().first();
    // Moves the newer link to the front, so the port lists its links in another order than they
    // were created. dumpObject() does not sort them, so a loader that simply adds links in file
    // order is caught.
    out->setLinkIndex(second->id(), 0);
    main->addFeatureLink(r.manager->outputs().first()->id(), r.destination->inputs().first()->id());
    // An attribute link joins two ports, and showPort() supplies the port of each attribute, so it
    // has to be called on both before the link is added.
    TLAttPort* fromAttr = sft->attribute(QStringLiteral("name"))->showPort();
    TLAttPort* toAttr = in1->attribute(QStringLiteral("name"))->showPort();
    main->addAttributeLink(fromAttr->id(), toAttr->id());

    // Containers.
    r.bookmark = main->addBookmark(QStringLiteral("Cleaning"), QRectF(-20, 60, 400, 120));
    r.bookmark->setSticky(true);
    // Contents are given as ids, so both transformers must exist by now; collapsing comes after
    // there is something inside.
    r.bookmark->addToContents({r.manager->id(), r.sorter->id()});
    r.bookmark->setCollapsed(true);
    r.bookmark->setColour(QColor(0xb4, 0xd7, 0xf0));
    // A bookmark with nothing in it, to cover an empty contents list.
    main->addBookmark(QStringLiteral("Loose"), QRectF(500, 500, 50, 50));
    r.loop = main->addLoop(QStringLiteral("Repeat"), QRectF(0, -200, 300, 100));
    // Created in the main document like any other node and then put into the loop by id; being
    // inside the rectangle is not relied on.
    TLTransformerNode* inLoop = main->addTransformer(QStringLiteral("Counter"), QString(), QPointF(10, -220));
    r.loop->addToContents({inLoop->id()});
    // The link from the inner node's output to this port closes the loop, so the network holds a
    // cycle that readers of it must cope with.
    TLFeatPort* back = r.loop->addLoopbackPort(QStringLiteral("Again"));
    main->addFeatureLink(inLoop->outputs().first()->id(), back->id());
    r.loop->setParameterValue(QStringLiteral("MAX_ITERATIONS"), QStringLiteral("10"));

    // Notes.
    TLCommentNode* comment = main->addComment(QStringLiteral("line one\nline <two> & \"three\"\ttab"), QPointF(5, 5));
    comment->setVisible(false);
    r.note = main->addAnnotation(QStringLiteral("<p>Keeps <i>names</i></p>"), r.manager->id());
    r.note->setFollowAnchor(false);
    // The note has its own wrap width and place and does not follow its anchor, so these cannot be
    // worked out from the manager node.
    r.note->setWordWrap(150.0);
    r.note->setLocation(QPointF(30, 60));
    // INVALID_ID stands for no anchor here.
    main->addAnnotation(QStringLiteral("Summary of the workspace"), TLObject::INVALID_ID, true);

    // A custom transformer's definition and an instance of it.
    r.definition = sd.createSubDocument(QStringLiteral("MyCustom"));
    r.definition->setVersion(2);
    r.definition->setUpgradable(true);
    r.definition->setParameterValue(QStringLiteral("CATEGORY"), QStringLiteral("Mine"));
    // The definition has a parameter manager of its own, apart from the main document's; FACTOR
    // lives there and is used by the inner node as $(FACTOR).
    r.definition->globalParameterManager()->addGlobalParameter(
        r.definition->globalParameterManager(), QStringLiteral("FACTOR"), QString(), -1, def(QStringLiteral("FACTOR")),
        0, nullptr, QStringLiteral("2"));
    TLSubDocIONode* input =
        r.definition->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(0, 0));
    TLSubDocIONode* output =
        r.definition->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(300, 0));
    output->setAttributePropagationMode(1);
    TLTransformerNode* inner = r.definition->addTransformer(QStringLiteral("Scaler"), QString(), QPointF(150, 0));
    inner->setParameterValue(QStringLiteral("SCALE"), QStringLiteral("$(FACTOR)"));
    // Inside the definition the data runs from Input through Scaler to Output. Seen from within,
    // the Input node gives data and so is linked by its output port, while the Output node takes
    // data and is linked by its input port.
    r.definition->addFeatureLink(input->outputs().first()->id(), inner->inputs().first()->id());
    r.definition->addFeatureLink(inner->outputs().first()->id(), output->inputs().first()->id());
    r.custom = main->addTransformer(QStringLiteral("MyCustom"), QStringLiteral("MyCustom"), QPointF(600, 0));
    // The kind is set explicitly, so it does not depend on the name matching a definition.
    r.custom->setTransformerKind(TLTransformerNode::CustomTransformer);
    return r;
}

// HexArgb keeps the alpha value: QColor(10, 20, 30, 200) becomes #c80a141e. A string list of more
// than one entry has no string form in QVariant, so without its own case it would come out empty
// and changes in it would go unseen.
inline QString variantText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>().name(QColor::HexArgb);
    if (v.metaType() == QMetaType::fromType<QFont>())
        return v.value<QFont>().toString();
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList().join(QLatin1Char('|'));
    return v.toString();
}

// Keeps three cases apart: the persistent id of an object that is found, "-" for id 0, and "?" for
// another id that leads nowhere in this document. A dangling reference therefore shows in the dump
// instead of looking like none.
inline QString pidOf(const TLDoc* doc, TLObjectID id)
{
    const TLObject* o = doc->objectWithID(id);
    return o ? o->persistentID().toString() : (id ? QStringLiteral("?") : QStringLiteral("-"));
}

inline void dumpOwner(QStringList& out, const QString& label, const TLParameterOwner* owner)
{
    for (const QString& name : owner->parameterNames()) {
        const TLParameterDef* d = owner->parameterDefinition(name);
        // The last field packs two values as ten times the optional flag plus the scope: TOKEN
        // gives 10 and DEPLOY_HOST gives 2. They stay readable apart while the scope is a single
        // digit.
        out.append(
            QStringLiteral("  %1 param %2=%3 [%4|%5|%6|%7|%8|%9]")
                .arg(label, name, owner->getParameterValue(name), d->guiType, d->prompt, d->defaultValue, d->group)
                .arg(int(d->kind))
                .arg(int(d->optional) * 10 + d->scope));
    }
}

inline void dumpObject(QStringList& out, const TLDoc* doc, const TLObject* o, int depth)
{
    // Static, so the enum is looked up once and not for each object of the recursion.
    static const QMetaEnum props = QMetaEnum::fromType<TLObjProps::Property>();
    const QString pad(depth * 2, QLatin1Char(' '));
    // typeid gives the dynamic type, so an object loaded as another class shows up at once. The
    // text of the name depends on the compiler, so dumps should be compared within one build and
    // not kept as files.
    QString line =
        QStringLiteral("%1%2 pid=%3 type=0x%4 name=[%5] loc=(%6,%7) size=(%8,%9) z=%10 policy=%11 en=%12 vis=%13")
            .arg(pad, QString::fromLatin1(typeid(*o).name()), o->persistentID().toString())
            .arg(uint(o->objectType()), 0, 16)
            .arg(o->name())
            .arg(o->location().x())
            .arg(o->location().y())
            .arg(o->size().width())
            .arg(o->size().height())
            .arg(o->zValue())
            .arg(o->sizePolicy())
            .arg(o->isEnabled())
            .arg(o->isVisible());
    // Goes through the enum and not through the object's own list, which gives a fixed order.
    // Unset properties are left out, so a load that stores a default explicitly differs from one
    // that leaves it unset.
    for (int i = 0; i < props.keyCount(); ++i) {
        const auto key = TLObjProps::Property(props.value(i));
        if (o->hasStoredProperty(key))
            line += QStringLiteral(" %1=%2").arg(QLatin1String(props.key(i)), variantText(o->storedProperty(key)));
    }
    // The casts from here on are separate tests, not alternatives, because one object can match
    // several: a feature link passes both the TLLink and the TLFeatLink test and gets both parts
    // in its line.
    if (auto* t = dynamic_cast<const TLTransformerNode*>(o))
        line += QStringLiteral(" xf=%1 v%2 k%3 dep%4 le%5 ed%6")
                    .arg(t->transformerTypeName())
                    .arg(t->version())
                    .arg(int(t->transformerKind()))
                    .arg(t->deprecated())
                    .arg(t->lastEditBuild())
                    .arg(t->parmsEdited());
    if (auto* rn = dynamic_cast<const TLRecordNode*>(o))
        line += QStringLiteral(" kw=%1 src=%2 fmt=%3").arg(rn->keyword()).arg(rn->isSourceNode()).arg(rn->format());
    if (auto* io = dynamic_cast<const TLSubDocIONode*>(o))
        line += QStringLiteral(" io=%1 prop=%2").arg(int(io->ioType())).arg(io->attributePropagationMode());
    if (auto* c = dynamic_cast<const TLContainerNode*>(o)) {
        QStringList contents;
        for (TLObjectID id : c->storedContents())
            contents.append(pidOf(doc, id));
        // Sorted by persistent id, so the order in which members were added to a container does
        // not count.
        contents.sort();
        line +=
            QStringLiteral(" collapsed=%1 contents=[%2]").arg(c->isCollapsed()).arg(contents.join(QLatin1Char(',')));
    }
    if (auto* b = dynamic_cast<const TLBookmarkNode*>(o))
        line += QStringLiteral(" sticky=%1").arg(b->sticky());
    if (auto* a = dynamic_cast<const TLAnnotationNode*>(o))
        line += QStringLiteral(" anchor=%1 follow=%2 wrap=%3")
                    .arg(pidOf(doc, a->anchorID()))
                    .arg(a->followAnchor())
                    .arg(a->wordWrap());
    if (auto* l = dynamic_cast<const TLLink*>(o)) {
        QStringList points;
        for (const QPointF& p : l->points())
            points.append(QStringLiteral("%1:%2").arg(p.x()).arg(p.y()));
        line += QStringLiteral(" from=%1 to=%2 points=%3")
                    .arg(pidOf(doc, l->fromPortId()), pidOf(doc, l->toPortId()), points.join(QLatin1Char(' ')));
    }
    // An invalid colour is written as nothing, because name() would make it look like black.
    if (auto* l = dynamic_cast<const TLFeatLink*>(o))
        line += QStringLiteral(" style=%1 colour=%2 pen=%3/%4 hidden=%5")
                    .arg(l->linkStyleName(), l->colour().isValid() ? l->colour().name(QColor::HexArgb) : QString())
                    .arg(l->penWidth())
                    .arg(l->penStyle())
                    .arg(l->isHidden());
    if (auto* p = dynamic_cast<const TLPort*>(o)) {
        // Unsorted on purpose, unlike container contents: the order of links at a port is part of
        // the model, and buildRich() changes it for one port.
        QStringList links;
        for (TLObjectID id : p->linkIds())
            links.append(pidOf(doc, id));
        line += QStringLiteral(" port=%1 links=[%2]").arg(int(p->portType())).arg(links.join(QLatin1Char(',')));
    }
    if (auto* p = dynamic_cast<const TLFeatPort*>(o))
        line += QStringLiteral(" loopback=%1 container=%2").arg(p->isLoopbackPort()).arg(p->isContainerPort());
    if (auto* ft = dynamic_cast<const TLFeatureType*>(o)) {
        line += QStringLiteral(" side=%1").arg(int(ft->inputOutput()));
        for (const zqw::GeometryDef& g : ft->inputGeometries())
            line += QStringLiteral(" geom=%1/%2").arg(g.name, g.formatName);
    }
    if (auto* a = dynamic_cast<const TLAttribute*>(o)) {
        const zqw::AttributeDef& d = a->attributeDef();
        line += QStringLiteral(" def=%1/%2/%3/%4 flag=%5 value=%6 exposed=%7 source=%8")
                    .arg(d.name, d.type, d.formatName, d.formatType)
                    .arg(a->creationFlag())
                    .arg(a->value())
                    .arg(a->isExposed())
                    .arg(int(a->sourceType()));
    }
    out.append(line);
    if (auto* owner = dynamic_cast<const TLParameterOwner*>(o))
        dumpOwner(out, pad + QStringLiteral(" "), owner);
    // Components in their meaningful order: input then output feature types, the node's own
    // ports, then the rest.
    QList<TLObject*> children;
    // Feature types are asked for side by side, so their order within a side is compared rather
    // than their order among all children.
    if (auto* n = dynamic_cast<const TLNetworkNode*>(o)) {
        for (TLFeatureType* ft : n->featureTypes(TLObjProps::InputPort))
            children.append(ft);
        for (TLFeatureType* ft : n->featureTypes(TLObjProps::OutputPort))
            children.append(ft);
    }
    // childObjects() may name the feature types again; the test keeps each object to one entry,
    // and whatever is left follows in the order given.
    for (TLObject* c : o->childObjects())
        if (!children.contains(c))
            children.append(c);
    // The recursion carries the depth that sets the indent and ends at objects without children,
    // so parent and child relations must form a tree.
    for (TLObject* c : children)
        dumpObject(out, doc, c, depth + 1);
}

// The whole super document as text; objects are named by persistent id, so ids do not show.
inline QString modelText(const TLSuperDoc& sd)
{
    // Documents, datasets and top-level objects come in the order the model gives them, so two
    // models match when that order matches too. Unlike wsfixture::snapshot(), which prints ids,
    // this text suits comparing a saved model with a loaded one.
    QStringList out;
    out.append(QStringLiteral("type %1").arg(sd.documentType()));
    for (TLDoc* doc : sd.documents()) {
        out.append(QStringLiteral("doc %1 visible=%2").arg(doc->title()).arg(doc->isVisible()));
        // Version and upgradable state belong to custom transformer definitions alone, so the line
        // is missing for the main document.
        if (auto* sub = dynamic_cast<TLSubDoc*>(doc))
            out.append(QStringLiteral(" version=%1 upgradable=%2").arg(sub->version()).arg(sub->isUpgradable()));
        dumpOwner(out, QStringLiteral("doc"), doc);
        dumpOwner(out, QStringLiteral("global"), doc->globalParameterManager());
        if (auto* main = dynamic_cast<TLMainDoc*>(doc)) {
            for (const QString& k : main->keywords()) {
                DatasetMgr* d = main->datasetMgr(k);
                out.append(QStringLiteral("dataset %1 %2 reader=%3 enabled=%4")
                               .arg(k, d->getFormatName())
                               .arg(d->isReader())
                               .arg(d->isEnabled()));
                dumpOwner(out, k, d);
            }
            out.append(QStringLiteral("primary %1").arg(main->primaryReader()));
        }
        out.append(QStringLiteral("header ") + doc->headerMgr()->lines().join(QLatin1Char('|')));
        // Starts from the top-level objects alone, as dumpObject() reaches the others through
        // their parents; listing all objects here would print nested ones again.
        for (TLObject* o : doc->topLevelObjects())
            dumpObject(out, doc, o, 0);
    }
    return out.join(QLatin1Char('\n'));
}

// The first line where two dumps differ, for failure messages.
inline QByteArray firstDifference(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(a.value(i), b.value(i))
                .toUtf8();
    return QByteArray("equal");
}

// A display-property value as Qt streams it: `depth` variant lists, each holding the next, around
// one integer (the shape of a hostile "variant" property).
inline QByteArray nestedVariantLists(int depth)
{
    // Each pass writes a type id, a null flag and a count of one, nine bytes, and leaves the list
    // open for what follows; the integer closes the innermost one. Depth 2 gives 27 bytes and
    // depth 0 a plain integer of nine.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the stream format so that the bytes do not change with the Qt version the tests are
    // built with.
    out.setVersion(QDataStream::Qt_6_4);
    // Written in a loop straight to the stream, not by building nested QVariants, so a great depth
    // costs no stack here and meets its first recursion in the code that reads the bytes.
    for (int i = 0; i < depth; ++i)
        out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
    out << quint32(QMetaType::Int) << qint8(0) << qint32(7);
    return bytes;
}

} // namespace zqwfixture
