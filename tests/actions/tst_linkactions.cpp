/*
 * Tests the canvas commands that act on a connection by running them against a real document and
 * canvas and checking the model and the undo stack afterwards. LinkActionsCanvas builds the same
 * small workspace afresh for each test function and data row, so a change made in one cannot reach
 * the next. Commands are constructed directly from ids or from a filled-in properties record, or
 * reached through the scene controller's menu, then triggered. Results are read back from the
 * connection's points, the attribute joins, the number of steps on the stack and the text of the
 * latest one.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/autoconnectlinkaction.h"
#include "actions/createtunnelaction.h"
#include "actions/linkaddpointaction.h"
#include "actions/linkremoveextrapointsaction.h"
#include "actions/linkremovepointaction.h"
#include "actions/replacelinkwithtransformeraction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

#include <memory>

namespace {

zqw::AttributeDef linkActionsAttribute(const QString& name)
{
    return zqw::AttributeDef{name, QStringLiteral("buffer"), {}, {}};
}

// A (an AttributeManager with the attributes id, NAME, lanes) feeds B (a Sorter) and the writer feature
// type W (id, name, width); a second writer feature type V takes unrelated attributes. A's "lanes" is
// already joined to B's "lanes" by an attribute connection. Shown on a canvas.
struct LinkActionsCanvas
{
    // The order matters. The writer DST has to exist before feature types are added to it by that
    // name, and the attributes have to exist before the two "lanes" lookups, whose results are
    // dereferenced without a check. The canvas comes last, over the finished model, and the events
    // are drained so that a test starts with the pending work done. These edits go straight to the
    // model and leave no undo step, which autoConnect() relies on when it expects a count of 0.
    LinkActionsCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(400, 0));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"), QStringLiteral("DST"));
        w = main->addFeatureType(QStringLiteral("DST"), QStringLiteral("W"), QPointF(400, -200));
        v = main->addFeatureType(QStringLiteral("DST"), QStringLiteral("V"), QPointF(400, -400));
        for (const QString& name : {QStringLiteral("id"), QStringLiteral("NAME"), QStringLiteral("lanes")})
            a->outputs().first()->featureType()->addAttribute(linkActionsAttribute(name));
        // W has "name" where A has "NAME", so only a match that ignores case can join them, and
        // "width" has no counterpart in A at all.
        for (const QString& name : {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("width")})
            w->inputs().first()->featureType()->addAttribute(linkActionsAttribute(name));
        v->inputs().first()->featureType()->addAttribute(linkActionsAttribute(QStringLiteral("code")));
        b->inputs().first()->featureType()->addAttribute(linkActionsAttribute(QStringLiteral("lanes")));
        ab = main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        aw = main->addFeatureLink(a->outputs().first()->id(), w->inputs().first()->id());
        av = main->addFeatureLink(a->outputs().first()->id(), v->inputs().first()->id());
        TLAttribute* lanes = a->outputs().first()->featureType()->attribute(QStringLiteral("lanes"));
        TLAttribute* bLanes = b->inputs().first()->featureType()->attribute(QStringLiteral("lanes"));
        // An attribute connection runs between attribute ports, not attributes, so each side goes
        // through showPort() to get the id. Because of this join, B's "lanes" is taken from the
        // start and matching over ab finds nothing to add.
        attributeLink = main->addAttributeLink(lanes->showPort()->id(), bLanes->showPort()->id());
        canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(900, 700);
        canvas->show();
        zyvtest::drainEvents();
    }
    // The canvas was built on the document's main document, so it goes first, while that document
    // still exists.
    ~LinkActionsCanvas() { canvas.reset(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    // The ids a row names: a connection, the transformer A, or an unknown id.
    unsigned long long id(const QString& name) const
    {
        if (name == QLatin1String("ab"))
            return ab->id();
        if (name == QLatin1String("aw"))
            return aw->id();
        if (name == QLatin1String("attr"))
            return attributeLink->id();
        if (name == QLatin1String("A"))
            return a->id();
        return 999999;
    }
    // Lists the joins into the target's first input as "source->destination", in the order of the
    // target's attributes rather than the order in which the joins were made. Expected lists in
    // the tests depend on that order. Attributes without a port are passed over, since nothing can
    // be connected to them, and a destination with two sources would appear twice.
    QStringList attributeJoins(const TLRecordNode* target) const
    {
        QStringList joins;
        for (TLAttribute* attribute : target->inputs().first()->featureType()->attributes())
            if (attribute->hasPort())
                for (TLAttPort* from : attribute->port()->connectedPorts())
                    joins << from->attribute()->attributeDef().name + QStringLiteral("->") + attribute->attributeDef().name;
        return joins;
    }

    // Declared before doc because doc is given its address: members are built in declaration order
    // and destroyed in reverse, so the delegate outlives the document.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLRecordNode* w = nullptr;
    TLRecordNode* v = nullptr;
    TLFeatLink* ab = nullptr;
    TLFeatLink* aw = nullptr;
    TLFeatLink* av = nullptr;
    TLAttributeLink* attributeLink = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// The record is a snapshot and does not follow later changes to the object, so take a new one
// after each edit unless a stale record is wanted. A null object gives a default record, which the
// row with an unknown id needs.
TLObjPropsRecord linkActionsRecord(const TLObject* object)
{
    TLObjPropsRecord record;
    if (object)
        object->fillInObjectInfo(&record);
    return record;
}

// Returns the top-level entries a user could choose, in menu order. Separators, hidden actions and
// entries that open a submenu are left out, and the mnemonic marker is stripped, so
// "&Properties..." would be compared as "Properties...".
QStringList visibleTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator() && !action->menu())
            texts.append(action->text().remove(QLatin1Char('&')));
    return texts;
}

} // namespace

class TestLinkActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which objects each command offers itself for, and when it is greyed.
    void offered_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("targets");
        // Only the vertex commands read the index; the other rows carry a 0 that has no effect.
        // For "add", -1 is passed on as the segment, while -2 is replaced by segment 0 with the
        // point (0, 0), so that row has a valid segment and is hidden because of its point alone.
        QTest::addColumn<int>("index"); // segment or vertex index; -2: a point at the origin
        QTest::addColumn<bool>("visible");
        // Checked only when visible is true, so the value in a row for a hidden command is never
        // compared.
        QTest::addColumn<bool>("enabled");
        QTest::newRow("auto connect: into a feature type") << "auto" << QStringList{"aw"} << 0 << true << true;
        QTest::newRow("auto connect: into a transformer, greyed") << "auto" << QStringList{"ab"} << 0 << true << false;
        // Order counts in a mixed selection. Here ab alone would be greyed, but aw qualifies and
        // enables the command; in the next row the attribute connection stands first and hides it,
        // although aw follows.
        QTest::newRow("auto connect: one of several qualifies") << "auto" << QStringList{"ab", "aw"} << 0 << true << true;
        QTest::newRow("auto connect: attribute connection first") << "auto" << QStringList{"attr", "aw"} << 0 << false << false;
        QTest::newRow("auto connect: a transformer") << "auto" << QStringList{"A"} << 0 << false << false;
        QTest::newRow("replace: into a feature type") << "replace" << QStringList{"aw"} << 0 << true << true;
        QTest::newRow("replace: into a transformer") << "replace" << QStringList{"ab"} << 0 << false << true;
        QTest::newRow("replace: attribute connection") << "replace" << QStringList{"attr"} << 0 << false << true;
        QTest::newRow("tunnel: feature connection") << "tunnel" << QStringList{"ab"} << 0 << true << true;
        QTest::newRow("tunnel: attribute connection") << "tunnel" << QStringList{"attr"} << 0 << false << true;
        QTest::newRow("tunnel: gone") << "tunnel" << QStringList{"gone"} << 0 << false << true;
        QTest::newRow("insert vertex: on a segment") << "add" << QStringList{"ab"} << 0 << true << true;
        QTest::newRow("insert vertex: away from the connection") << "add" << QStringList{"ab"} << -1 << false << true;
        QTest::newRow("insert vertex: at the origin") << "add" << QStringList{"ab"} << -2 << false << true;
        QTest::newRow("remove extra vertices: none") << "clear" << QStringList{"ab"} << 0 << false << true;
        QTest::newRow("remove extra vertices: two") << "clear" << QStringList{"aw"} << 0 << true << true;
        QTest::newRow("remove vertex: first") << "remove" << QStringList{"aw"} << 0 << true << true;
        QTest::newRow("remove vertex: last") << "remove" << QStringList{"aw"} << 1 << true << true;
        // offered() gives aw two vertices, so 0 and 1 are the valid indexes and 2 is the first one
        // past the end.
        QTest::newRow("remove vertex: past the end") << "remove" << QStringList{"aw"} << 2 << false << true;
        QTest::newRow("remove vertex: none near") << "remove" << QStringList{"aw"} << -1 << false << true;
    }

    void offered()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, targets);
        QFETCH(int, index);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        LinkActionsCanvas f;
        // Has to come before the record is filled in below, because the "clear" and "remove"
        // commands are built from that record. With two vertices on aw and none on ab, the same
        // command can be seen both shown and hidden.
        f.aw->setPoints({QPointF(200, -50), QPointF(300, -150)});
        QList<unsigned long long> ids;
        for (const QString& target : targets)
            ids.append(f.id(target));
        TLObjPropsRecord record = linkActionsRecord(f.main()->objectWithID(ids.first()));
        // Declared after the fixture and given no parent, so the action is destroyed here, before
        // the canvas it was built with.
        std::unique_ptr<QAction> made;
        TLCanvas* canvas = f.canvas.get();
        if (action == QLatin1String("auto"))
            made = std::make_unique<AutoConnectLinkAction>(canvas, ids, nullptr);
        else if (action == QLatin1String("replace"))
            made = std::make_unique<ReplaceLinkWithTransformerAction>(canvas, ids.first(), nullptr);
        else if (action == QLatin1String("tunnel"))
            made = std::make_unique<CreateTunnelAction>(canvas, ids.first(), nullptr);
        else if (action == QLatin1String("add"))
            made = std::make_unique<LinkAddPointAction>(canvas, ids.first(), index == -2 ? 0 : index,
                                                        index == -2 ? QPointF(0, 0) : QPointF(150, -10), nullptr);
        else if (action == QLatin1String("clear"))
            made = std::make_unique<LinkRemoveExtraPointsAction>(canvas, &record, nullptr);
        else
            made = std::make_unique<LinkRemovePointAction>(canvas, &record, index, nullptr);
        QCOMPARE(made->isVisible(), visible);
        if (visible)
            QCOMPARE(made->isEnabled(), enabled);
    }

    // Bend points: inserted, removed one at a time and cleared, each one undo step named for it; a
    // command with nothing to change leaves no step.
    void bendPoints()
    {
        LinkActionsCanvas f;
        TLCanvas* canvas = f.canvas.get();
        LinkAddPointAction(canvas, f.ab->id(), 0, QPointF(200, -40), nullptr).trigger();
        QCOMPARE(f.ab->points(), (QList<QPointF>{QPointF(200, -40)}));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Vertex on Connection"));
        // With one vertex the connection has two segments, and index 1 is the second. The new
        // vertex therefore lands after the existing one, giving (200, -40), (300, -40); removing
        // index 0 below must leave (300, -40).
        LinkAddPointAction(canvas, f.ab->id(), 1, QPointF(300, -40), nullptr).trigger();
        QCOMPARE(f.ab->points().size(), 2);

        TLObjPropsRecord record = linkActionsRecord(f.ab);
        LinkRemovePointAction(canvas, &record, 0, nullptr).trigger();
        QCOMPARE(f.ab->points(), (QList<QPointF>{QPointF(300, -40)}));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Remove Vertex from Connection"));
        f.stack().undoLast();
        QCOMPARE(f.ab->points().size(), 2);

        // Taken again because the earlier record dates from before the removal and its undo.
        record = linkActionsRecord(f.ab);
        LinkRemoveExtraPointsAction(canvas, &record, nullptr).trigger();
        QVERIFY(f.ab->points().isEmpty());
        QCOMPARE(f.stack().undoText(), QStringLiteral("Remove Extra Vertices on Connection"));
        // Counted after the clearing step, so the second run, which starts from a connection
        // already empty, must add nothing even though its record says there are points to remove.
        const int steps = f.stack().count();
        LinkRemoveExtraPointsAction(canvas, &record, nullptr).trigger(); // the record still lists points
        QCOMPARE(f.stack().count(), steps);
        f.stack().undoLast();
        QCOMPARE(f.ab->points().size(), 2);
    }

    // Double-clicking a connection adds the bend point through the insert-vertex command.
    void doubleClickAddsAVertexAsACommand()
    {
        LinkActionsCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLGraphicsItem* item = controller->selectableGraphicsItemFromID(f.ab->id());
        QVERIFY(item);
        controller->addPointToLink(item, 0, QPointF(210, -30));
        QCOMPARE(f.ab->points(), (QList<QPointF>{QPointF(210, -30)}));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Vertex on Connection"));
    }

    // Create Tunnel and Replace with AttributeManager: one step each, undone in one; a connection gone
    // before the command runs changes nothing.
    void tunnelAndReplacement()
    {
        // Set before the fixture is built, so the document and canvas are created with the setting
        // already off.
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, false);
        LinkActionsCanvas f;
        // The id is copied because the connection is about to leave the document. Looking it up by
        // id works both while it is gone and after undo has brought it back, without touching the
        // old pointer.
        const unsigned long long abId = f.ab->id();
        const int transformers = int(f.main()->transformerNodes().size());
        CreateTunnelAction tunnel(f.canvas.get(), abId, nullptr);
        tunnel.trigger();
        QVERIFY(!f.main()->linkWithID(abId));
        // Counts are relative to the start: from n transformers a tunnel gives n + 2, undo returns
        // to n, the replacement gives n + 1 and its undo n again.
        QCOMPARE(int(f.main()->transformerNodes().size()), transformers + 2);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Create Tunnel"));
        const int steps = f.stack().count();
        // The same action object runs a second time with the id it was built with, which no longer
        // finds a connection.
        tunnel.trigger(); // gone now
        QCOMPARE(f.stack().count(), steps);
        f.stack().undoLast();
        QVERIFY(f.main()->linkWithID(abId));
        QCOMPARE(int(f.main()->transformerNodes().size()), transformers);

        const unsigned long long awId = f.aw->id();
        ReplaceLinkWithTransformerAction(f.canvas.get(), awId, nullptr).trigger();
        QVERIFY(!f.main()->linkWithID(awId));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Replace Link with AttributeManager"));
        QCOMPARE(int(f.main()->transformerNodes().size()), transformers + 1);
        f.stack().undoLast();
        QVERIFY(f.main()->linkWithID(awId));
        QCOMPARE(int(f.main()->transformerNodes().size()), transformers);
    }

    // Auto Connect Attributes: same names join, a name differing only in case joins, nothing else; all
    // the connections' joins are one step; a second run, or one with no match, leaves no step.
    void autoConnect()
    {
        LinkActionsCanvas f;
        // V's only attribute is "code", which matches none of id, NAME and lanes.
        AutoConnectLinkAction(f.canvas.get(), {f.av->id()}, nullptr).trigger();
        QCOMPARE(f.stack().count(), 0);
        QVERIFY(f.attributeJoins(f.v).isEmpty());

        // Two connections go in and one step comes out. B's "lanes" is already fed, so the new
        // joins are those on W, and "width" stays free.
        AutoConnectLinkAction(f.canvas.get(), {f.ab->id(), f.aw->id()}, nullptr).trigger();
        QCOMPARE(f.attributeJoins(f.w), (QStringList{QStringLiteral("id->id"), QStringLiteral("NAME->name")}));
        QCOMPARE(f.stack().count(), 1);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Auto-Connect Attributes"));
        AutoConnectLinkAction(f.canvas.get(), {f.aw->id()}, nullptr).trigger();
        QCOMPARE(f.stack().count(), 1); // every destination is fed already
        f.stack().undoLast();
        QVERIFY(f.attributeJoins(f.w).isEmpty());
    }

    // The model's matching rule: the name table first, then the same name, then the one name that differs
    // only in case (two such names match neither).
    void matchingRule()
    {
        LinkActionsCanvas f;
        TLFeatureType* target = f.w->inputs().first()->featureType();
        target->addAttribute(linkActionsAttribute(QStringLiteral("Lanes")));
        target->addAttribute(linkActionsAttribute(QStringLiteral("LANES")));
        target->addAttribute(linkActionsAttribute(QStringLiteral("identifier")));
        // The table sends "id" to "identifier", which wins over W's own "id". "NAME" finds "name"
        // by ignoring case. "lanes" could be "Lanes" or "LANES", and with two candidates it is
        // left alone, so two joins are made out of three attributes.
        const QList<TLAttributeLink*> made =
            f.main()->connectMatchingAttributes(f.aw, {{QStringLiteral("id"), QStringLiteral("identifier")}});
        QCOMPARE(made.size(), 2);
        QCOMPARE(f.attributeJoins(f.w), (QStringList{QStringLiteral("NAME->name"), QStringLiteral("id->identifier")}));
        QVERIFY(f.main()->connectMatchingAttributes(nullptr, {}).isEmpty());
        QVERIFY(f.main()->connectMatchingAttributes(f.ab, {}).isEmpty()); // B's input has no free "lanes"
    }

    // The connection menu carries the commands: for one connection the tunnel, the attribute and
    // bend-point entries and the properties; for several only what acts on all of them.
    void connectionMenu()
    {
        LinkActionsCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLGraphicsItem* item = controller->selectableGraphicsItemFromID(f.aw->id());
        QVERIFY(item);
        // The item found by id may stand for the connection through its primary item or be the
        // link component itself, so both are tried.
        auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(item->primaryItem());
        if (!link)
            link = qobject_cast<TLLinkComponentGraphicsItem*>(item);
        QVERIFY(link);
        const QList<QPointF> ends = link->visiblePoints();
        QVERIFY(ends.size() >= 2);
        // The middle of the first segment is certain to lie on the line. The points are in the
        // item's own coordinates and the menu wants a scene position, hence the mapping.
        const QPointF onLink = link->mapToScene((ends.at(0) + ends.at(1)) / 2);
        std::unique_ptr<QMenu> menu(controller->createContextMenu(item, onLink));
        QVERIFY(menu);
        const QStringList one = visibleTexts(menu.get());
        const QStringList expected{QStringLiteral("Create Tunnel"), QStringLiteral("Add Breakpoint"),
                                   QStringLiteral("Auto Connect Attributes"),
                                   QStringLiteral("Replace Link with AttributeManager"),
                                   QStringLiteral("Insert Vertex on Connection"), QStringLiteral("Properties...")};
        // Keeps only the expected entries, in menu order. The comparison then fixes their relative
        // order while leaving the menu free to hold other entries between them.
        QStringList inOrder;
        for (const QString& text : one)
            if (expected.contains(text))
                inOrder << text;
        QCOMPARE(inOrder, expected);
        QVERIFY(!one.contains(QStringLiteral("Remove Vertex"))); // no bend points
        // The inserted vertex lands where the menu was opened.
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("LinkAddPoint"))
                action->trigger();
        QCOMPARE(f.aw->points().size(), 1);
        // Vertices are stored in document coordinates, so the scene position has to be converted
        // before the two can be compared.
        QCOMPARE(f.aw->points().first(), controller->mapToDoc(onLink));

        f.canvas->selectObjects({f.ab->id(), f.aw->id()});
        zyvtest::drainEvents();
        // The same item and position are used as before; only the selection differs, so that is
        // what makes the menu drop the entries for a single connection. The new menu is created
        // before reset() deletes the old one.
        menu.reset(controller->createContextMenu(item, onLink));
        const QStringList several = visibleTexts(menu.get());
        QVERIFY(several.contains(QStringLiteral("Auto Connect Attributes")));
        QVERIFY(several.contains(QStringLiteral("Properties...")));
        QVERIFY(!several.contains(QStringLiteral("Create Tunnel")));
        QVERIFY(!several.contains(QStringLiteral("Insert Vertex on Connection")));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc include that follows is needed for its
// meta-object code to be built.
ZYV_TEST_MAIN(TestLinkActions)
#include "tst_linkactions.moc"
