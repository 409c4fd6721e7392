#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/createcustomtransformeraction.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "dialogs/tlcreatetransformerdlg.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QLineEdit>

namespace {

// Three transformers in a row, A -> B -> C, and a reader feature type "roads" into A; bookmarks and a
// loop are added by the cases, each holding the objects it is given (sticky, so its area does not
// decide). The canvas shows the main document.
struct CustomTransformerCanvas
{
    CustomTransformerCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/data/roads.csv"), QStringLiteral("CSV_1"));
        roads = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(-300, 0));
        a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        c = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(600, 0));
        main->addFeatureLink(roads->outputs().first()->id(), a->inputs().first()->id());
        main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        main->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
        canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~CustomTransformerCanvas() { canvas.reset(); }

    TLMainDoc* main() { return doc.mainDocument(); }
    TLContainerNode* container(const QString& kind, const QString& name, const QList<TLObjectID>& contents, bool collapsed)
    {
        TLContainerNode* box = nullptr;
        if (kind == QLatin1String("loop")) {
            box = main()->addLoop(name, QRectF(-50, -50, 100, 100));
        } else {
            auto* bookmark = main()->addBookmark(name, QRectF(-50, -50, 100, 100));
            bookmark->setSticky(true);
            box = bookmark;
        }
        box->addToContents(contents);
        if (collapsed)
            box->setCollapsed(true);
        zyvtest::drainEvents();
        return box;
    }
    // The object of a case's name: a transformer, "roads", "roads port", or a container made before.
    TLObjectID idOf(const QString& name) const
    {
        if (name == QLatin1String("roads"))
            return roads->id();
        if (name == QLatin1String("roads port"))
            return roads->outputs().first()->id();
        for (TLNode* node : doc.mainDocument()->getNodes(TLObjProps::Node))
            if (node->name() == name)
                return node->id();
        return TLObject::INVALID_ID;
    }
    QList<TLObjectID> idsOf(const QStringList& names) const
    {
        QList<TLObjectID> ids;
        for (const QString& name : names)
            ids.append(idOf(name));
        return ids;
    }

    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLRecordNode* roads = nullptr;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// Answers the create dialog with OK under `name`; the name it proposed goes to `proposed`.
void answerCreate(const QString& name, QString* proposed, int attributeReferences = 0)
{
    QZYVScriptedAnswer reply;
    reply.match = QStringLiteral("Create Custom Transformer");
    reply.answer = QStringLiteral("Ok");
    reply.handler = [name, proposed, attributeReferences](QDialog& d) {
        auto& dialog = static_cast<TLCreateTransformerDlg&>(d);
        if (proposed)
            *proposed = dialog.properties()->nameField()->text();
        dialog.properties()->nameField()->setText(name);
        dialog.resolveBox()->setCurrentIndex(attributeReferences);
        return QString();
    };
    QZYVInteraction::pushAnswer(reply);
}

// The names of the nodes of a document, sorted.
QStringList nodeNames(const TLDoc* doc)
{
    QStringList names;
    if (doc)
        for (const TLNode* node : doc->getNodes(TLObjProps::Node))
            names.append(node->name());
    names.sort();
    return names;
}

} // namespace

