/*
 * Exercises the shared behaviour of canvas actions through two small ones: MarkAction, which
 * changes node names in an undoable step, and ReadOnlyToggle, which needs no more than a canvas.
 * An action binds to a widget or canvas, receives its targets and then calls finishSetup(), which
 * works out its first state. On triggering, the surviving targets go to createOperation() and the
 * resulting step is named by operationDescription(). The tests vary the canvas, selection, given
 * objects and read-only state, and judge the outcome by enablement, node names and the undo stack.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/tlcanvasaction.h"
#include "actions/tlcanvastoggledaction.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/transformermgr.h"
#include "engine/zyvsessionfactory.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QSet>

namespace {

// Marks the names of the nodes it is given with a trailing "*"; undo takes the mark off.
class MarkNamesOperation : public TLSuperDocOperation
{
public:
    // The operation belongs to the whole workspace, so the base receives the document's parent
    // while the ids are resolved in the document itself.
    MarkNamesOperation(TLDoc* doc, const QList<unsigned long long>& ids)
        : TLSuperDocOperation(*doc->parent()),
          doc_(doc),
          ids_(ids)
    { }
    void doOperation() override
    {
        // Objects are looked up by id at the time of running. An id without an object would be
        // dereferenced as null, so the list must hold living objects.
        for (unsigned long long id : ids_)
            doc_->objectWithID(id)->setName(doc_->objectWithID(id)->name() + QLatin1Char('*'));
    }
    void undoOperation() override
    {
        // Takes off exactly the one character that doOperation() appended, so "A*" becomes "A"
        // again. It must follow a matching doOperation(), or a letter of the real name would go.
        for (unsigned long long id : ids_) {
            TLObject* object = doc_->objectWithID(id);
            object->setName(object->name().chopped(1));
        }
    }

private:
    TLDoc* doc_;
    QList<unsigned long long> ids_;
};

// A canvas action the way a concrete one is written: widget or canvas, objects, texts, shortcut,
// then finishSetup().
class MarkAction : public TLCanvasAction
{
    Q_OBJECT
public:
    // With a null parent, parentOr() falls back to the widget, so the action is owned by the
    // widget it serves.
    MarkAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent)
        : TLCanvasAction(QStringLiteral("Cu&t"), QStringLiteral("MarkNames"),
                         TLCanvasActionTargets::parentOr(parent, widget))
    {
        // A widget that leads to no canvas ends the setup here: the action keeps no shortcut and
        // its state is never computed.
        if (!bindWidget(widget))
            return;
        // Targets, shortcut and texts come before finishSetup(), since that call evaluates the
        // state from them.
        editTargets().setIds(ids);
        setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        // The shortcut must already be set, as its text replaces %0 and gives "Mark (Ctrl+M)".
        setToolTip(TLCanvasActionTargets::withPortableKeys(QStringLiteral("Mark (%0)"), shortcut()));
        finishSetup();
    }
    MarkAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent)
        : TLCanvasAction(QStringLiteral("Cu&t"), QStringLiteral("MarkNames"), parent)
    {
        editTargets().setCanvas(canvas);
        editTargets().setObjects(objects);
        // An empty object list passes false, which leaves the action hidden. This form sets no
        // shortcut or tooltip.
        finishSetup(!objects.isEmpty());
    }
    // Counts the evaluations, so tests can tell whether setup ran at all and that it ran just
    // once. finishSetup() reaches this override because it is called from this class's own
    // constructor.
    void updateState() override
    {
        ++updates;
        TLCanvasAction::updateState();
    }
    int updates = 0;

protected:
    // Receives the ids left after deleted targets were dropped, which is what lets
    // MarkNamesOperation dereference them unchecked.
    TLSuperDocOperation* createOperation(const QList<unsigned long long>& ids) override
    {
        return new MarkNamesOperation(targets().document(), ids);
    }
    // The number is that of the objects really acted on: two targets of which one was deleted read
    // "Mark 1".
    QString operationDescription(const QList<unsigned long long>& ids) const override
    {
        return QStringLiteral("Mark %1").arg(ids.size());
    }
};

// A check-mark action that only reads the workspace: any canvas will do.
class ReadOnlyToggle : public TLCanvasToggledAction
{
    Q_OBJECT
public:
    explicit ReadOnlyToggle(QWidget* widget) : TLCanvasToggledAction(QStringLiteral("ReadToggle"), widget)
    {
        if (!bindWidget(widget))
            return;
        // Replaces the default requirements before the state is first computed, so neither an
        // empty selection nor a read-only canvas disables this action.
        setRequirements(TLCanvasActionTargets::NeedsCanvas);
        finishSetup();
    }
    void onToggled(bool checked) override { lastToggle = checked; }
    int lastToggle = -1;
};

// Gives each document the canvas's change notifier, as the editor's controller does.
class ActionCanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// Two unconnected Sorters named A and B on a shown canvas. The names are part of the tests'
// expectations, which read them as "A B".
struct ActionCanvas
{
    ActionCanvas()
    {
        a = doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        b = doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    // Drops the canvas before the document it shows.
    ~ActionCanvas() { canvas.reset(); }
    // Comes before doc, which keeps a pointer to it as it is built and must be destroyed first.
    ActionCanvasDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

class TestCanvasAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foreignWidgetMakesAnInertInvisibleAction();
    void mainWindowFormFollowsTheCurrentCanvas();
    void enablementOnCanvas_data();
    void enablementOnCanvas();
    void toolbarTextAndPortableTooltip();
    void objectThatRefusesTheActionHidesIt();
    void triggeringIsOneNamedStepOnTheTargets_data();
    void triggeringIsOneNamedStepOnTheTargets();
    void readOnlyCanvasDisablesItsActionsButCopy();
};

void TestCanvasAction::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestCanvasAction::foreignWidgetMakesAnInertInvisibleAction()
{
    // A plain widget, neither a canvas nor a main window, so bindWidget() fails.
    QWidget other;
    MarkAction action(&other, {}, nullptr);
    QCOMPARE(action.parent(), &other);
    QVERIFY(!action.isVisible());
    QVERIFY(action.shortcut().isEmpty());
    // Zero evaluations show that the constructor returned before finishSetup().
    QCOMPARE(action.updates, 0);
    QVERIFY(action.canvas() == nullptr);

    ReadOnlyToggle toggle(&other);
    QVERIFY(!toggle.isVisible());
}

void TestCanvasAction::mainWindowFormFollowsTheCurrentCanvas()
{
    auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(session.has_value());
    ActionCanvas c;
    {
        // The inner scope destroys the action and the window before the canvas and the session
        // they refer to.
        TLMainWindow window(*session.value());
        MarkAction action(&window, {}, nullptr);
        // A main window is an accepted widget even without a canvas: the action shows but stays
        // disabled until one becomes current.
        QVERIFY(action.isVisible());
        QCOMPARE(action.canvas(), nullptr);
        QVERIFY(!action.isEnabled());

        // A canvas without a selection: still disabled; with one: enabled.
        Q_EMIT window.currentCanvasChanged(c.canvas.get());
        QCOMPARE(action.canvas(), c.canvas.get());
        QVERIFY(!action.isEnabled());
        // The signal is emitted again after selecting, so the action evaluates the same canvas
        // with its new selection.
        c.canvas->selectObject(c.a->id());
        Q_EMIT window.currentCanvasChanged(c.canvas.get());
        QVERIFY(action.isEnabled());

        // A read-only canvas is refused, and so is no canvas.
        c.canvas->toggleReadOnly();
        // This action was not added to the canvas's own actions, so it is refreshed by hand after
        // the read-only switch.
        action.updateState();
        QVERIFY(!action.isEnabled());
        c.canvas->toggleReadOnly();
        action.updateState();
        QVERIFY(action.isEnabled());
        Q_EMIT window.currentCanvasChanged(nullptr);
        QVERIFY(!action.isEnabled());
    }
}

void TestCanvasAction::enablementOnCanvas_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("markEnabled");
    QTest::addColumn<bool>("toggleEnabled");

    QTest::newRow("nothing selected") << false << false << false << false << true;
    QTest::newRow("selection") << true << false << false << true << true;
    QTest::newRow("given objects, no selection") << false << false << true << true << true;
    // The same canvas state splits the two actions: the one that edits is disabled, the one that
    // reads stays enabled.
    QTest::newRow("read-only with selection") << true << true << false << false << true;
}

void TestCanvasAction::enablementOnCanvas()
{
    QFETCH(bool, select);
    QFETCH(bool, readOnly);
    QFETCH(bool, given);
    QFETCH(bool, markEnabled);
    QFETCH(bool, toggleEnabled);

    ActionCanvas c;
    if (select)
        c.canvas->selectObject(c.a->id());
    if (readOnly)
        c.canvas->toggleReadOnly();
    // The typed list picks the widget constructor even though a canvas is passed, because it does
    // not convert to a list of TLObjProps pointers.
    MarkAction mark(c.canvas.get(), given ? QList<unsigned long long>{c.b->id()} : QList<unsigned long long>{},
                    nullptr);
    QCOMPARE(mark.parent(), c.canvas.get());
    QCOMPARE(mark.updates, 1);
    QCOMPARE(mark.isEnabled(), markEnabled);
    ReadOnlyToggle toggle(c.canvas.get());
    QCOMPARE(toggle.isEnabled(), toggleEnabled);
    QVERIFY(toggle.isCheckable());
}

void TestCanvasAction::toolbarTextAndPortableTooltip()
{
    ActionCanvas c;
    // The cast matters with a bare {}: the TLCanvas overload would match better, and with no
    // objects it would yield a hidden action without shortcut or tooltip.
    MarkAction action(static_cast<QWidget*>(c.canvas.get()), {}, nullptr);
    // The mnemonic mark is removed for the toolbar, turning "Cu&t" into "Cut".
    QCOMPARE(action.toolbarText(), QStringLiteral("Cut"));
    QCOMPARE(action.toolTip(), QStringLiteral("Mark (Ctrl+M)"));
}

void TestCanvasAction::objectThatRefusesTheActionHidesIt()
{
    ActionCanvas c;
    TLObjPropsRecord refusing;
    refusing.setObjectID(c.a->id());
    refusing.setObjectType(TLObjProps::Transformer);
    // The hidden names are given as a QSet here, where the Auto Connect test uses a QStringList;
    // both forms are honoured.
    refusing.setProperty(TLObjProps::HiddenActionsProperty,
                         QVariant::fromValue(QSet<QString>{QStringLiteral("MarkNames")}));
    TLObjPropsRecord other;
    other.setObjectID(c.b->id());
    other.setObjectType(TLObjProps::Transformer);
    other.setProperty(TLObjProps::HiddenActionsProperty,
                      QVariant::fromValue(QSet<QString>{QStringLiteral("SomethingElse")}));

    MarkAction refused(c.canvas.get(), QList<TLObjProps*>{&refusing}, nullptr);
    QVERIFY(!refused.isVisible());
    MarkAction offered(c.canvas.get(), QList<TLObjProps*>{&other}, nullptr);
    QVERIFY(offered.isVisible());
    QCOMPARE(offered.targets().ids(), QList<unsigned long long>{c.b->id()});
    MarkAction empty(c.canvas.get(), QList<TLObjProps*>{}, nullptr);
    QVERIFY(!empty.isVisible());
}

void TestCanvasAction::triggeringIsOneNamedStepOnTheTargets_data()
{
    // Words are separated by spaces, so "gone a" gives two targets of which the first no longer
    // exists at the trigger.
    QTest::addColumn<QString>("given"); // "a", "b", "gone" (a deleted object), "" for none
    QTest::addColumn<QString>("select"); // nodes selected on the canvas
    QTest::addColumn<QString>("names"); // names afterwards
    QTest::addColumn<QString>("undoText"); // "" when no step was made

    QTest::newRow("given objects win over the selection") << "b"
                                                          << "a"
                                                          << "A B*"
                                                          << "Mark 1";
    QTest::newRow("selection without given objects") << ""
                                                     << "a b"
                                                     << "A* B*"
                                                     << "Mark 2";
    QTest::newRow("deleted target is skipped") << "gone a"
                                               << ""
                                               << "A* B"
                                               << "Mark 1";
    QTest::newRow("only deleted targets: no step") << "gone"
                                                   << ""
                                                   << "A B"
                                                   << "";
    QTest::newRow("nothing to act on: no step") << ""
                                                << ""
                                                << "A B"
                                                << "";
}

void TestCanvasAction::triggeringIsOneNamedStepOnTheTargets()
{
    QFETCH(QString, given);
    QFETCH(QString, select);
    QFETCH(QString, names);
    QFETCH(QString, undoText);

    ActionCanvas c;
    TLTransformerNode* gone =
        c.doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Gone"), QPointF(0, 300));
    // Kept as a number because the node is deleted before the action runs, and its pointer must
    // not be used after that.
    const unsigned long long goneId = gone->id();
    const auto idOf = [&](const QString& word) -> unsigned long long {
        return word == QLatin1String("a") ? c.a->id() : word == QLatin1String("b") ? c.b->id() : goneId;
    };
    QList<unsigned long long> ids;
    for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ids.append(idOf(word));
    QList<TLObjectID> selected;
    for (const QString& word : select.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        selected.append(idOf(word));
    c.canvas->selectObjects(selected);

    // Built while all targets still exist, so it is left holding a stale id once the node below is
    // deleted.
    MarkAction action(c.canvas.get(), ids, nullptr);
    c.doc.mainDocument()->deleteObject(goneId);
    zyvtest::drainEvents();
    // Read after the deletion, so the difference counts what the trigger alone pushed.
    const int before = c.doc.operationStack().count();
    // Called directly and not through trigger(), so the "no step" rows reach the action's own
    // handling whatever its enabled state.
    action.onTriggered();

    QCOMPARE(c.a->name() + QLatin1Char(' ') + c.b->name(), names);
    QCOMPARE(c.doc.operationStack().count(), before + (undoText.isEmpty() ? 0 : 1));
    if (!undoText.isEmpty()) {
        QCOMPARE(c.doc.operationStack().undoText(), undoText);
        c.doc.operationStack().undoLast();
        QCOMPARE(c.a->name() + QLatin1Char(' ') + c.b->name(), QStringLiteral("A B"));
    }
}

void TestCanvasAction::readOnlyCanvasDisablesItsActionsButCopy()
{
    ActionCanvas c;
    // A plain QAction with the object name EditNodeCopy, without any of the state logic of
    // TLCanvasAction. The canvas owns it.
    auto* copy = new QAction(QStringLiteral("Copy"), c.canvas.get());
    copy->setObjectName(QStringLiteral("EditNodeCopy"));
    auto* mark = new MarkAction(static_cast<QWidget*>(c.canvas.get()), {}, nullptr);
    c.canvas->selectObject(c.a->id());
    // The selection was made after construction, so the state is brought up to date before the
    // baseline check.
    mark->updateState();
    // Both must be among the canvas's actions before the switch: from here on the test refreshes
    // nothing by hand and expects toggleReadOnly() to do it.
    c.canvas->addAction(copy);
    c.canvas->addAction(mark);
    QVERIFY(mark->isEnabled());

    c.canvas->toggleReadOnly();
    QVERIFY(!mark->isEnabled());
    QVERIFY(copy->isEnabled());
    c.canvas->toggleReadOnly();
    QVERIFY(mark->isEnabled());
}

ZYV_TEST_MAIN(TestCanvasAction)
#include "tst_canvasaction.moc"
