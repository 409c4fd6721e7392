/*
 * Triggers the commands that insert bookmarks, loops and transformers and reads the outcome from
 * the document model, the operation stack, the telemetry records and the scripted dialogs. The
 * simpler tests share a canvas with three transformers; those on custom transformers build their
 * own documents, in which a custom transformer is a sub-document that other documents use. The
 * catalogue, the telemetry sink and the dialog script are shared by the whole process, so the
 * tests load, clear or restart them before relying on them. The last test follows an upgrade
 * through insertion, undo and redo.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "commands/tlinsertbookmarkaction.h"
#include "commands/tlinsertviewertransformeraction.h"
#include "commands/tlinsertloopaction.h"
#include "commands/tlinserttransformeraction.h"
#include "commands/tlinserttransformerinputaction.h"
#include "telemetry/telemetrysink.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/xmlcomponentwriter.h"
#include "zyvtestfiles.h"

#include <QBuffer>
#include <QDir>

namespace {

// Supplies a TLDocCanvasNotifier for the documents of a super document. The new notifier is
// returned as a raw pointer and the delegate keeps no reference to it.
class InsertCanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// A shown canvas with three transformers in a row.
struct InsertCanvas
{
    InsertCanvas()
    {
        // The nodes are N0, N1 and N2 at x = 0, 300 and 600, all at y = 0.
        for (int i = 0; i < 3; ++i)
            nodes.append(doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1").arg(i),
                                                            QPointF(300 * i, 0)));
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(1200, 800);
        canvas->show();
        // itemBounds() dereferences the graphics item of each node, so the items must exist before
        // a test asks for the bounds.
        zyvtest::drainEvents();
    }
    // The canvas goes before the document it shows.
    ~InsertCanvas() { canvas.reset(); }
    void selectAll()
    {
        QList<TLObjectID> ids;
        for (TLTransformerNode* node : nodes)
            ids.append(node->id());
        canvas->selectObjects(ids);
    }
    // The scene rectangle around the three transformers.
    // The nodes as the canvas shows them whole (their banners with their rows).
    QRectF itemBounds() const
    {
        // united() returns the other rectangle when one is null, so the first node sets the bounds
        // and the origin is not drawn in.
        QRectF bounds;
        for (TLTransformerNode* node : nodes)
            bounds = bounds.united(canvas->graphicsDelegate()->topLevelItemForID(node->id())->sceneBoundingRect());
        return bounds;
    }
    QSet<TLObjectID> nodeIds() const
    {
        QSet<TLObjectID> ids;
        for (TLTransformerNode* node : nodes)
            ids.insert(node->id());
        return ids;
    }
    // The delegate is declared before the document, which takes its address on construction, so it
    // is also destroyed after it. The canvas comes last for the same reason.
    InsertCanvasDelegate delegate;
    TLSuperDoc doc{&delegate};
    QList<TLTransformerNode*> nodes;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

class TestInsertCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void containerAroundTheSelectionIsGrownByTheSpacings_data();
    void containerAroundTheSelectionIsGrownByTheSpacings();
    void containerAtAPointIgnoresTheSelection();
    void disabledWithoutAWritableCanvas();
    void transformerConnectsToTheSelection();
    void customTransformerEntriesOnlyOnACustomTransformer();
    void insertionsRecordTelemetry_data();
    void insertionsRecordTelemetry();
    void customTransformerNeverHoldsItself();
    void changedCustomTransformerOffersUpgrade_data();
    void changedCustomTransformerOffersUpgrade();
    void upgradeOnInsertReplacesTheDefinitionAsOneStep();
};

// Qt Test calls this once, before the first test. The transformer types that the tests name, such
// as Sorter and AttributeManager, need the loaded catalogue.
void TestInsertCommands::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestInsertCommands::containerAroundTheSelectionIsGrownByTheSpacings_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("horizontal"); // multiplier of the horizontal spacer on each side
    QTest::addColumn<double>("vertical"); // multiplier of the vertical spacer above and below
    QTest::newRow("bookmark") << false << 0.5 << 1.0;
    QTest::newRow("loop") << true << 1.0 << 1.5;
}

void TestInsertCommands::containerAroundTheSelectionIsGrownByTheSpacings()
{
    QFETCH(bool, loop);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    InsertCanvas c;
    c.selectAll();
    // Measured before the command runs, so the expected size rests on the nodes as they were when
    // selected.
    const QRectF bounds = c.itemBounds();
    std::unique_ptr<TLInsertContainerAction> action;
    if (loop)
        action = std::make_unique<TLInsertLoopAction>(c.canvas.get(), true, QPointF(), nullptr);
    else
        action = std::make_unique<TLInsertBookmarkAction>(c.canvas.get(), true, QPointF(), nullptr);
    zyvtest::drainEvents();
    // QAction::trigger() does nothing on a disabled action, so the state is checked first;
    // otherwise a disabled command would only show as a missing container.
    QVERIFY(action->isEnabled());
    action->trigger();

    // value(0) gives a null pointer for an empty list, which the check below catches. The cast
    // gives both branches of the conditional the common type TLContainerNode*.
    TLContainerNode* container = loop ? static_cast<TLContainerNode*>(c.doc.mainDocument()->loopNodes().value(0))
                                      : c.doc.mainDocument()->bookmarkNodes().value(0);
    QVERIFY(container);
    QCOMPARE(container->storedContents(), c.nodeIds());
    const TLGUITheme* theme = TLGUITheme::instance();
    // The margins lie on both sides, hence the factor 2: a bookmark adds 1 horizontal and 2
    // vertical spacers in all, a loop 2 and 3. The banner is added to the height once.
    const QSizeF expected(bounds.width() + 2 * horizontal * theme->horizontalSpacer(),
                          bounds.height() + 2 * vertical * theme->verticalSpacer()
                              + theme->bannerHeight(TLObjProps::Container));
    QCOMPARE(container->size(), expected);
    QCOMPARE(c.doc.operationStack().count(), 1);
    // The command starts again from its own point the next time.
    QCOMPARE(action->point(), QPointF());
}

// All three nodes are selected, yet the action is built with false where the test above passes
// true, so the bookmarks must not take the selection in. The same action is triggered twice and
// must make a new bookmark each time.
void TestInsertCommands::containerAtAPointIgnoresTheSelection()
{
    InsertCanvas c;
    c.selectAll();
    TLInsertBookmarkAction action(c.canvas.get(), false, QPointF(40, -900), nullptr);
    zyvtest::drainEvents();
    action.trigger();
    action.trigger();
    const QList<TLBookmarkNode*> bookmarks = c.doc.mainDocument()->bookmarkNodes();
    QCOMPARE(bookmarks.size(), 2);
    for (const TLBookmarkNode* bookmark : bookmarks)
        QVERIFY(bookmark->storedContents().isEmpty());
    QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    // With Qt::WidgetShortcut the key works only while the widget that holds the action has the
    // focus, so it does not fire from other parts of the window.
    QCOMPARE(action.shortcutContext(), Qt::WidgetShortcut);
    QCOMPARE(action.text(), QStringLiteral("Insert &Bookmark"));
}

void TestInsertCommands::disabledWithoutAWritableCanvas()
{
    InsertCanvas c;
    TLInsertViewerTransformerAction inspector(c.canvas.get(), QPointF(), nullptr);
    zyvtest::drainEvents();
    QCOMPARE(inspector.objectName(), QStringLiteral("InsertInspector"));
    QVERIFY(inspector.isEnabled());
    c.canvas->toggleReadOnly();
    // The state is refreshed by hand, so the check does not depend on the canvas announcing the
    // change.
    inspector.updateState();
    QVERIFY(!inspector.isEnabled());
    inspector.changeCanvas(nullptr);
    QVERIFY(!inspector.isEnabled());
    // A direct call bypasses the disabled state, so the slot itself must cope with a null canvas
    // and record nothing.
    inspector.onTriggered();
    QCOMPARE(c.doc.operationStack().count(), 0);
}

void TestInsertCommands::transformerConnectsToTheSelection()
{
    InsertCanvas c;
    c.canvas->selectObject(c.nodes.first()->id());
    // The false marks a transformer from the catalogue; the tests on custom transformers pass
    // true. The 0 is the component that telemetry reports as the context of the action.
    TLInsertTransformerAction action(QStringLiteral("AttributeManager"), false, c.canvas.get(), -1, 0,
                                     QPointF(100, 400), nullptr);
    QCOMPARE(action.statusTip(), QStringLiteral("Insert a new AttributeManager transformer"));
    action.onTriggered();
    // The new transformer makes four nodes, and one link joins it to the selected N0. Both belong
    // to a single step, so one undo takes back node and link together.
    QCOMPARE(c.doc.mainDocument()->transformerNodes().size(), 4);
    QCOMPARE(c.doc.mainDocument()->featureLinks().size(), 1);
    QCOMPARE(c.doc.operationStack().count(), 1);
}

void TestInsertCommands::customTransformerEntriesOnlyOnACustomTransformer()
{
    InsertCanvas c;
    // This canvas shows the main document, not a custom transformer, so the entry has to be hidden
    // as well as disabled. For an action without a canvas only the enabled state is checked.
    TLInsertTransformerInputAction input(c.canvas.get(), QPointF(), nullptr);
    QVERIFY(!input.isVisible());
    QVERIFY(!input.isEnabled());
    TLInsertTransformerInputAction unbound(nullptr, QPointF(), nullptr);
    QVERIFY(!unbound.isEnabled());
}

void TestInsertCommands::insertionsRecordTelemetry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("component");
    QTest::newRow("bookmark") << "bookmark" << "bookmark_added" << 0;
    QTest::newRow("loop") << "loop" << "loop_added" << 0;
    // The component 5 differs from the 0 of the other rows, which shows that the value given to
    // the constructor reaches the record unchanged.
    QTest::newRow("transformer from the gallery") << "transformer" << "transformer_added" << 5;
}

void TestInsertCommands::insertionsRecordTelemetry()
{
    QFETCH(QString, kind);
    QFETCH(QString, event);
    QFETCH(int, component);
    auto& sink = zyv::internal::_v0::telemetry::TelemetrySink::instance();
    // The session must be running before the insertion, and records left from earlier are dropped
    // so that exactly one can be expected below.
    sink.startTelemetrySession();
    sink.clearRecordedEvents();
    InsertCanvas c;
    // The record takes its document.uuid from this parameter, so a known value is set before the
    // action is triggered.
    c.doc.mainDocument()->setParameterValue(QStringLiteral("ZYV_DOCUMENT_GUID"), QStringLiteral("guid-1"));
    std::unique_ptr<QAction> action;
    if (kind == QLatin1String("bookmark"))
        action = std::make_unique<TLInsertBookmarkAction>(c.canvas.get(), false, QPointF(0, 500), nullptr);
    else if (kind == QLatin1String("loop"))
        action = std::make_unique<TLInsertLoopAction>(c.canvas.get(), false, QPointF(0, 500), nullptr);
    else
        action = std::make_unique<TLInsertTransformerAction>(QStringLiteral("Sorter"), false, c.canvas.get(), -1,
                                                             component, QPointF(0, 500), nullptr);
    action->trigger();
    QCOMPARE(c.doc.operationStack().count(), 1);

    QList<zyv::internal::_v0::telemetry::TelemetryRecord> added;
    // Records of other spans are allowed and passed over; just one may belong to the "document"
    // span.
    for (const auto& record : sink.recordedEvents()) {
        if (record.span == QLatin1String("document"))
            added.append(record);
    }
    // A failing QCOMPARE returns from the test at once, so the session is stopped before the
    // records are checked and does not run on into later tests.
    sink.stopTelemetrySession();
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().event, event);
    const QJsonObject attributes = added.first().attributes;
    QCOMPARE(attributes.value(QStringLiteral("action_context_component")).toInt(), component);
    QCOMPARE(attributes.value(QStringLiteral("document.scope")).toString(), QStringLiteral("root"));
    QCOMPARE(attributes.value(QStringLiteral("document.type")).toString(), QStringLiteral("workspace"));
    QCOMPARE(attributes.value(QStringLiteral("document.uuid")).toString(), QStringLiteral("guid-1"));
    if (kind == QLatin1String("transformer"))
        QCOMPARE(attributes.value(QStringLiteral("transformer.type")).toString(), QStringLiteral("Sorter"));
}

// A definition may not be inserted into itself, nor into any definition that it holds directly or
// through others. The test asks canAddCustomTransformer() first and then runs the command against
// the same rule.
void TestInsertCommands::customTransformerNeverHoldsItself()
{
    InsertCanvasDelegate delegate;
    TLSuperDoc doc(&delegate);
    TLSubDoc* inner = doc.createSubDocument(QStringLiteral("Inner"));
    TLSubDoc* outer = doc.createSubDocument(QStringLiteral("Outer"));
    TLSubDoc* other = doc.createSubDocument(QStringLiteral("Other"));
    outer->addSubDocTransformer(inner, false); // Outer holds Inner
    // Inner is refused inside Inner directly, and Outer is refused because it already holds Inner.
    // The other direction stays open: Outer may take a second Inner.
    QVERIFY(!inner->canAddCustomTransformer(QStringLiteral("Inner")));
    QVERIFY(!inner->canAddCustomTransformer(QStringLiteral("Outer")));
    QVERIFY(outer->canAddCustomTransformer(QStringLiteral("Inner")));
    QVERIFY(inner->canAddCustomTransformer(QStringLiteral("Other")));
    QVERIFY(inner->canAddCustomTransformer(QStringLiteral("AttributeManager"))); // no custom transformer
    other->addSubDocTransformer(outer, false); // Other holds Outer holds Inner
    // Other was accepted above while it was still empty. It now reaches Inner through Outer, so
    // the answer has to follow the present contents at any depth.
    QVERIFY(!inner->canAddCustomTransformer(QStringLiteral("Other")));

    // The command inserts nothing where the definition would hold itself.
    TLCanvas canvas(inner);
    canvas.resize(800, 600);
    canvas.show();
    zyvtest::drainEvents();
    const int before = int(inner->transformerNodes().size());
    TLInsertTransformerAction action(QStringLiteral("Outer"), true, &canvas, -1, 0, QPointF(0, 0), nullptr);
    action.onTriggered();
    QCOMPARE(int(inner->transformerNodes().size()), before);
    // Building the definitions directly on the documents leaves no steps on the stack, so 0 means
    // that the command recorded none.
    QCOMPARE(doc.operationStack().count(), 0);
}

void TestInsertCommands::changedCustomTransformerOffersUpgrade_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("inserted");
    QTest::newRow("cancel inserts nothing") << "Cancel" << false;
    QTest::newRow("no inserts the copy as it is") << "No" << true;
    // Without a transformer file to upgrade from, the failure is shown and nothing is inserted.
    QTest::newRow("yes without a transformer file") << "Yes" << false;
}

// Inserting a definition marked as upgradable asks first. Cancel stops the insertion, No goes on
// with the embedded copy, and Yes tries the upgrade, which fails here and ends the insertion as
// well.
void TestInsertCommands::changedCustomTransformerOffersUpgrade()
{
    QFETCH(QString, answer);
    QFETCH(bool, inserted);
    QZYVInteraction::clear();
    InsertCanvasDelegate delegate;
    TLSuperDoc doc(&delegate);
    TLSubDoc* changed = doc.createSubDocument(QStringLiteral("Changed"));
    changed->setUpgradable(true);
    TLSubDoc* host = doc.createSubDocument(QStringLiteral("Host"));
    TLCanvas canvas(host);
    canvas.resize(800, 600);
    canvas.show();
    zyvtest::drainEvents();
    // Both answers are queued before the trigger and matched by a part of the message. The second
    // is needed only in the "Yes" row; in the others it stays unused, which does no harm.
    QZYVInteraction::pushAnswer(QStringLiteral("modified since it was embedded"), answer);
    QZYVInteraction::pushAnswer(QStringLiteral("could not be upgraded"), QStringLiteral("Ok"));
    TLInsertTransformerAction action(QStringLiteral("Changed"), true, &canvas, -1, 0, QPointF(0, 0), nullptr);
    action.onTriggered();
    QCOMPARE(host->transformerNodes().size(), inserted ? 1 : 0);
    QCOMPARE(doc.operationStack().count(), inserted ? 1 : 0);
    // No row replaces the definition, so the mark must survive even the failed upgrade; a later
    // insertion can then ask again.
    QVERIFY(changed->isUpgradable());
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().first().text,
             QStringLiteral("The transformer 'Changed' has been modified since it was embedded."));
    // The question is the first record in each row. Only "Yes" leads to the failure message, which
    // is then the last one.
    if (answer == QLatin1String("Yes")) {
        QVERIFY(QZYVInteraction::last().text.contains(QStringLiteral("could not be upgraded")));
        QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("no transformer file")));
    }
}

namespace {

// Port names of one side of a transformer, in order.
QStringList insertcmdPortNames(const TLTransformerNode* node, TLObjProps::PortType side)
{
    QStringList names;
    for (const TLFeatureType* port : node->featureTypes(side))
        names.append(port->name());
    return names;
}

// Keeps the order in which the document returns its transformers. Callers compare the whole list,
// so an extra transformer fails the check just as a missing one does.
QStringList insertcmdTransformerNames(const TLDoc* doc)
{
    QStringList names;
    for (const TLTransformerNode* node : doc->transformerNodes())
        names.append(node->name());
    return names;
}

// Writes a transformer file for `name` whose version 2 body is the clip of everything in `source`, and
// hands it to the catalogue.
void insertcmdInstallDefinition(TLSuperDoc& superDoc, TLSubDoc* source, const QString& name)
{
    QByteArray clip;
    {
        // The inner scope destroys the saver, the writer and the buffer before the clip is read,
        // so nothing they still hold can be missing from it.
        QBuffer buffer(&clip);
        buffer.open(QIODevice::WriteOnly);
        XMLComponentWriter writer(&buffer, superDoc.documentType());
        TLSuperDocSaver saver(&superDoc, writer, false);
        const QList<TLObject*> objects = source->topLevelObjects();
        QVERIFY2(saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), source),
                 qPrintable(saver.errorString()));
    }
    // The ports in this header are fixed and must agree with the input and output nodes of the
    // source: In, Out and Rejected. The clip is trimmed so that BODY_BEGIN and BODY_END stay on
    // lines of their own without blank lines between.
    QByteArray file = "ZQX0001\n#! TITLE=\"" + name.toUtf8() + "\"\n\n# TRANSFORMER_BEGIN " + name.toUtf8()
        + "\nVERSION 2\nINPUT_PORT In\nOUTPUT_PORT Out\nOUTPUT_PORT Rejected\nDEFAULT_MACRO " + name.toUtf8()
        + "_WORKSPACE_NAME\nBODY_BEGIN\n" + clip.trimmed() + "\nBODY_END\n# TRANSFORMER_END\n";
    const QString folder = QDir::homePath() + QStringLiteral("/insert-upgrade");
    // mkpath() also succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zqx");
    QVERIFY(zyvtest::writeAll(path, file));
    // The version asked for must be the one written into the header above, here 2.
    QVERIFY(TransformerMgr::instance().loadRemoteTransformer(path, 2));
}

} // namespace

// Installs version 2 of a definition, embeds version 1 in another document with a linked user, and
// inserts it into a third place with the answer "Yes". The upgrade must reach the existing user as
// well as the new one, and undo and redo must move between the two states without losing the link.
void TestInsertCommands::upgradeOnInsertReplacesTheDefinitionAsOneStep()
{
    QZYVInteraction::clear();
    // The changed definition as its file has it: one input, two outputs, a Tester inside.
    {
        // This document ends with the block, so the newer definition reaches the rest of the test
        // only through the installed file.
        TLSuperDoc source;
        TLSubDoc* newer = source.createSubDocument(QStringLiteral("Reshaper"));
        newer->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
        newer->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"), QPointF(200, 0));
        newer->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
        newer->addSubDocIONode(QStringLiteral("Rejected"), TLSubDocIONode::Output, QPointF(400, 100));
        insertcmdInstallDefinition(source, newer, QStringLiteral("Reshaper"));
        // A failing QVERIFY in the helper returns only from the helper, so the test has to look
        // for the failure and stop here itself.
        if (QTest::currentTestFailed())
            return;
    }

    // The embedded copy: one input, one output, a Sorter inside; one user whose ports are linked.
    InsertCanvasDelegate delegate;
    TLSuperDoc doc(&delegate);
    TLSubDoc* embedded = doc.createSubDocument(QStringLiteral("Reshaper"));
    embedded->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    embedded->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Order"), QPointF(200, 0));
    embedded->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    // The mark is what makes the insertion below ask about an upgrade.
    embedded->setUpgradable(true);
    TLMainDoc* main = doc.mainDocument();
    TLTransformerNode* feeder = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Feed"), QPointF(0, 0));
    TLTransformerNode* user = main->addSubDocTransformer(embedded, false, QPointF(300, 0));
    QVERIFY(main->addFeatureLink(feeder->outputs().first()->id(), user->inputs().first()->id()));
    // The checks look the user up by its id each time, so they do not rely on the node staying the
    // same object through upgrade, undo and redo.
    const TLObjectID userId = user->id();
    TLSubDoc* host = doc.createSubDocument(QStringLiteral("Host"));

    // The canvas shows Host, while the existing user sits in the main document, so the upgrade has
    // to reach beyond the document on display.
    TLCanvas canvas(host);
    canvas.resize(800, 600);
    canvas.show();
    zyvtest::drainEvents();
    QZYVInteraction::pushAnswer(QStringLiteral("modified since it was embedded"), QStringLiteral("Yes"));
    TLInsertTransformerAction action(QStringLiteral("Reshaper"), true, &canvas, -1, 0, QPointF(0, 0), nullptr);
    action.onTriggered();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);

    // QCOMPARE inside a lambda leaves only the lambda: a failure is recorded, but the calling test
    // goes on.
    const auto checkUpgraded = [&] {
        QCOMPARE(embedded->version(), 2);
        QVERIFY(!embedded->isUpgradable());
        QCOMPARE(insertcmdTransformerNames(embedded), QStringList{QStringLiteral("Check")});
        // The three nodes are In, Out and Rejected; the original has two, In and Out.
        QCOMPARE(embedded->subDocNodes().size(), 3);
        auto* u = dynamic_cast<TLTransformerNode*>(main->objectWithID(userId));
        QVERIFY(u);
        QCOMPARE(insertcmdPortNames(u, TLObjProps::InputPort), QStringList{QStringLiteral("In")});
        QCOMPARE(insertcmdPortNames(u, TLObjProps::OutputPort),
                 (QStringList{QStringLiteral("Out"), QStringLiteral("Rejected")}));
        // The link at the port that remained is still there.
        QCOMPARE(main->featureLinks().size(), 1);
    };
    // Undo has to bring back the upgradable mark and the version along with the contents, so that
    // the embedded copy can be offered for upgrade again.
    const auto checkOriginal = [&] {
        QCOMPARE(embedded->version(), 1);
        QVERIFY(embedded->isUpgradable());
        QCOMPARE(insertcmdTransformerNames(embedded), QStringList{QStringLiteral("Order")});
        QCOMPARE(embedded->subDocNodes().size(), 2);
        auto* u = dynamic_cast<TLTransformerNode*>(main->objectWithID(userId));
        QVERIFY(u);
        QCOMPARE(insertcmdPortNames(u, TLObjProps::OutputPort), QStringList{QStringLiteral("Out")});
        QCOMPARE(main->featureLinks().size(), 1);
    };

    // The upgrade is one step, the insertion of the upgraded transformer the next.
    checkUpgraded();
    QCOMPARE(host->transformerNodes().size(), 1);
    // Both outputs on the inserted node show that it was built from the definition after the
    // upgrade, not before.
    QCOMPARE(insertcmdPortNames(host->transformerNodes().first(), TLObjProps::OutputPort),
             (QStringList{QStringLiteral("Out"), QStringLiteral("Rejected")}));
    QCOMPARE(doc.operationStack().count(), 2);
    // Of the two steps, the first undo removes only the inserted transformer and leaves the
    // definition upgraded. The second restores the old definition and the ports of its user.
    doc.operationStack().undo();
    QCOMPARE(host->transformerNodes().size(), 0);
    QCOMPARE(doc.operationStack().undoText(), QStringLiteral("Upgrade Embedded Custom Transformer"));
    checkUpgraded();
    doc.operationStack().undo();
    checkOriginal();
    // Redo repeats the order of the command: the definition first, then the transformer that uses
    // it.
    doc.operationStack().redo();
    checkUpgraded();
    doc.operationStack().redo();
    QCOMPARE(host->transformerNodes().size(), 1);
}

ZYV_TEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
