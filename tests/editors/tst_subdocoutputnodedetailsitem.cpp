#include "zyvtest.h"

#include "dockfixture.h"

#include "editors/qzyvoutputioview.h"
#include "editors/tlsubdocoutputnodedetailsitem.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QListView>

using dockfixture::DockWorkspace;

namespace {

QStringList names(const QList<zqw::AttributeDef>& definitions)
{
    QStringList result;
    for (const zqw::AttributeDef& definition : definitions)
        result.append(definition.name);
    return result;
}

// A custom transformer whose output port "Output" two transformers feed: "Fix" delivers road_type
// (a real number) and name, "Tag" delivers name again and tag. Shown on the dock's canvas.
struct OutputDock
{
    OutputDock()
    {
        sub = ws.superDoc->createSubDocument(QStringLiteral("Cleaner"));
        in = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input);
        out = sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(600, 0));
        fix = sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), QPointF(200, 0));
        tag = sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Tag"), QPointF(200, 200));
        outputType(fix)->addAttribute({QStringLiteral("road_type"), QStringLiteral("real64"), {}, {}});
        outputType(fix)->addAttribute({QStringLiteral("name"), QStringLiteral("text"), {}, {}});
        outputType(tag)->addAttribute({QStringLiteral("name"), QStringLiteral("text"), {}, {}});
        outputType(tag)->addAttribute({QStringLiteral("tag"), QStringLiteral("int32"), {}, {}});
        ws.showDocument(sub);
    }
    static TLFeatureType* outputType(TLTransformerNode* t) { return t->featureTypes(TLObjProps::OutputPort).first(); }
    void connectBoth()
    {
        sub->addFeatureLink(fix->outputs().first()->id(), out->inputs().first()->id());
        sub->addFeatureLink(tag->outputs().first()->id(), out->inputs().first()->id());
        ws.settle();
    }
    // The port passes on only the named attributes.
    void specify(const QList<zqw::AttributeDef>& attributes)
    {
        out->setAttributePropagationMode(1);
        out->featureTypes().first()->updateAttributes(attributes);
        ws.settle();
    }
    TLSubDocOutputNodeDetailsItem* item() const
    {
        return qobject_cast<TLSubDocOutputNodeDetailsItem*>(ws.dock->currentItem());
    }
    QZYVOutputIOView* view() const { return item() ? item()->outputView() : nullptr; }
    QString field(const QString& name) const { return view()->form()->parameterByName(name)->value(); }
    QList<zqw::AttributeDef> portAttributes() const
    {
        QList<zqw::AttributeDef> result;
        for (TLAttribute* attribute : out->featureTypes().first()->attributes())
            result.append(attribute->attributeDef());
        return result;
    }

    DockWorkspace ws;
    TLSubDoc* sub = nullptr;
    TLSubDocIONode* in = nullptr;
    TLSubDocIONode* out = nullptr;
    TLTransformerNode* fix = nullptr;
    TLTransformerNode* tag = nullptr;
};

} // namespace

class TestSubDocOutputNodeDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    // An output port that nothing reaches lists nothing in the all-attributes mode; Apply without an
    // edit records no step, a rename records one that undo takes back.
    void unconnectedPortAndRename()
    {
        OutputDock f;
        f.ws.select({f.out->id()});
        QVERIFY(f.view());
        QCOMPARE(f.field(QZYVOutputIOView::kNameMacro), QStringLiteral("Output"));
        QCOMPARE(f.field(QZYVOutputIOView::kModeMacro), QStringLiteral("ALL"));
        QCOMPARE(f.view()->outputMode(), 0);
        QVERIFY(f.view()->selectionWidget()->items().isEmpty());
        QVERIFY(!f.view()->selectionWidget()->isEnabled());
        QVERIFY(f.view()->selectedAttributes().isEmpty());

        const int steps = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);

        f.ws.setField(f.view(), QZYVOutputIOView::kNameMacro, QStringLiteral("Cleaned"));
        f.ws.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Output"));
        QCOMPARE(f.out->name(), QStringLiteral("Cleaned"));
        QCOMPARE(f.out->attributePropagationMode(), 0);
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.out->name(), QStringLiteral("Output"));
        QCOMPARE(f.field(QZYVOutputIOView::kNameMacro), QStringLiteral("Output"));
    }

    // In the all-attributes mode every delivered attribute is listed once and ticked, and the list is
    // disabled; choosing "SELECT" enables it.
    void allModeListsDeliveredOnce()
    {
        OutputDock f;
        f.connectBoth();
        f.ws.select({f.out->id()});
        QVERIFY(f.view());
        QZYVSelectionWidget* list = f.view()->selectionWidget();
        QCOMPARE(list->items(), (QList<QString>{"road_type", "name", "tag"}));
        QCOMPARE(list->selection(true), (QList<QString>{"road_type", "name", "tag"}));
        QVERIFY(!list->isEnabled());
        f.ws.setField(f.view(), QZYVOutputIOView::kModeMacro, QStringLiteral("SELECT"));
        QVERIFY(list->isEnabled());
        QCOMPARE(f.view()->outputMode(), 1);
    }

    // In the specified-attributes mode a named attribute no connection delivers is listed last, ticked
    // and marked; applying keeps each attribute's delivered type (the port's own for the undelivered,
    // the default type for none) in one step that undo takes back exactly.
    void selectModeKeepsTypesAndMissingNames()
    {
        OutputDock f;
        f.connectBoth();
        const QList<zqw::AttributeDef> before{{QStringLiteral("road_type"), QStringLiteral("text"), {}, {}},
                                              {QStringLiteral("gone"), QStringLiteral("date"), {}, {}}};
        f.specify(before);
        f.ws.select({f.out->id()});
        QVERIFY(f.view());
        QZYVSelectionWidget* list = f.view()->selectionWidget();
        QCOMPARE(f.field(QZYVOutputIOView::kModeMacro), QStringLiteral("SELECT"));
        QCOMPARE(list->items(), (QList<QString>{"road_type", "name", "tag", "gone"}));
        QCOMPARE(list->selection(true), (QList<QString>{"road_type", "gone"}));
        QVERIFY(list->isEnabled());
        const QModelIndex goneRow = list->view()->model()->index(3, 0);
        QVERIFY(goneRow.data().toString().contains(QStringLiteral("not delivered")));

        // Untouched, Apply records nothing, though road_type arrives with another type than the port names.
        const int untouched = f.ws.stack().count();
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), untouched);

        list->setSelectedItems({QStringLiteral("road_type"), QStringLiteral("tag"), QStringLiteral("gone")});
        f.ws.settle();
        const QList<zqw::AttributeDef> chosen = f.view()->selectedAttributes();
        QCOMPARE(names(chosen), (QStringList{"road_type", "tag", "gone"}));
        QCOMPARE(chosen[0].type, QStringLiteral("real64")); // as Fix delivers it, not as the port had it
        QCOMPARE(chosen[1].type, QStringLiteral("int32"));
        QCOMPARE(chosen[2].type, QStringLiteral("date"));

        const int steps = f.ws.stack().count();
        f.ws.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Custom Transformer Output"));
        QCOMPARE(names(f.portAttributes()), (QStringList{"road_type", "tag", "gone"}));
        QCOMPARE(f.portAttributes().first().type, QStringLiteral("real64"));
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.portAttributes(), before);
        QCOMPARE(f.out->attributePropagationMode(), 1);
    }

    // Switching to "ALL" disables the list at once and applies mode 0 with no attributes.
    void switchingToAllClearsTheList()
    {
        OutputDock f;
        f.connectBoth();
        f.specify({{QStringLiteral("name"), QStringLiteral("text"), {}, {}}});
        f.ws.select({f.out->id()});
        QVERIFY(f.view());
        f.ws.setField(f.view(), QZYVOutputIOView::kModeMacro, QStringLiteral("ALL"));
        QVERIFY(!f.view()->selectionWidget()->isEnabled());
        QVERIFY(f.view()->selectedAttributes().isEmpty());
        f.ws.apply();
        QCOMPARE(f.out->attributePropagationMode(), 0);
        QVERIFY(f.portAttributes().isEmpty());
        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.out->attributePropagationMode(), 1);
        QCOMPARE(names(f.portAttributes()), QStringList{"name"});
    }

    // A change of the port made elsewhere refreshes the view, unless the view holds unapplied edits.
    // Read-only reaches the list.
    void refreshKeepsUnappliedEdits()
    {
        OutputDock f;
        f.ws.select({f.out->id()});
        QVERIFY(f.view());
        TLNodeDetailsItem::Modifications changed{{f.out->id(), TLObjProps::PropertiesModified}};
        bool reset = false;
        f.ws.setField(f.view(), QZYVOutputIOView::kNameMacro, QStringLiteral("Typed"));
        f.out->setName(QStringLiteral("Elsewhere"));
        f.item()->processModifications(true, changed, reset);
        QCOMPARE(f.field(QZYVOutputIOView::kNameMacro), QStringLiteral("Typed"));
        f.item()->processModifications(false, changed, reset);
        QCOMPARE(f.field(QZYVOutputIOView::kNameMacro), QStringLiteral("Elsewhere"));
        QVERIFY(!reset);

        f.item()->getViewWidget(true);
        QVERIFY(f.view()->selectionWidget()->isReadOnly());
        f.item()->getViewWidget(false);
        QVERIFY(!f.view()->selectionWidget()->isReadOnly());
    }
};

ZYV_TEST_MAIN(TestSubDocOutputNodeDetailsItem)
#include "tst_subdocoutputnodedetailsitem.moc"
