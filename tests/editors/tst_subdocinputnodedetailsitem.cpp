/*
 * Drives the details panel for an input port of a custom transformer and checks the result in the
 * document model, the parameters and the undo stack. Each test builds its own InputDock, so
 * documents and undo steps are not shared between tests; the queue of scripted dialog answers is
 * static and is cleared before each run. A typical test selects a port, edits the view, applies,
 * then compares attributes, values and step names, often again after an undo. Selection must come
 * before any use of the view, because the view is looked up through the dock's current item.
 */
#include "zyvtest.h"

#include "dockfixture.h"

#include "editors/qzyvinputioview.h"
#include "editors/tlsubdocinputnodedetailsitem.h"
#include "operations/attributeaddexposedoperation.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvloadingstackwidget.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

using dockfixture::DockWorkspace;

namespace {

// A custom transformer "Cleaner" with the published inputs "In" and "Side", the un-published input
// "Third" and an output; one instance in the main workspace, fed by "Src", which delivers road_type
// and width. The custom transformer's canvas is shown.
struct InputDock
{
    // The order matters: the ports are created and two of them published before the instance is
    // placed, and the instance must exist before its first input can be linked to Src. The
    // sub-document is shown last, so the dock works on the canvas that holds the ports.
    InputDock()
    {
        sub = ws.superDoc->createSubDocument(QStringLiteral("Cleaner"));
        in = sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        side = sub->addSubDocIONode(QStringLiteral("Side"), TLSubDocIONode::Input, QPointF(0, -200));
        third = sub->addSubDocIONode(QStringLiteral("Third"), TLSubDocIONode::Input, QPointF(0, -400));
        sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
        in->setPublished(true);
        side->setPublished(true);
        TLTransformerNode* source = ws.main()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Src"),
                                                              QPointF(0, 0));
        TLFeatureType* delivered = source->featureTypes(TLObjProps::OutputPort).first();
        // The order road_type, width is what the tests later expect at the head of the offered
        // list, and the types int32 and real64 are what an attribute exposed from the list should
        // carry.
        delivered->addAttribute({QStringLiteral("road_type"), QStringLiteral("int32"), {}, {}});
        delivered->addAttribute({QStringLiteral("width"), QStringLiteral("real64"), {}, {}});
        TLTransformerNode* instance = ws.main()->addSubDocTransformer(sub, false, QPointF(300, 0));
        // Both first() calls need a non-empty list, so the source must have an output and the
        // instance an input by now.
        ws.main()->addFeatureLink(source->outputs().first()->id(), instance->inputs().first()->id());
        // A user parameter that no attribute refers to. It gives the undo checks something that
        // has to survive when the parameters made by an exposure are removed.
        globals()->addParameterToDefaultLocation(nullptr, QStringLiteral("UNRELATED"), TLParameterDef(), 0);
        ws.showDocument(sub);
    }
    GlobalParameterMgr* globals() const { return sub->globalParameterManager(); }
    // Relies on the port having at least one feature type, since first() must not be called on an
    // empty list. The names come back in stored order, and the comparisons depend on that order.
    static QStringList attributes(const TLSubDocIONode* port)
    {
        return port->featureTypes().first()->attributeNames();
    }
    // Returns the marker text when the attribute is absent, so a missing attribute can be told
    // apart from one that exists with an empty value, as the list attribute x{} does.
    static QString value(const TLSubDocIONode* port, const QString& attribute)
    {
        const TLAttribute* found = port->featureTypes().first()->attribute(attribute);
        return found ? found->value(TLParameterOwner::kUnpackRaw) : QStringLiteral("<none>");
    }
    // Runs the operation directly on the sub-document, without going through the dock. Tests use
    // it to prepare exposed attributes and also to play the part of a change made elsewhere. The
    // type is int32 whatever the name.
    void expose(const QString& name)
    {
        auto* op = new AttributeAddExposedOperation(sub, {name, QStringLiteral("int32"), {}, {}});
        op->setDescription(QStringLiteral("Expose"));
        op->execute(false);
        ws.settle();
    }
    void select(TLSubDocIONode* port) { ws.select({port->id()}); }
    // The cast gives null when the dock shows nothing or an item of another class. view() passes
    // that null on, which is why tests verify view() after selecting a port and before using it.
    TLSubDocInputNodeDetailsItem* item() const
    {
        return qobject_cast<TLSubDocInputNodeDetailsItem*>(ws.dock->currentItem());
    }
    QZYVInputIOView* view() const { return item() ? item()->inputView() : nullptr; }
    // Replaces the whole selection instead of adding to it: names to be kept have to be passed
    // again, and an empty list unticks everything. The view must exist.
    void tick(const QList<QString>& names)
    {
        view()->selectionWidget()->setSelectedItems(names);
        ws.settle();
    }

