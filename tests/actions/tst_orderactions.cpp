#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/setcreatororderaction.h"
#include "actions/setlinkorderaction.h"
#include "navigator/tlworkspacedocumenttransformersitem.h"
#include "operations/setcreatororderoperation.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvsetstringlistorderdlg.h"
#include "widgets/qzyvtablewidget.h"
#include "widgets/qzyvsortabletableview.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

// A -> B and A -> C from A's one output; a Tester T whose PASSED port leads to a FeatureMerger M's
// REQUESTOR and to B, and whose FAILED port leads to M's SUPPLIER.
struct OrderCanvas : LinkedActionCanvas
{
    OrderCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        c = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(300, 200));
        ac = main->addFeatureLink(a->outputs().first()->id(), c->inputs().first()->id());
        t = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF(0, 400), 0, 1, 2);
        m = main->addTransformer(QStringLiteral("FeatureMerger"), QStringLiteral("M"), QPointF(300, 400), 0, 2, 1);
        tm = main->addFeatureLink(t->outputs().at(0)->id(), m->inputs().at(0)->id());
        tb = main->addFeatureLink(t->outputs().at(0)->id(), b->inputs().first()->id());
        main->addFeatureLink(t->outputs().at(1)->id(), m->inputs().at(1)->id());
        zyvtest::drainEvents();
    }
    QList<TLObjectID> order(const TLFeatPort* port) const { return port->linkIds(); }
    TLTransformerNode* c = nullptr;
    TLTransformerNode* t = nullptr;
    TLTransformerNode* m = nullptr;
    TLFeatLink* ac = nullptr;
    TLFeatLink* tm = nullptr;
    TLFeatLink* tb = nullptr;
};

// The table's own move button ("Up", "Down") or its remove button ("Remove").
QToolButton* tableButton(QZYVTableWidget* table, const char* which)
{
    return table->findChild<QToolButton*>(table->objectName() + QLatin1String(which));
}

// Answers the next order dialog: records its group titles (hidden groups as "(hidden)") and lists, moves
// the selected first row of list `list` down by `steps` through the table's own button, then presses
// `button`.
struct OrderAnswer
{
    QStringList titles;
    QList<QStringList> lists;
    QString windowTitle;
    void push(int list, int steps, const QString& button = QStringLiteral("Ok"))
    {
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Order");
        answer.answer = button;
        answer.handler = [this, list, steps](QDialog& dialog) {
            auto& order = static_cast<QZYVSetStringListOrderDlg&>(dialog);
            windowTitle = order.windowTitle();
            for (QGroupBox* group : order.findChildren<QGroupBox*>())
                titles.append(group->isHidden() ? QStringLiteral("(hidden)") : group->title());
            for (int i = 0; order.table(i); ++i)
                lists.append(order.orderedList(i));
            if (QZYVTableWidget* table = order.table(list); table && steps > 0) {
                QZYVSortableTableView* view = table->view();
                view->selectionModel()->select(view->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                for (int s = 0; s < steps; ++s)
                    tableButton(table, "Down")->click();
            }
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
    }
};

QStringList names(const QList<TLTransformerNode*>& nodes)
{
    QStringList result;
    for (const TLTransformerNode* n : nodes)
        result.append(n->name());
    return result;
}

QStringList creatorNames(const TLDoc* doc)
{
    QStringList result;
    for (const TLTransformerNode* n : doc->orderedTransformerNodes())
        if (n->isCreator())
            result.append(n->name());
    return result;
}

} // namespace

class TestOrderActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }
    void linkOrderOffered_data();
    void linkOrderOffered();
    void linkOrderTexts();
    void linkOrderDialogIsOneStep();
    void linkOrderOfVanishedPortDoesNothing();
    void creatorOrderOffered_data();
    void creatorOrderOffered();
    void creatorOrderIsOneStepAndSaved();
    void transformerIndex();
    void dialogMovesSeveralRows();
};

