#include "zyvtest.h"

#include "dockfixture.h"

#include "editors/qzyvioloopdetails.h"
#include "editors/tlsubdocloopnodedetailsitem.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using dockfixture::DockWorkspace;

namespace {

struct LoopPortDock
{
    explicit LoopPortDock(const QStringList& inputs, const QString& loopName)
    {
        sub = ws.superDoc->createSubDocument(QStringLiteral("Looper"));
        for (const QString& input : inputs)
            sub->addSubDocIONode(input, TLSubDocIONode::Input);
        loop = sub->addSubDocIONode(loopName, TLSubDocIONode::LoopIO, QPointF(400, 0));
        ws.showDocument(sub);
        ws.select({loop->id()});
    }
    TLSubDocLoopNodeDetailsItem* item() const
    {
        return qobject_cast<TLSubDocLoopNodeDetailsItem*>(ws.dock->currentItem());
    }
    QZYVIOLoopDetails* details() const { return item() ? item()->loopDetails() : nullptr; }

    DockWorkspace ws;
    TLSubDoc* sub = nullptr;
    TLSubDocIONode* loop = nullptr;
};

} // namespace

class TestSubDocLoopNodeDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    // Inputs a and b, loop port b: b is the current choice; choosing a and applying renames the loop port
    // to a in one step "Edit Custom Transformer Loop", which undo takes back.
    void loopToAnotherInput()
    {
        LoopPortDock f({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b"));
        QVERIFY(f.details());
        QCOMPARE(f.details()->comboBox()->objectName(), QStringLiteral("Loop to"));
        QCOMPARE(f.details()->comboBox()->count(), 2);
        QCOMPARE(f.details()->getSelectedInputNode(), QStringLiteral("b"));
        QVERIFY(f.item()->showApply());
        QVERIFY(!f.details()->messageLabel()->isVisibleTo(f.details()));

        const int steps = f.ws.stack().count();
        f.details()->comboBox()->setCurrentText(QStringLiteral("a"));
        f.ws.settle();
        QVERIFY(f.ws.dock->isEditing());
        f.ws.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Loop"));
        QCOMPARE(f.loop->name(), QStringLiteral("a"));
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.loop->name(), QStringLiteral("b"));
        QCOMPARE(f.details()->getSelectedInputNode(), QStringLiteral("b"));
    }

    // A loop port that names no input shows the first input; applying that choice renames it to it.
    void unknownTargetShowsTheFirstInput()
    {
        LoopPortDock f({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("elsewhere"));
        QVERIFY(f.details());
        QCOMPARE(f.details()->getSelectedInputNode(), QStringLiteral("a"));
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.loop->name(), QStringLiteral("a"));
    }

    // Without inputs the message shows in place of the choice and the dock offers no Apply; applying
    // anyway records nothing. Read-only disables the choice.
    void noInputsNoApply()
    {
        LoopPortDock f({}, QStringLiteral("b"));
        QVERIFY(f.details());
        QVERIFY(f.details()->hasNoInputs());
        QVERIFY(!f.item()->showApply());
        QVERIFY(f.details()->messageLabel()->isVisibleTo(f.details()));
        QVERIFY(!f.details()->groupBox()->isVisibleTo(f.details()));
        QCOMPARE(f.details()->messageLabel()->text(), QStringLiteral("There are no available inputs to loop to."));
        const int steps = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);
        QCOMPARE(f.loop->name(), QStringLiteral("b"));

        LoopPortDock g({QStringLiteral("a")}, QStringLiteral("a"));
        g.item()->getViewWidget(true);
        QVERIFY(!g.details()->comboBox()->isEnabled());
        g.item()->getViewWidget(false);
        QVERIFY(g.details()->comboBox()->isEnabled());
    }

    // An input renamed elsewhere shows in the choice at once.
    void followsRenamedInputs()
    {
        LoopPortDock f({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b"));
        QVERIFY(f.details());
        f.sub->subDocNodes().first()->setName(QStringLiteral("first"));
        f.ws.settle();
        QCOMPARE(f.details()->comboBox()->itemText(0), QStringLiteral("first"));
        QCOMPARE(f.details()->getSelectedInputNode(), QStringLiteral("b"));
    }
};

ZYV_TEST_MAIN(TestSubDocLoopNodeDetailsItem)
#include "tst_subdocloopnodedetailsitem.moc"
