/*
 * Drives the dock's loop item against a live workspace: reading the iteration limit, applying
 * edits as an undo step, and refreshing after model changes. LoopDock builds two loops and a dock;
 * a test selects a loop and then reaches the item and its view through whatever the dock currently
 * shows. Edits go into the view's form, Apply carries them to the loop, and the checks compare the
 * form, the loop and the count of steps on the operation stack. The limit test alone does without
 * the dock's view and builds one directly on the loop.
 */
#include "zyvtest.h"

#include "dockfixture.h"

#include "editors/qzyvloopeditorview.h"
#include "editors/tlloopdetailsitem.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QPushButton>

using dockfixture::DockWorkspace;

namespace {

struct LoopDock
{
    LoopDock()
    {
        // The two areas lie side by side, x from 0 to 400 and from 600 to 1000, so neither loop
        // encloses the other.
        loop = ws.main()->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 400, 300));
        other = ws.main()->addLoop(QStringLiteral("Other"), QRectF(600, 0, 400, 300));
        loop->setIterationLimit(QStringLiteral("10"));
        ws.settle();
    }
    // Looked up anew on each call because the dock can change its item; the cast gives null when
    // the current item is of another kind, and view() passes that null on.
    TLLoopDetailsItem* item() const { return qobject_cast<TLLoopDetailsItem*>(ws.dock->currentItem()); }
    QZYVLoopEditorView* view() const { return item() ? item()->loopView() : nullptr; }
    // Neither the view nor the parameter is checked for null here, so a test verifies view() first
    // and asks only for names the form holds.
    QString field(const QString& name) const { return view()->form()->parameterByName(name)->value(); }
    void set(const QString& name, const QString& value) { ws.setField(view(), name, value); }
    void apply() { ws.apply(); }
    DockWorkspace ws;
    TLLoopNode* loop = nullptr;
    TLLoopNode* other = nullptr;
};

} // namespace

class TestLoopDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void loopLimit_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("limit");
        QTest::newRow("negative") << QStringLiteral("-5") << 0;
        QTest::newRow("not a number") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
        // 99999999999 is above 2147483647, the largest 32-bit int, and is expected to give 0
        // rather than a clamped or wrapped number.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 0;
        QTest::newRow("twenty-five") << QStringLiteral("25") << 25;
    }
    void loopLimit()
    {
        QFETCH(QString, value);
        QFETCH(int, limit);
        LoopDock f;
        // The loop itself still holds 10 and nothing is applied, so a result of 25 in the last row
        // can only come from the form's current value.
        QZYVLoopEditorView view(f.loop, nullptr);
        view.form()->parameterByName(QZYVLoopEditorView::kLoopLimitMacro)->setValue(value);
        QCOMPARE(view.getLoopLimit(), limit);
    }

    // A selected loop shows its name and settings; a rename onto another container's name gives the name
    // the document makes unique, as one "Edit Loop Parameters" step that undo takes back exactly. The
    // help sits in the toolbar.
    void renameAndLimitAsOneStep()
    {
        LoopDock f;
        f.ws.select({f.loop->id()});
        QVERIFY(f.view());
        QCOMPARE(f.view()->form()->name(), QStringLiteral("LoopParameters"));
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopNameMacro), QStringLiteral("Loop"));
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopLimitMacro), QStringLiteral("10"));
        const QList<QAction*> actions = f.item()->actions(false);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QStringLiteral("Launch Loop Help"));

        f.set(QZYVLoopEditorView::kLoopNameMacro, QStringLiteral("Other"));
        f.set(QZYVLoopEditorView::kLoopLimitMacro, QStringLiteral("25"));
        f.set(QStringLiteral("ITERATION_NUM_ATTR"), QStringLiteral("_iteration"));
        // Counted after the three fields are set, so the difference of one measures Apply alone
        // and shows that the edits are grouped.
        const int steps = f.ws.stack().count();
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Loop Parameters"));
        // The form of the unique name is left open: it must begin with "Other" and differ from it.
        QVERIFY(f.loop->name() != QStringLiteral("Other"));
        QVERIFY(f.loop->name().startsWith(QStringLiteral("Other")));
        QCOMPARE(f.loop->iterationLimit(), QStringLiteral("25"));
        QCOMPARE(f.loop->iterationNumAttr(), QStringLiteral("_iteration"));

        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.loop->name(), QStringLiteral("Loop"));
        QCOMPARE(f.loop->iterationLimit(), QStringLiteral("10"));
        // The attribute setting was not held before: undo takes it away again.
        QVERIFY(!f.loop->hasParameter(QStringLiteral("ITERATION_NUM_ATTR")));
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopNameMacro), QStringLiteral("Loop"));
    }

    // A limit that refers to a user parameter stays a reference through a rename; Apply without an edit
    // records nothing.
    void referenceSurvivesApply()
    {
        LoopDock f;
        // Set on the loop before it is selected, so the view is built from the reference text.
        f.loop->setIterationLimit(QStringLiteral("$(LIMIT)"));
        f.ws.settle();
        f.ws.select({f.loop->id()});
        QVERIFY(f.view());
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopLimitMacro), QStringLiteral("$(LIMIT)"));
        const int steps = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);

        f.set(QZYVLoopEditorView::kLoopNameMacro, QStringLiteral("Renamed"));
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.loop->name(), QStringLiteral("Renamed"));
        // The raw read returns the text as stored, so this fails if Apply writes a resolved number
        // in place of the reference.
        QCOMPARE(f.loop->getParameterValue(QStringLiteral("LOOP_LIMIT"), TLParameterOwner::kUnpackRaw),
                 QStringLiteral("$(LIMIT)"));
    }

    // A model change refreshes the view on flag 0x0001 or 0x8000 only, and never over unapplied edits;
    // a loop deleted while edited applies nothing. Read-only follows through to the view.
    void refreshAndDeletion()
    {
        LoopDock f;
        f.ws.select({f.loop->id()});
        QVERIFY(f.view());
        // There is no settle() after this change, so the form still shows 10 and the calls below
        // decide when it reloads.
        f.loop->setIterationLimit(QStringLiteral("30"));
        TLNodeDetailsItem::Modifications changed;
        bool reset = false;
        // This flag is not one that refreshes the view: the form keeps 10 although the loop
        // already holds 30.
        changed.insert(f.loop->id(), TLObjProps::ComponentsModified);
        f.item()->processModifications(false, changed, reset);
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopLimitMacro), QStringLiteral("10"));
        changed.insert(f.loop->id(), TLObjProps::PropertiesModified);
        f.view()->form()->parameterByName(QZYVLoopEditorView::kLoopNameMacro)->setValue(QStringLiteral("Mine"));
        // With true as the first argument the unapplied "Mine" stays. The same changes with false
        // reload the form, which then shows 30 and "Loop", and "Mine" is dropped.
        f.item()->processModifications(true, changed, reset);
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopNameMacro), QStringLiteral("Mine"));
        f.item()->processModifications(false, changed, reset);
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopLimitMacro), QStringLiteral("30"));
        QCOMPARE(f.field(QZYVLoopEditorView::kLoopNameMacro), QStringLiteral("Loop"));
        QVERIFY(!reset);

        f.item()->getViewWidget(true);
        QVERIFY(f.view()->isReadOnly());
        f.item()->getViewWidget(false);
        QVERIFY(!f.view()->isReadOnly());

        f.set(QZYVLoopEditorView::kLoopNameMacro, QStringLiteral("Gone"));
        // Kept across the deletion, with no settle() before applyChanges(), so the call reaches
        // the item that was editing the loop.
        TLLoopDetailsItem* item = f.item();
        f.ws.main()->deleteObject(f.loop->id());
        // Counted after the deletion, so a step recorded by the deletion itself does not disturb
        // the comparison.
        const int steps = f.ws.stack().count();
        item->applyChanges();
        QCOMPARE(f.ws.stack().count(), steps);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
ZYV_TEST_MAIN(TestLoopDetailsItem)
#include "tst_loopdetailsitem.moc"