void TestOrderActions::linkOrderOffered_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("visible");
    QTest::newRow("an output port with two connections") << "a.out" << true;
    QTest::newRow("a connection from that port") << "ab" << true;
    QTest::newRow("the other connection from it") << "ac" << true;
    QTest::newRow("an output port with one connection") << "t.failed" << false;
    QTest::newRow("an input port") << "b.in" << false;
    QTest::newRow("a connection whose source has one") << "t.failedlink" << false;
    QTest::newRow("a node") << "a" << false;
    QTest::newRow("nothing") << "none" << false;
}

void TestOrderActions::linkOrderOffered()
{
    QFETCH(QString, object);
    QFETCH(bool, visible);
    OrderCanvas f;
    const TLFeatPort* aOut = f.a->outputs().first();
    const QHash<QString, TLObjectID> ids{
        {"a.out", aOut->id()},
        {"ab", f.link->id()},
        {"ac", f.ac->id()},
        {"t.failed", f.t->outputs().at(1)->id()},
        {"b.in", f.b->inputs().first()->id()},
        {"t.failedlink", f.t->outputs().at(1)->linkIds().first()},
        {"a", f.a->id()},
        {"none", 424242},
    };
    SetLinkOrderAction action(f.doc.mainDocument(), ids.value(object), nullptr);
    QCOMPARE(action.isVisible(), visible);
    QCOMPARE(action.text(), QStringLiteral("Set Connection Runtime Order..."));
    if (visible)
        QCOMPARE(action.portId(), aOut->id()); // from a connection or its port: the same dialog
}

// Node names, and a port's name after ": " only for a node with several ports on that side.
void TestOrderActions::linkOrderTexts()
{
    OrderCanvas f;
    QCOMPARE(SetLinkOrderAction::connectionTexts(f.a->outputs().first()), (QStringList{"A -> B", "A -> C"}));
    const QString passed = f.t->outputs().at(0)->name();
    const QString requestor = f.m->inputs().at(0)->name();
    QCOMPARE(SetLinkOrderAction::connectionTexts(f.t->outputs().at(0)),
             (QStringList{"T: " + passed + " -> M: " + requestor, "T: " + passed + " -> B"}));
}

void TestOrderActions::linkOrderDialogIsOneStep()
{
    OrderCanvas f;
    TLFeatPort* port = f.a->outputs().first();
    TLSuperDocOperationStack& stack = f.doc.operationStack();
    const int before = stack.count();

    // Accepted without a move, or cancelled after one: no step.
    OrderAnswer unchanged;
    unchanged.push(0, 0);
    SetLinkOrderAction(f.doc.mainDocument(), f.link->id(), nullptr).trigger();
    QCOMPARE(unchanged.windowTitle, QStringLiteral("Connection Runtime Order"));
    QCOMPARE(unchanged.titles, QStringList{"Connection Order"});
    QCOMPARE(unchanged.lists, (QList<QStringList>{{"A -> B", "A -> C"}}));
    OrderAnswer cancelled;
    cancelled.push(0, 1, QStringLiteral("Cancel"));
    SetLinkOrderAction(f.doc.mainDocument(), f.link->id(), nullptr).trigger();
    QCOMPARE(stack.count(), before);
    QCOMPARE(f.order(port), (QList<TLObjectID>{f.link->id(), f.ac->id()}));

    OrderAnswer moved;
    moved.push(0, 1);
    SetLinkOrderAction(f.doc.mainDocument(), port->id(), nullptr).trigger();
    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Set Connection Runtime Order"));
    QCOMPARE(f.order(port), (QList<TLObjectID>{f.ac->id(), f.link->id()}));
    stack.undoLast();
    QCOMPARE(f.order(port), (QList<TLObjectID>{f.link->id(), f.ac->id()}));
    stack.redoLast();
    QCOMPARE(f.order(port), (QList<TLObjectID>{f.ac->id(), f.link->id()}));
}

// The menu was built while the port had two connections; one is deleted before the trigger.
void TestOrderActions::linkOrderOfVanishedPortDoesNothing()
{
    OrderCanvas f;
    SetLinkOrderAction action(f.doc.mainDocument(), f.link->id(), nullptr);
    QVERIFY(action.isVisible());
    f.doc.mainDocument()->deleteObjects({f.ac->id()});
    const int before = f.doc.operationStack().count();
    action.trigger();
    QCOMPARE(f.doc.operationStack().count(), before);
    QVERIFY(QZYVInteraction::records().isEmpty()); // no dialog for a single connection
}

