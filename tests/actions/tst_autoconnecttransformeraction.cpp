/*
 * Drives AutoConnectTransformerAction against a small workspace and compares the connections and
 * writer feature types before and after a trigger. AutoConnectCanvas builds the document through
 * direct model calls, the test adds what its case needs, and show() then opens the canvas that the
 * action works on. answerAutoConnect() queues the dialog's reply, so it has to run before
 * trigger(). Results are read back as sorted text lists, which keeps the comparisons independent
 * of the order in which the document holds its nodes and links.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/autoconnecttransformeraction.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "operations/customtransformercreateoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QComboBox>

namespace {

// A reader "roads" (attributes id, name), a Tester "Test" fed by it (outputs PASSED and FAILED) and a
// writer CSV_OUT; the cases add the writer's feature types and what else they need. The canvas shows
// the main document.
struct AutoConnectCanvas
{
    // Builds the document but no canvas, so a case can still add nodes before show() is called.
    // The reader and writer come before the feature types, which name them by CSV_IN and CSV_OUT.
    AutoConnectCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/data/roads.csv"), QStringLiteral("CSV_IN"));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out"), QStringLiteral("CSV_OUT"));
        roads = main->addFeatureType(QStringLiteral("CSV_IN"), QStringLiteral("roads"), QPointF(-300, 0));
        // The two attributes are what the template case looks for later: a writer feature type
        // cloned from roads has to carry id and name in this order.
        for (const char* name : {"id", "name"})
            roads->featureTypes().first()->addAttribute({QString::fromLatin1(name), QStringLiteral("buffer"), QString(), QString()});
        // PASSED and FAILED are added by hand as output ports, and output() finds them again by
        // these names.
        test = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("Test"), QPointF(0, 0), TLObject::INVALID_ID, 1, 0);
        test->addFeatureType(QStringLiteral("PASSED"), TLObjProps::OutputPort);
        test->addFeatureType(QStringLiteral("FAILED"), TLObjProps::OutputPort);
        // This link is present in every case, so the cases compare against a snapshot of the links
        // and not against an empty list.
        main->addFeatureLink(roads->outputs().first()->id(), test->inputs().first()->id());
    }
    // The canvas shows the document owned by this same struct, so it is dropped while that
    // document is still alive.
    ~AutoConnectCanvas() { canvas.reset(); }

    // Called once the case has finished its nodes and links. Draining the events lets the canvas
    // settle before an action is built on it.
    void show()
    {
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    TLMainDoc* main() { return doc.mainDocument(); }
    // Gives null for a name the transformer has no output for; the callers dereference the result,
    // so they pass just PASSED or FAILED.
    TLFeatPort* output(const QString& name) const
    {
        for (TLFeatPort* port : test->outputs())
            if (port->featureType()->name() == name)
                return port;
        return nullptr;
    }
    // Every feature link as "<node>/<port> -> <node>/<port>", sorted.
    QStringList links() const
    {
        QStringList texts;
        for (const TLFeatLink* link : doc.mainDocument()->featureLinks()) {
            // A port whose parent is not a TLNode gets an empty node name, giving "/port" instead
            // of a crash. For a writer feature type, node and port share one name, hence texts
            // such as "Test/PASSED -> PASSED/PASSED".
            const auto end = [](const TLFeatPort* port) {
                const auto* node = dynamic_cast<const TLNode*>(port->parentNode());
                return (node ? node->name() : QString()) + QLatin1Char('/') + port->featureType()->name();
            };
            texts.append(end(link->fromPort()) + QStringLiteral(" -> ") + end(link->toPort()));
        }
        // Expected lists in the data rows must be in sorted order too, for example "Test/FAILED
        // ..." before "Test/PASSED ...".
        texts.sort();
        return texts;
    }
    QStringList writerFeatureTypes() const
    {
        QStringList names;
        // Only nodes under CSV_OUT are listed, so the reader's own FAILED in the "elsewhere" case
        // does not count as a writer feature type.
        for (const TLRecordNode* node : doc.mainDocument()->recordNodeMgr()->getList(QStringLiteral("CSV_OUT")))
            names.append(node->name());
        names.sort();
        return names;
    }

    // Declared before doc, which is given its address; members are destroyed in reverse order, so
    // the delegate outlives the document.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLRecordNode* roads = nullptr;
    TLTransformerNode* test = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// Answers the AutoConnect dialog: OK with the writer CSV_OUT and the feature type to clone (empty: "No").
void answerAutoConnect(const QString& clone)
{
    QZYVScriptedAnswer reply;
    reply.match = QStringLiteral("AutoConnect");
    reply.answer = QStringLiteral("Ok");
    // The keys name the dialog's two inputs. An empty clone takes the "No" path, while "roads"
    // picks the reader's feature type as the template.
    reply.values = {{QStringLiteral("writer"), QStringLiteral("CSV_OUT")}, {QStringLiteral("clone"), clone}};
    QZYVInteraction::pushAnswer(reply);
}

} // namespace

// "Auto Connect...": each output of a transformer to the writer's feature type of its name, made when
// missing, one undo step; outputs that already reach theirs are left alone.
class TestAutoConnectTransformerAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Answers and records are shared by the whole process, so leftovers from one case would
    // otherwise be counted in the next.
    void init() { QZYVInteraction::clear(); }

    void cases_data()
    {
        QTest::addColumn<QStringList>("writerTypes"); // the writer's feature types before
        QTest::addColumn<QString>("extra"); // "junction": PASSED already reaches the writer's through a
                                            // Junction; "elsewhere": a reader feature type "FAILED";
                                            // "connected": both outputs already reach theirs
        QTest::addColumn<QString>("clone"); // the dialog's template, "" for No
        QTest::addColumn<QStringList>("newLinks"); // links made, sorted
        QTest::addColumn<QStringList>("writerAfter");
        QTest::addColumn<bool>("step"); // a step was pushed

        QTest::newRow("both matched by name")
            << QStringList{"FAILED", "PASSED"} << "" << "" << QStringList{"Test/FAILED -> FAILED/FAILED", "Test/PASSED -> PASSED/PASSED"}
            << QStringList{"FAILED", "PASSED"} << true;
        // PASSED is connected indirectly and FAILED has no counterpart and no template, so neither
        // output gives a link and the stack must not grow.
        QTest::newRow("already through a junction: no second connection")
            << QStringList{"PASSED"} << "junction" << "" << QStringList{} << QStringList{"PASSED"} << false;
        QTest::newRow("missing and No: stays unconnected")
            << QStringList{"PASSED"} << "" << "" << QStringList{"Test/PASSED -> PASSED/PASSED"} << QStringList{"PASSED"} << true;
        // The answer is still "No", yet FAILED is made, because the reader CSV_IN already has a
        // feature type of that name to copy from.
        QTest::newRow("missing and No, one of that name elsewhere: copied onto the writer")
            << QStringList{"PASSED"} << "elsewhere" << "" << QStringList{"Test/FAILED -> FAILED/FAILED", "Test/PASSED -> PASSED/PASSED"}
            << QStringList{"FAILED", "PASSED"} << true;
        QTest::newRow("missing, made from the template")
            << QStringList{} << "" << "roads" << QStringList{"Test/FAILED -> FAILED/FAILED", "Test/PASSED -> PASSED/PASSED"}
            << QStringList{"FAILED", "PASSED"} << true;
        QTest::newRow("all already connected: nothing to undo")
            << QStringList{"FAILED", "PASSED"} << "connected" << "" << QStringList{} << QStringList{"FAILED", "PASSED"} << false;
    }
    void cases()
    {
        QFETCH(QStringList, writerTypes);
        QFETCH(QString, extra);
        QFETCH(QString, clone);
        QFETCH(QStringList, newLinks);
        QFETCH(QStringList, writerAfter);
        QFETCH(bool, step);
        AutoConnectCanvas f;
        // Lowered by 100 before each use, so two writer types land at y = -100 and y = -200 and do
        // not overlap.
        qreal y = 0;
        for (const QString& name : writerTypes)
            f.main()->addFeatureType(QStringLiteral("CSV_OUT"), name, QPointF(600, y -= 100));
        if (extra == QLatin1String("junction")) {
            TLTransformerNode* junction = f.main()->addTransformer(QStringLiteral("Junction"), QStringLiteral("J"), QPointF(300, 0));
            f.main()->addFeatureLink(f.output(QStringLiteral("PASSED"))->id(), junction->inputs().first()->id());
            f.main()->addFeatureLink(junction->outputs().first()->id(),
                                     f.main()->recordNodeMgr()->findNode(QStringLiteral("CSV_OUT"), QStringLiteral("PASSED"))->inputs().first()->id());
        } else if (extra == QLatin1String("elsewhere")) {
            f.main()->addFeatureType(QStringLiteral("CSV_IN"), QStringLiteral("FAILED"), QPointF(-300, -200));
        } else if (extra == QLatin1String("connected")) {
            for (const QString& name : writerTypes)
                f.main()->addFeatureLink(f.output(name)->id(),
                                         f.main()->recordNodeMgr()->findNode(QStringLiteral("CSV_OUT"), name)->inputs().first()->id());
        }
        f.show();
        // Taken after the case's own links were added, so what differs afterwards is the action's
        // work alone.
        const QStringList before = f.links();
        const int steps = f.doc.operationStack().count();

        AutoConnectTransformerAction action(f.canvas.get(), f.test->id(), nullptr);
        QCOMPARE(action.text(), QStringLiteral("Auto C&onnect..."));
        QCOMPARE(action.objectName(), QStringLiteral("AutoConnectTransformerAction"));
        // Holds for the "connected" case as well: having nothing left to connect does not hide or
        // grey the action.
        QVERIFY(action.isVisible());
        QVERIFY(action.isEnabled());
        answerAutoConnect(clone);
        action.trigger();
        // A dialog that the queued answer did not match would be counted here.
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);

        // Removes one occurrence per earlier link, so a second copy of an existing connection
        // would stay in the list and fail the comparison. In the "connected" case three links are
        // there before and after, which leaves an empty list.
        QStringList made = f.links();
        for (const QString& link : before)
            made.removeOne(link);
        QCOMPARE(made, newLinks);
        QCOMPARE(f.writerFeatureTypes(), writerAfter);
        QCOMPARE(f.doc.operationStack().count(), steps + (step ? 1 : 0));
        if (!step)
            return;
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Auto Connect Transformer"));
        // One undo takes every connection and new feature type back.
        f.doc.operationStack().undo();
        QCOMPARE(f.links(), before);
        // writerFeatureTypes() returns sorted names, so this equality relies on the rows listing
        // writerTypes in sorted order.
        QCOMPARE(f.writerFeatureTypes(), QStringList(writerTypes.cbegin(), writerTypes.cend()));
        // The undo above removed the cloned types, so they are brought back by redo and looked up
        // anew by name. This also shows that redo restores the attributes and not just the node.
        if (clone == QLatin1String("roads")) {
            f.doc.operationStack().redo();
            QStringList attributes;
            for (const TLAttribute* a : f.main()->recordNodeMgr()->findNode(QStringLiteral("CSV_OUT"), QStringLiteral("FAILED"))
                                            ->featureTypes().first()->attributes())
                attributes.append(a->name());
            QCOMPARE(attributes, (QStringList{"id", "name"}));
        }
    }

    // Nothing happens: the dialog is cancelled, the transformer is inside a custom transformer (no
    // dialog either), the identifier is not a transformer.
    void nothingHappens()
    {
        AutoConnectCanvas f;
        f.main()->addFeatureType(QStringLiteral("CSV_OUT"), QStringLiteral("PASSED"), QPointF(600, 0));
        f.show();
        const QStringList before = f.links();
        AutoConnectTransformerAction action(f.canvas.get(), f.test->id(), nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("AutoConnect"), QStringLiteral("Cancel"));
        action.trigger();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(f.links(), before);
        // The fixture's direct model calls leave no steps, so the stack is empty unless the action
        // pushed something.
        QCOMPARE(f.doc.operationStack().count(), 0);

        // The reader's id exists but does not belong to a transformer, so node() is null. The
        // record count staying at 1 proves that no second dialog came up.
        AutoConnectTransformerAction onReader(f.canvas.get(), f.roads->id(), nullptr);
        QCOMPARE(onReader.node(), nullptr);
        onReader.trigger();
        QCOMPARE(QZYVInteraction::records().size(), 1);

        // Making the definition and its inner Tester leaves no undo step either, which the last
        // check of this test depends on.
        TLSubDoc* sub = CustomTransformerCreateOperation::createDefinition(
            f.doc, {{QStringLiteral("TITLE"), QStringLiteral("Inner")}});
        TLTransformerNode* inner = sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("InnerTest"), QPointF(0, 0));
        TLCanvas innerCanvas(sub);
        innerCanvas.show();
        zyvtest::drainEvents();
        AutoConnectTransformerAction inside(&innerCanvas, inner->id(), nullptr);
        // Unlike the reader case, the node is found here; it is its place inside a custom
        // transformer that stops the action.
        QVERIFY(inside.node());
        inside.trigger();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(f.doc.operationStack().count(), 0);
    }

    void objectThatRefusesItHidesIt()
    {
        AutoConnectCanvas f;
        f.show();
        // This is the canvas's own record, so the property set on it is seen by the actions
        // constructed afterwards. The two temporaries below read the state anew, first with the
        // action's name in the list and then with a different one.
        auto* shown = dynamic_cast<TLObjPropsRecord*>(f.canvas->objectInfo(f.test->id()));
        QVERIFY(shown);
        shown->setProperty(TLObjProps::HiddenActionsProperty, QStringList{QStringLiteral("AutoConnectTransformerAction")});
        QVERIFY(!AutoConnectTransformerAction(f.canvas.get(), f.test->id(), nullptr).isVisible());
        shown->setProperty(TLObjProps::HiddenActionsProperty, QStringList{QStringLiteral("Other")});
        QVERIFY(AutoConnectTransformerAction(f.canvas.get(), f.test->id(), nullptr).isVisible());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
ZYV_TEST_MAIN(TestAutoConnectTransformerAction)
#include "tst_autoconnecttransformeraction.moc"