// "Create Custom Transformer...": which objects a trigger takes (bookmarks and loops widened), the
// default title, the refusal of containers holding what may not move, the dialog's answers, the one
// undo step and the two forms of the action.
class TestCreateCustomTransformerAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void textsAndForms()
    {
        CustomTransformerCanvas f;
        CreateCustomTransformerAction action(f.canvas.get(), {}, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("CreateCustomTransformerAction"));
        QCOMPARE(action.text(), QStringLiteral("Create Cu&stom Transformer..."));
        QCOMPARE(action.toolTip(), QStringLiteral("Insert Custom Transformer"));
        QCOMPARE(action.statusTip(), QStringLiteral("Create and insert a new Custom Transformer from selected objects"));
        QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QVERIFY(!action.icon().isNull());
        QCOMPARE(action.parent(), f.canvas.get());
        QVERIFY(action.isVisible());
        QVERIFY(action.isEnabled());

        // The canvas is read-only: disabled, and a trigger asks nothing.
        f.canvas->toggleReadOnly();
        action.updateState();
        QVERIFY(!action.isEnabled());
        action.onTriggered();
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // The document tab area's form follows the current canvas: disabled without one, and while the
    // current one is read-only.
    void tabAreaFormFollowsTheCurrentCanvas()
    {
        CustomTransformerCanvas f;
        TLSuperDocView view(false, &f.doc, nullptr);
        CreateCustomTransformerAction action(&view);
        QCOMPARE(action.parent(), &view);
        action.canvasChanged(nullptr);
        QVERIFY(!action.isEnabled());
        action.canvasChanged(f.canvas.get());
        QVERIFY(action.isEnabled());
        Q_EMIT view.currentCanvasChanged(nullptr);
        QVERIFY(!action.isEnabled());
        f.canvas->toggleReadOnly();
        Q_EMIT view.currentCanvasChanged(f.canvas.get());
        QVERIFY(!action.isEnabled());
    }

    // An action for one object that lists it among the actions it does not offer is not shown; for
    // several objects the list is not asked.
    void objectThatRefusesItHidesIt()
    {
        CustomTransformerCanvas f;
        // As a workspace file gives the set back: a list.
        auto* shown = dynamic_cast<TLObjPropsRecord*>(f.canvas->objectInfo(f.a->id()));
        QVERIFY(shown);
        shown->setProperty(TLObjProps::HiddenActionsProperty, QStringList{QStringLiteral("CreateCustomTransformerAction")});
        QVERIFY(!CreateCustomTransformerAction(f.canvas.get(), {f.a->id()}, nullptr).isVisible());
        QVERIFY(CreateCustomTransformerAction(f.canvas.get(), {f.b->id()}, nullptr).isVisible());
        QVERIFY(CreateCustomTransformerAction(f.canvas.get(), {f.a->id(), f.b->id()}, nullptr).isVisible());
    }

    // The selection cases: what goes in, the proposed name, and the step.
    void selections_data()
    {
        QTest::addColumn<QString>("containers"); // "kind name collapsed(0/1) member,member; ..."
        QTest::addColumn<QStringList>("given"); // identifiers of the action, by name; empty: the selection
        QTest::addColumn<QStringList>("selected"); // selected on the canvas
        QTest::addColumn<QString>("proposed"); // the default title the dialog shows
        QTest::addColumn<QStringList>("inside"); // nodes of the new definition but its input and output nodes
        QTest::addColumn<QStringList>("left"); // transformers left in the main document

        QTest::newRow("nothing: empty custom transformer")
            << "" << QStringList{} << QStringList{} << "" << QStringList{} << QStringList{"A", "B", "C", "Made"};
        QTest::newRow("only a feature type selected: empty custom transformer")
            << "" << QStringList{} << QStringList{"roads"} << "" << QStringList{} << QStringList{"A", "B", "C", "Made"};
        QTest::newRow("selection of transformers")
            << "" << QStringList{} << QStringList{"A", "B"} << "" << QStringList{"A", "B"} << QStringList{"C", "Made"};
        QTest::newRow("single bookmark, expanded")
            << "bookmark Tidy 0 A,B" << QStringList{"Tidy"} << QStringList{} << "Tidy" << QStringList{"A", "B", "Tidy"}
            << QStringList{"C", "Made"};
        QTest::newRow("single bookmark, collapsed")
            << "bookmark Tidy 1 B,C" << QStringList{"Tidy"} << QStringList{} << "Tidy" << QStringList{"B", "C", "Tidy"}
            << QStringList{"A", "Made"};
        QTest::newRow("bookmark after exactly its contents")
            << "bookmark Tidy 0 A,B" << QStringList{"A", "B", "Tidy"} << QStringList{} << "Tidy"
            << QStringList{"A", "B", "Tidy"} << QStringList{"C", "Made"};
        QTest::newRow("bookmark before exactly its contents")
            << "bookmark Tidy 0 A,B" << QStringList{"Tidy", "A", "B"} << QStringList{} << ""
            << QStringList{"A", "B", "Tidy"} << QStringList{"C", "Made"};
        QTest::newRow("collapsed bookmark first, then others")
            << "bookmark Tidy 1 A" << QStringList{"Tidy", "C"} << QStringList{} << "Tidy"
            << QStringList{"A", "B", "C", "Tidy"} << QStringList{"Made"};
        QTest::newRow("expanded bookmark among others: not walked")
            << "bookmark Tidy 0 A,B" << QStringList{"Tidy", "C"} << QStringList{} << "" << QStringList{"C", "Tidy"}
            << QStringList{"A", "B", "Made"};
        QTest::newRow("loop alone brings its contents")
            << "loop Repeat 0 B" << QStringList{"Repeat"} << QStringList{} << "Repeat" << QStringList{"B", "Repeat"}
            << QStringList{"A", "C", "Made"};
        QTest::newRow("loop among others: the loop only")
            << "loop Repeat 0 B" << QStringList{"Repeat", "C"} << QStringList{} << "" << QStringList{"C", "Repeat"}
            << QStringList{"A", "B", "Made"};
    }
    void selections()
    {
        QFETCH(QString, containers);
        QFETCH(QStringList, given);
        QFETCH(QStringList, selected);
        QFETCH(QString, proposed);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, left);
        CustomTransformerCanvas f;
        for (const QString& container : containers.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = container.trimmed().split(QLatin1Char(' '));
            f.container(parts[0], parts[1], f.idsOf(parts[3].split(QLatin1Char(','))), parts[2] == QLatin1String("1"));
        }
        f.canvas->selectObjects(f.idsOf(selected));
        zyvtest::drainEvents();
        const int steps = f.doc.operationStack().count();

        CreateCustomTransformerAction action(f.canvas.get(), f.idsOf(given), nullptr);
        QString shown;
        answerCreate(QStringLiteral("Made"), &shown);
        action.trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(shown, proposed);

        // One step, named after the new transformer.
        QCOMPARE(f.doc.operationStack().count(), steps + 1);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Create Custom Transformer 'Made'"));
        TLDoc* made = f.doc.document(QStringLiteral("Made"));
        QVERIFY(made);
        QStringList madeNodes;
        for (const TLNode* node : made->getNodes(TLObjProps::ObjectTypes(TLObjProps::Node & ~TLObjProps::SubDocumentIONode)))
            madeNodes.append(node->name());
        madeNodes.sort();
        QCOMPARE(madeNodes, inside);
        QStringList transformers;
        for (const TLTransformerNode* t : f.main()->transformerNodes())
            transformers.append(t->name());
        transformers.sort();
        QCOMPARE(transformers, left);

        // Undone: the workspace as it was.
        f.doc.operationStack().undo();
        QVERIFY(!f.doc.document(QStringLiteral("Made")));
        QCOMPARE(nodeNames(f.main()).count(QStringLiteral("A")), 1);
    }

    // A 200-character name is taken whole: the definition's title and the step's text.
    void longTitleIsKeptWhole()
    {
        CustomTransformerCanvas f;
        const QString title = QString(199, QLatin1Char('t')) + QLatin1Char('Z');
        f.canvas->selectObjects({f.b->id()});
        zyvtest::drainEvents();
        CreateCustomTransformerAction action(f.canvas.get(), {}, nullptr);
        answerCreate(title, nullptr);
        action.trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QVERIFY(f.doc.document(title));
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Create Custom Transformer '%1'").arg(title));
    }

    // A loop alone takes the connections that touch it or its members with it.
    void loopTakesItsConnections()
    {
        CustomTransformerCanvas f;
        TLContainerNode* loop = f.container(QStringLiteral("loop"), QStringLiteral("Repeat"), {f.b->id()}, false);
        const CreateCustomTransformerAction::Gathered g =
            CreateCustomTransformerAction::gather(f.main(), {loop->id()});
        QVERIFY(g.offending.isEmpty());
        QCOMPARE(g.defaultTitle, QStringLiteral("Repeat"));
        int links = 0;
        for (const TLObject* o : g.objects)
            links += o->objectType() == TLObjProps::FeatureLink;
        QCOMPARE(links, 2); // A -> B and B -> C
        QVERIFY(g.objects.contains(f.b));
        QVERIFY(!g.objects.contains(f.a));
    }

    // Containers holding what may not move: one error box for all of them, in identifier order, worded
    // after the kind of the last offending member met; nothing changes and no dialog opens.
    void offendingContainers_data()
    {
        QTest::addColumn<QString>("firstHolds"); // "port" or "roads"
        QTest::addColumn<QString>("secondHolds");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("text"); // "" for no refusal
        QTest::addColumn<QString>("informative");
        const QString aboutTypes = QStringLiteral(
            "Unable to create custom transformer.  Please remove dataset feature types from the bookmarks before "
            "creating a custom transformer");
        const QString aboutNodes = QStringLiteral(
            "Unable to create custom transformer.  Please remove input/output nodes from the bookmarks before "
            "creating a custom transformer");
        QTest::newRow("feature type met last") << "port" << "roads" << true << aboutTypes
                                               << "The following bookmarks contain dataset feature types:"
                                                  "<br>&nbsp;&nbsp;&nbsp;First<br>&nbsp;&nbsp;&nbsp;Second";
        QTest::newRow("port met last") << "roads" << "port" << true << aboutNodes
                                       << "The following bookmarks contain input/output nodes:"
                                          "<br>&nbsp;&nbsp;&nbsp;First<br>&nbsp;&nbsp;&nbsp;Second";
        QTest::newRow("not collapsed, together: not walked") << "port" << "roads" << false << "" << "";
    }
    void offendingContainers()
    {
        QFETCH(QString, firstHolds);
        QFETCH(QString, secondHolds);
        QFETCH(bool, collapsed);
        QFETCH(QString, text);
        QFETCH(QString, informative);
        CustomTransformerCanvas f;
        const auto holding = [&f](const QString& what) {
            return QList<TLObjectID>{f.idOf(what == QLatin1String("port") ? QStringLiteral("roads port") : what), f.a->id()};
        };
        TLContainerNode* first = f.container(QStringLiteral("bookmark"), QStringLiteral("First"), holding(firstHolds), collapsed);
        TLContainerNode* second = f.container(QStringLiteral("bookmark"), QStringLiteral("Second"), holding(secondHolds), collapsed);
        const int steps = f.doc.operationStack().count();
        CreateCustomTransformerAction action(f.canvas.get(), {first->id(), second->id()}, nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("Unable to create custom transformer"), QStringLiteral("Ok"));
        answerCreate(QStringLiteral("Made"), nullptr);
        action.trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        if (text.isEmpty()) {
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Create Custom Transformer"));
            QCOMPARE(f.doc.operationStack().count(), steps + 1);
            return;
        }
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().kind, QStringLiteral("error"));
        QCOMPARE(records.first().title, QStringLiteral("Unable to create custom transformer"));
        QCOMPARE(records.first().text, text);
        QCOMPARE(records.first().informative, informative);
        QCOMPARE(f.doc.operationStack().count(), steps);
        QVERIFY(f.doc.subDocuments().isEmpty());
    }

    // A single container whose name is longer than the list allows is listed cut, with an ellipsis; a
    // loop is refused with the same words.
    void longNamesAreCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("listed");
        QTest::newRow("bookmark of 200") << "bookmark" << 200 << 200;
        QTest::newRow("bookmark of 201") << "bookmark" << 201 << 200;
        QTest::newRow("loop of 450") << "loop" << 450 << 200;
    }
    void longNamesAreCut()
    {
        QFETCH(QString, kind);
        QFETCH(int, length);
        QFETCH(int, listed);
        CustomTransformerCanvas f;
        const QString name(length, QLatin1Char('n'));
        TLContainerNode* box = f.container(kind, name, {f.roads->id(), f.a->id()}, false);
        CreateCustomTransformerAction action(f.canvas.get(), {box->id()}, nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("Unable to create custom transformer"), QStringLiteral("Ok"));
        action.trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        const QString prefix = QStringLiteral("The following bookmarks contain dataset feature types:<br>&nbsp;&nbsp;&nbsp;");
        const QString informative = QZYVInteraction::last().informative;
        QVERIFY2(informative.startsWith(prefix), qPrintable(informative));
        const QString shown = informative.mid(prefix.size());
        QCOMPARE(shown.size(), listed);
        QCOMPARE(shown.endsWith(QChar(0x2026)), length > listed);
        QVERIFY(f.doc.subDocuments().isEmpty());
    }

    // "Handle With User Parameters" publishes the user parameters the moved objects refer to on the
    // new transformer, whose instance refers to the workspace's; "Fix Manually" publishes nothing. A
    // cancelled dialog makes nothing.
    void attributeReferencesAndCancel_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("onInstance");
        QTest::newRow("handle with user parameters") << 0 << "$(THRESHOLD)";
        QTest::newRow("fix manually") << 1 << "";
    }
    void attributeReferencesAndCancel()
    {
        QFETCH(int, choice);
        QFETCH(QString, onInstance);
        CustomTransformerCanvas f;
        GlobalParameterMgr* mgr = f.main()->globalParameterManager();
        TLParameterDef user;
        user.name = QStringLiteral("THRESHOLD");
        mgr->addParameterToDefaultLocation(nullptr, user.name, user, 0, nullptr, QStringLiteral("5"));
        f.b->setParameterValue(QStringLiteral("LIMIT"), QStringLiteral("$(THRESHOLD)"));
        f.canvas->selectObjects({f.b->id()});
        zyvtest::drainEvents();
        CreateCustomTransformerAction action(f.canvas.get(), {}, nullptr);

        QZYVInteraction::pushAnswer(QStringLiteral("Create Custom Transformer"), QStringLiteral("Cancel"));
        action.trigger();
        QCOMPARE(f.doc.operationStack().count(), 0);
        QVERIFY(f.doc.subDocuments().isEmpty());

        answerCreate(QStringLiteral("Made"), nullptr, choice);
        action.trigger();
        QVERIFY(f.doc.document(QStringLiteral("Made")));
        const TLTransformerNode* instance = nullptr;
        for (const TLTransformerNode* t : f.main()->transformerNodes())
            if (t->name() != QLatin1String("A") && t->name() != QLatin1String("C"))
                instance = t;
        QVERIFY(instance);
        QCOMPARE(instance->hasParameter(QStringLiteral("THRESHOLD")) ? instance->getParameterValue(QStringLiteral("THRESHOLD"))
                                                                     : QString(),
                 onInstance);
    }
};

ZYV_TEST_MAIN(TestCreateCustomTransformerAction)
#include "tst_createcustomtransformeraction.moc"