void TestOrderActions::creatorOrderOffered_data()
{
    QTest::addColumn<QStringList>("atEnd"); // one value of ATEND per creator ("" unset)
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("three before the readers")
        << QStringList{"", "", "No"} << true << QStringList{"Creator Order", "(hidden)"};
    QTest::newRow("two before, one after") << QStringList{"", "Yes", ""} << true
                                           << QStringList{"Creators Run Before Readers", "Creators Run After Readers"};
    QTest::newRow("two after") << QStringList{"Yes", "true"} << true << QStringList{"(hidden)", "Creator Order"};
    QTest::newRow("one before, one after") << QStringList{"", "Yes"} << false << QStringList{};
    QTest::newRow("one creator") << QStringList{""} << false << QStringList{};
    QTest::newRow("none") << QStringList{} << false << QStringList{};
}

void TestOrderActions::creatorOrderOffered()
{
    QFETCH(QStringList, atEnd);
    QFETCH(bool, visible);
    QFETCH(QStringList, titles);
    OrderCanvas f;
    TLMainDoc* main = f.doc.mainDocument();
    for (int i = 0; i < atEnd.size(); ++i) {
        TLTransformerNode* creator =
            main->addTransformer(QStringLiteral("Creator"), QStringLiteral("K%1").arg(i), QPointF(-300, i * 100));
        if (!atEnd.at(i).isEmpty())
            creator->setParameterValue(QStringLiteral("ATEND"), atEnd.at(i));
    }
    SetCreatorOrderAction action(main, nullptr);
    action.updateState();
    QCOMPARE(action.isVisible(), visible);
    // Made in a menu, the command learns whether it is offered when the menu opens.
    QMenu opening;
    auto* inMenu = new SetCreatorOrderAction(main, &opening);
    inMenu->setVisible(!visible);
    Q_EMIT opening.aboutToShow();
    QCOMPARE(inMenu->isVisible(), visible);
    QCOMPARE(action.text(), QStringLiteral("Set Creator Runtime Order..."));

    // The navigator's folder of all transformers holds only this entry, and only while it is offered.
    TLWorkspaceDocumentTransformersItem<AllTransformers> folder(main->transformerNodes(), nullptr);
    std::unique_ptr<QMenu> menu = folder.contextMenu();
    QCOMPARE(menu->actions().size(), visible ? 1 : 0);

    if (!visible) {
        action.trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        return;
    }
    OrderAnswer answer;
    answer.push(0, 0, QStringLiteral("Cancel"));
    action.trigger();
    QCOMPARE(answer.windowTitle, QStringLiteral("Creator Runtime Order"));
    QCOMPARE(answer.titles, titles);
}