    DockWorkspace ws;
    TLSubDoc* sub = nullptr;
    TLSubDocIONode* in = nullptr;
    TLSubDocIONode* side = nullptr;
    TLSubDocIONode* third = nullptr;
};

} // namespace

// Qt Test runs the private slots as test functions and pairs exposeOneAttribute with its _data
// slot by name, so the two have to be renamed together.
class TestSubDocInputNodeDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so an answer left over from one run
    // cannot be given to a dialog in the next.
    void init() { QZYVInteraction::clear(); }

    void exposeOneAttribute_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("prompt");
        // The prompt depends on the underscore: road_type is split and capitalised to "Road
        // Type:", while width in the next row keeps its lower case as "width:". The parameter name
        // is upper case in both.
        QTest::newRow("underscore") << "road_type" << "ROAD_TYPE" << "Road Type:";
        QTest::newRow("no underscore") << "width" << "WIDTH" << "width:";
        // The empty parameter name selects the branch of the test that expects no new user
        // parameter.
        QTest::newRow("list attribute") << "x{}" << QString() << QString();
    }
    // Exposing puts the attribute on every published input (not on the un-published one) and, unless
    // it is a list attribute, makes the user parameter its value refers to. Undo takes away only what
    // the step made (an unused parameter of the user's stays); redo brings back the same names.
    void exposeOneAttribute()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, parameter);
        QFETCH(QString, prompt);
        InputDock f;
        // Taken after the fixture is built, so it already holds UNRELATED. The later comparisons
        // are ordered: a new parameter has to come after the existing ones.
        const QStringList before = f.globals()->getParameters(kUserParameter);
        f.expose(attribute);
        for (const TLSubDocIONode* port : {f.in, f.side})
            QCOMPARE(f.attributes(port), QStringList{attribute});
        QVERIFY(f.attributes(f.third).isEmpty());
        if (parameter.isEmpty()) {
            QCOMPARE(f.globals()->getParameters(kUserParameter), before);
            // An empty string here means the attribute exists without a value; an absent attribute
            // would give the marker text instead.
            QCOMPARE(f.value(f.in, attribute), QString());
        } else {
            QCOMPARE(f.globals()->getParameters(kUserParameter), before + QStringList{parameter});
            const TLParameterDef* definition = f.globals()->parameterDefinition(parameter);
            QVERIFY(definition);
            QCOMPARE(definition->prompt, prompt);
            QCOMPARE(definition->guiType, QStringLiteral("TEXT_EDIT_OR_NUM_OR_ATTR"));
            // The two references point at each other by name: for road_type the parameter
            // ROAD_TYPE holds an escaped Value(road_type) expression, while the attribute on the
            // port holds $(ROAD_TYPE).
            QCOMPARE(f.globals()->getParameterValue(parameter, TLParameterOwner::kUnpackRaw),
                     QStringLiteral("<at>Value<openparen>") + attribute + QStringLiteral("<closeparen>"));
            QCOMPARE(f.value(f.in, attribute), QStringLiteral("$(%1)").arg(parameter));
            QCOMPARE(f.value(f.side, attribute), QStringLiteral("$(%1)").arg(parameter));
        }
        // Remembered before the undo, because the redo has to restore the attribute under the same
        // id and not merely one with the same name.
        const unsigned long long id = f.in->featureTypes().first()->attribute(attribute)->id();

        f.ws.stack().undoLast();
        f.ws.settle();
        QVERIFY(f.attributes(f.in).isEmpty());
        QVERIFY(f.attributes(f.side).isEmpty());
        QCOMPARE(f.globals()->getParameters(kUserParameter), before);
        // Guards the comparison above: it shows that the preserved list really contained an unused
        // parameter.
        QVERIFY(before.contains(QStringLiteral("UNRELATED")));

        f.ws.stack().redoLast();
        f.ws.settle();
        QCOMPARE(f.attributes(f.side), QStringList{attribute});
        QCOMPARE(f.in->featureTypes().first()->attribute(attribute)->id(), id);
        if (!parameter.isEmpty()) {
            QCOMPARE(f.globals()->getParameters(kUserParameter), before + QStringList{parameter});
            QCOMPARE(f.value(f.side, attribute), QStringLiteral("$(%1)").arg(parameter));
        }
    }

    // The list offers what reaches the instance, in order, then what is exposed and no instance
    // delivers (ticked). Ticking one and applying exposes it on both published inputs in one step named
    // after the port; untouched, Apply records nothing.
    void exposeFromTheDock()
    {
        InputDock f;
        // Src does not deliver legacy, so it belongs after road_type and width in the list, and it
        // is the one ticked entry at the start.
        f.expose(QStringLiteral("legacy"));
        f.select(f.in);
        QVERIFY(f.view());
        QCOMPARE(f.view()->form()->parameterByName(QZYVInputIOView::kNameMacro)->value(), QStringLiteral("In"));
        QVERIFY(f.view()->published());
        QCOMPARE(f.view()->selectionWidget()->items(), (QList<QString>{"road_type", "width", "legacy"}));
        QCOMPARE(f.view()->selectedAttributes(), QList<QString>{"legacy"});

        const int steps = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);

        // legacy is repeated because leaving it out would untick it, and applying would then
        // delete it from the published inputs.
        f.tick({QStringLiteral("legacy"), QStringLiteral("road_type")});
        QVERIFY(f.ws.dock->isEditing());
        f.ws.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Input 'In'"));
        // Attributes are stored in the order of exposure, legacy first, although the list in the
        // view shows road_type first.
        QCOMPARE(f.attributes(f.in), (QStringList{"legacy", "road_type"}));
        QCOMPARE(f.attributes(f.side), (QStringList{"legacy", "road_type"}));
        QCOMPARE(f.value(f.side, QStringLiteral("road_type")), QStringLiteral("$(ROAD_TYPE)"));
        QCOMPARE(f.in->featureTypes().first()->attribute(QStringLiteral("road_type"))->attributeDef().type,
                 QStringLiteral("int32"));
    }

    // Deselecting an exposed attribute while the port stays published deletes it from every published
    // input in one step; undo brings both back with their values.
    void deselectingDeletesFromEveryInput()
    {
        InputDock f;
        f.expose(QStringLiteral("road_type"));
        // Side is selected while the checks also cover In, so the deletion has to reach a port
        // that is not the one being edited.
        f.select(f.side);
        QVERIFY(f.view());
        f.tick({});
        f.ws.apply();
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Input 'Side'"));
        QVERIFY(f.attributes(f.in).isEmpty());
        QVERIFY(f.attributes(f.side).isEmpty());
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.attributes(f.in), QStringList{"road_type"});
        QCOMPARE(f.value(f.in, QStringLiteral("road_type")), QStringLiteral("$(ROAD_TYPE)"));
        QCOMPARE(f.view()->selectedAttributes(), QList<QString>{"road_type"});
    }

    // An un-published port shows what the published ones expose, ticked, behind the message. Publishing
    // copies the first published input's attributes and exposes what is newly ticked, as one step
    // "Edit Transformer Input"; un-publishing deletes all of the port's attributes, as one step too.
    void publishingAndUnpublishing()
    {
        InputDock f;
        f.expose(QStringLiteral("road_type"));
        f.select(f.third);
        QVERIFY(f.view());
        QVERIFY(!f.view()->published());
        QVERIFY(f.view()->loadingStack()->isShowingMessage());
        QCOMPARE(f.view()->loadingStack()->messageLabel()->text(),
                 QStringLiteral("Can not expose attributes when transformer input is not published."));
        // The baseline holds the one attribute exposed on the published inputs, yet
        // selectedAttributes() stays empty as long as the view is un-published. Publishing in the
        // view makes road_type count as selected.
        QCOMPARE(f.view()->baseline().size(), 1);
        QVERIFY(f.view()->selectedAttributes().isEmpty());

        f.view()->setPublished(true);
        f.ws.settle();
        QVERIFY(!f.view()->loadingStack()->isShowingMessage());
        QCOMPARE(f.view()->selectedAttributes(), QList<QString>{"road_type"});
        f.tick({QStringLiteral("road_type"), QStringLiteral("width")});
        // Counted after the edits in the view and before applying, so that publishing, copying
        // road_type and exposing width must together add exactly one step.
        const int steps = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Transformer Input"));
        QVERIFY(f.third->isPublished());
        QCOMPARE(f.attributes(f.third), (QStringList{"road_type", "width"}));
        QCOMPARE(f.value(f.third, QStringLiteral("road_type")), QStringLiteral("$(ROAD_TYPE)"));
        // width was ticked on Third but also has to appear on In, since a new exposure goes to the
        // other published inputs as well.
        QCOMPARE(f.attributes(f.in), (QStringList{"road_type", "width"}));

        f.ws.stack().undoLast();
        f.ws.settle();
        QVERIFY(!f.third->isPublished());
        QVERIFY(f.attributes(f.third).isEmpty());
        QCOMPARE(f.attributes(f.in), QStringList{"road_type"});
        // Undoing the step also takes away the parameter made for width. road_type stays on In
        // because it was exposed by an earlier step.
        QVERIFY(!f.globals()->getParameters(kUserParameter).contains(QStringLiteral("WIDTH")));

        f.select(f.side);
        QVERIFY(f.view());
        f.view()->setPublished(false);
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Transformer Input"));
        QVERIFY(!f.side->isPublished());
        QVERIFY(f.attributes(f.side).isEmpty());
        // Un-publishing clears the attributes of this port alone, unlike unticking an attribute on
        // a port that stays published.
        QCOMPARE(f.attributes(f.in), QStringList{"road_type"});
        f.ws.stack().undoLast();
        f.ws.settle();
        QVERIFY(f.side->isPublished());
        QCOMPARE(f.attributes(f.side), QStringList{"road_type"});
    }

    // A rename alone is one step holding only the rename, named after the old name.
    void renameAlone()
    {
        InputDock f;
        f.select(f.in);
        QVERIFY(f.view());
        f.ws.setField(f.view(), QZYVInputIOView::kNameMacro, QStringLiteral("Main"));
        f.ws.apply();
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Input 'In'"));
        QCOMPARE(f.in->name(), QStringLiteral("Main"));
        QVERIFY(f.attributes(f.in).isEmpty());
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.in->name(), QStringLiteral("In"));
    }

    // "Add..." names an attribute no instance delivers: it is offered and ticked, the earlier ticks
    // stay; a name already listed is ticked, not listed twice; Cancel changes nothing.
    void addThroughTheDialog()
    {
        InputDock f;
        f.select(f.in);
        QVERIFY(f.view());
        // Left unapplied on purpose: this tick has to survive the dialogs that follow.
        f.tick({QStringLiteral("width")});
        QZYVScriptedAnswer speed;
        speed.match = QStringLiteral("Expose Attribute");
        speed.answer = QStringLiteral("Ok");
        speed.values = {{QStringLiteral("ATTR_NAME"), QStringLiteral("speed")},
                        {QStringLiteral("ATTR_TYPE"), QStringLiteral("real64")}};
        // The answer has to be queued before the click, because the dialog is opened and answered
        // while the click is handled.
        QZYVInteraction::pushAnswer(speed);
        QTest::mouseClick(f.view()->addButton(), Qt::LeftButton);
        f.ws.settle();
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Expose Attribute"));
        QCOMPARE(f.view()->selectionWidget()->items(), (QList<QString>{"road_type", "width", "speed"}));
        QCOMPARE(f.view()->selectedAttributes(), (QList<QString>{"width", "speed"}));

        // Only the name changes, so the dialog still says real64 for an attribute that is already
        // listed.
        speed.values[QStringLiteral("ATTR_NAME")] = QStringLiteral("road_type");
        QZYVInteraction::pushAnswer(speed);
        QTest::mouseClick(f.view()->addButton(), Qt::LeftButton);
        QCOMPARE(f.view()->selectionWidget()->items(), (QList<QString>{"road_type", "width", "speed"}));
        // The selection follows list order, not the order of ticking: road_type was ticked last
        // but is reported first. There is no settle after this click, so the view must be up to
        // date when the click returns.
        QCOMPARE(f.view()->selectedAttributes(), (QList<QString>{"road_type", "width", "speed"}));

        QZYVInteraction::pushAnswer(QStringLiteral("Expose Attribute"), QStringLiteral("Cancel"));
        QTest::mouseClick(f.view()->addButton(), Qt::LeftButton);
        QCOMPARE(f.view()->selectionWidget()->items().size(), 3);

        f.ws.apply();
        QCOMPARE(f.in->featureTypes().first()->attribute(QStringLiteral("speed"))->attributeDef().type,
                 QStringLiteral("real64"));
        QCOMPARE(f.attributes(f.side), (QStringList{"road_type", "width", "speed"}));
    }

    // A change of the port made elsewhere refreshes the view unless it holds unapplied edits; read-only
    // reaches the list and the add button.
    void refreshAndReadOnly()
    {
        InputDock f;
        f.select(f.in);
        QVERIFY(f.view());
        f.tick({QStringLiteral("width")});
        // Changes the port behind the view while width is ticked but not applied; the view has to
        // keep showing width.
        f.expose(QStringLiteral("road_type"));
        QCOMPARE(f.view()->selectedAttributes(), QList<QString>{"width"});
        // Reports the port itself as modified. Handing this to the item directly makes it drop the
        // pending width tick and reload road_type from the model, without asking for a reset.
        TLNodeDetailsItem::Modifications changed{{f.in->id(), TLObjProps::ComponentsModified}};
        bool reset = false;
        f.item()->processModifications(false, changed, reset);
        QCOMPARE(f.view()->selectedAttributes(), QList<QString>{"road_type"});
        QVERIFY(!reset);

        // Called for its effect on the existing view; the returned widget is not needed. The
        // second call with false shows that the read-only state can be reversed.
        f.item()->getViewWidget(true);
        QVERIFY(f.view()->selectionWidget()->isReadOnly());
        QVERIFY(!f.view()->addButton()->isEnabled());
        f.item()->getViewWidget(false);
        QVERIFY(f.view()->addButton()->isEnabled());
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
ZYV_TEST_MAIN(TestSubDocInputNodeDetailsItem)
#include "tst_subdocinputnodedetailsitem.moc"