// K0, K1, K2 before the readers and K3 after: K0 moved to the end of its group is one step that sets
// the creators to the places 0 to 3 in the new order, undoes to the old one and is saved with the file.
void TestOrderActions::creatorOrderIsOneStepAndSaved()
{
    OrderCanvas f;
    TLMainDoc* main = f.doc.mainDocument();
    for (int i = 0; i < 4; ++i)
        main->addTransformer(QStringLiteral("Creator"), QStringLiteral("K%1").arg(i), QPointF(-300, i * 100));
    main->transformerNodes().last()->setParameterValue(QStringLiteral("ATEND"), QStringLiteral("Yes"));
    const QStringList all = names(main->orderedTransformerNodes());
    const QByteArray plain = WorkspaceSaver::workspaceText(&f.doc);
    QVERIFY(!plain.contains(" transformers="));

    TLSuperDocOperationStack& stack = f.doc.operationStack();
    const int before = stack.count();
    OrderAnswer unchanged;
    unchanged.push(0, 0);
    SetCreatorOrderAction(main, nullptr).trigger();
    QCOMPARE(unchanged.lists, (QList<QStringList>{{"K0", "K1", "K2"}, {"K3"}}));
    QCOMPARE(stack.count(), before);

    OrderAnswer moved;
    moved.push(0, 2);
    SetCreatorOrderAction(main, nullptr).trigger();
    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Set Creator Runtime Order"));
    QCOMPARE(creatorNames(main), (QStringList{"K1", "K2", "K0", "K3"}));
    // The creators take the first places; the other transformers follow in their order.
    QCOMPARE(names(main->orderedTransformerNodes()).mid(4), all.mid(0, all.size() - 4));
    for (const QString& name : {"K1", "K2", "K0", "K3"})
        QCOMPARE(main->transformerIndex(main->transformerNodes().at(int(all.indexOf(name)))->id()),
                 int(QStringList({"K1", "K2", "K0", "K3"}).indexOf(name)));

    const QByteArray text = WorkspaceSaver::workspaceText(&f.doc);
    QVERIFY(text.contains(" transformers="));
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("order.zqw")).loadFromBuffer(text);
    QCOMPARE(creatorNames(copy.mainDocument()), (QStringList{"K1", "K2", "K0", "K3"}));
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);

    stack.undoLast();
    QCOMPARE(creatorNames(main), (QStringList{"K0", "K1", "K2", "K3"}));
    stack.redoLast();
    QCOMPARE(creatorNames(main), (QStringList{"K1", "K2", "K0", "K3"}));

    // A creator deleted after the dialog is skipped and keeps its place in the counting.
    auto* op = new SetCreatorOrderOperation(main, {424242, main->transformerNodes().at(int(all.indexOf("K3")))->id()});
    op->setDescription(QStringLiteral("Set Creator Runtime Order"));
    op->execute(false);
    QCOMPARE(creatorNames(main), (QStringList{"K1", "K3", "K2", "K0"}));
}

void TestOrderActions::transformerIndex()
{
    OrderCanvas f;
    TLMainDoc* main = f.doc.mainDocument();
    QCOMPARE(main->transformerIndex(f.a->id()), 0);
    QCOMPARE(main->transformerIndex(f.link->id()), -1);
    main->setTransformerIndex(f.a->id(), 99); // past the end: the last place
    QCOMPARE(names(main->orderedTransformerNodes()).last(), QStringLiteral("A"));
    QVERIFY_THROWS_EXCEPTION(TLModelError, main->setTransformerIndex(f.link->id(), 0));
    // A deleted transformer leaves the order; one added later comes last.
    main->deleteObjects({f.c->id()});
    TLTransformerNode* late = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("Late"), QPointF());
    const QStringList order = names(main->orderedTransformerNodes());
    QVERIFY(!order.contains("C"));
    QCOMPARE(order.mid(order.size() - 2), (QStringList{"A", "Late"}));
    QCOMPARE(main->transformerIndex(late->id()), int(order.size()) - 1);
}

// Several selected rows move together; a list that is empty keeps its index but its group is hidden.
void TestOrderActions::dialogMovesSeveralRows()
{
    QZYVSetStringListOrderDlg dialog({"One", "Empty", "Two"}, {{"a", "b", "c", "d"}, {}, {"x"}}, "tl_set_order", nullptr);
    QZYVTableWidget* table = dialog.table(0);
    QZYVSortableTableView* view = table->view();
    QItemSelection rows(view->model()->index(0, 0), view->model()->index(1, 0));
    view->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tableButton(table, "Down")->click();
    QCOMPARE(dialog.orderedList(0), (QStringList{"c", "a", "b", "d"}));
    tableButton(table, "Up")->click();
    tableButton(table, "Up")->click(); // already first: nothing
    QCOMPARE(dialog.orderedList(0), (QStringList{"a", "b", "c", "d"}));
    // Rows are only put in order: no remove button, and Delete removes nothing.
    QVERIFY(!tableButton(table, "Remove")->isVisibleTo(&dialog));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(dialog.orderedList(0).size(), 4);
    QCOMPARE(dialog.orderedList(1), QStringList{});
    QCOMPARE(dialog.orderedList(2), QStringList{"x"});
    QCOMPARE(dialog.orderedList(3), QStringList{});
    QVERIFY(view->verticalHeader()->isVisibleTo(&dialog));
    QVERIFY(!(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsEditable)
            || view->editTriggers() == QAbstractItemView::NoEditTriggers);
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), 3);
    QVERIFY(groups.at(1)->isHidden());
}

ZYV_TEST_MAIN(TestOrderActions)
#include "tst_orderactions.moc"
