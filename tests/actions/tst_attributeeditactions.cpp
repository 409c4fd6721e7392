#include "actioncanvasfixture.h"

#include "actions/addoreditattributeaction.h"
#include "actions/addservicefeatattraction.h"
#include "actions/copyattributesfromfeaturetypeaction.h"
#include "actions/copyattributesfromtransformeraction.h"
#include "actions/exposeattributeaction.h"
#include "actions/exposelistelementsaction.h"
#include "actions/movefeaturetypeaction.h"
#include "actions/sortattributesaction.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "catalogue/formatutil.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmultilistpromptdlg.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QMenu>

namespace {

// Reader CSV_1 ("roads": id int32, name varchar(20)), writers CSV_2 and GEOJSON_3 with a feature type each,
// and a transformer "T" with outputs "first" and "second" and inputs "in", on a shown canvas.
struct AttributeEditCanvas
{
    AttributeEditCanvas()
    {
        TLMainDoc* doc = main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), QStringLiteral("CSV_2"));
        doc->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/d/out.json"), QStringLiteral("GEOJSON_3"));
        roads = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
        csvOut = doc->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("csv_out"), QPointF(400, 0));
        jsonOut = doc->addFeatureType(QStringLiteral("GEOJSON_3"), QStringLiteral("json_out"), QPointF(400, 200));
        TLFeatureType* r = roads->recordFeatureType();
        r->addAttribute({QStringLiteral("id"), QStringLiteral("int32"), QStringLiteral("CSV"), QStringLiteral("int16")});
        r->addAttribute({QStringLiteral("name"), QStringLiteral("varchar(20)"), QString(), QString()});
        transformer = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("T"), QPointF(0, 300));
        first = transformer->featureTypes(TLObjProps::OutputPort).first();
        second = transformer->addFeatureType(QStringLiteral("second"), TLObjProps::OutputPort);
        canvas = std::make_unique<TLCanvas>(doc);
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~AttributeEditCanvas() { canvas.reset(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    static TLObjPropsRecord record(const TLObject* object)
    {
        TLObjPropsRecord r;
        object->fillInObjectInfo(&r);
        return r;
    }
    static QStringList names(const TLRecordNode* node) { return node->recordFeatureType()->attributeNames(); }
    static QString type(const TLRecordNode* node, const QString& name)
    {
        const TLAttribute* a = node->recordFeatureType()->attribute(name);
        return a ? a->attributeDef().type : QStringLiteral("<none>");
    }

    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLRecordNode* roads = nullptr;
    TLRecordNode* csvOut = nullptr;
    TLRecordNode* jsonOut = nullptr;
    TLTransformerNode* transformer = nullptr;
    TLFeatureType* first = nullptr;
    TLFeatureType* second = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// Answers the next node selection dialog titled `title` with the entry `choice`.
void answerNodeSelection(const QString& title, const QString& choice)
{
    QZYVScriptedAnswer answer;
    answer.match = title;
    answer.answer = QStringLiteral("Ok");
    answer.values.insert(QStringLiteral("CHOICEMAC"), ui::core::zyvParsableTextEncode(choice));
    QZYVInteraction::pushAnswer(answer);
}

// Answers the next attribute form with a name (and value).
void answerAttributeForm(const QString& name, const QString& value = QString())
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Edit Attribute");
    answer.answer = QStringLiteral("Ok");
    answer.values = {{QStringLiteral("NAME"), name}, {QStringLiteral("VALUE"), value}};
    QZYVInteraction::pushAnswer(answer);
}

QStringList visibleNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            names << action->objectName();
    return names;
}

} // namespace

// The port order of a transformer, new attributes and their form, list elements exposed, attribute
// copies from feature types and transformers, and the canvas menus that offer them.
class TestAttributeEditActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { QZYVInteraction::clear(); }

    // Move Up / Move Down of a port feature type: disabled at the ends of its side, hidden on a side with
    // one feature type; one step each, undone.
    void moveFeatureType()
    {
        AttributeEditCanvas f;
        const auto outputs = [&f] {
            QStringList names;
            for (const TLFeatureType* t : f.transformer->featureTypes(TLObjProps::OutputPort))
                names << t->name();
            return names;
        };
        const QStringList before = outputs();
        TLObjPropsRecord top = f.record(f.first);
        TLObjPropsRecord bottom = f.record(f.second);
        MoveFeatureTypeAction upFirst(f.canvas.get(), &top, MoveFeatureTypeAction::MoveUp, nullptr);
        MoveFeatureTypeAction downFirst(f.canvas.get(), &top, MoveFeatureTypeAction::MoveDown, nullptr);
        MoveFeatureTypeAction downLast(f.canvas.get(), &bottom, MoveFeatureTypeAction::MoveDown, nullptr);
        QVERIFY(upFirst.isVisible() && !upFirst.isEnabled());
        QVERIFY(downLast.isVisible() && !downLast.isEnabled());
        QVERIFY(downFirst.isEnabled());
        QCOMPARE(downFirst.text(), QStringLiteral("Move Down"));
        QCOMPARE(downFirst.objectName(), QStringLiteral("NodeAddServiceFeatAttr"));
        downFirst.trigger();
        QCOMPARE(f.stack().undoText(), QStringLiteral("Reorder Feature Type"));
        QCOMPARE(outputs(), (QStringList{before[1], before[0]}));
        f.stack().undo();
        QCOMPARE(outputs(), before);

        // The input side has one feature type: nothing to order.
        TLObjPropsRecord input = f.record(f.transformer->featureTypes(TLObjProps::InputPort).first());
        QVERIFY(!MoveFeatureTypeAction(f.canvas.get(), &input, MoveFeatureTypeAction::MoveUp, nullptr).isVisible());
    }

    // Clear Custom Port Order: only for a transformer with an order of its own; undo brings it back.
    void clearCustomPortOrder()
    {
        AttributeEditCanvas f;
        TLObjPropsRecord node = f.record(f.transformer);
        QVERIFY(!MoveFeatureTypeAction(f.canvas.get(), &node, MoveFeatureTypeAction::ClearOrder, nullptr).isVisible());
        const QStringList order{f.second->name(), f.first->name()};
        f.transformer->setOutputFeatureTypeOrder(order);
        MoveFeatureTypeAction clear(f.canvas.get(), &node, MoveFeatureTypeAction::ClearOrder, nullptr);
        QVERIFY(clear.isVisible() && clear.isEnabled());
        QCOMPARE(clear.text(), QStringLiteral("Clear Custom Port Order"));
        clear.trigger();
        QCOMPARE(f.stack().undoText(), QStringLiteral("Clear Custom Feature Type Ordering"));
        QVERIFY(f.transformer->outputFeatureTypeOrder().isEmpty());
        f.stack().undo();
        QCOMPARE(f.transformer->outputFeatureTypeOrder(), order);
    }

    // "&Add Attribute..." on a transformer's output adds the attribute the form names, one step.
    void addServiceAttribute()
    {
        AttributeEditCanvas f;
        TLObjPropsRecord output = f.record(f.second);
        AddServiceFeatAttrAction action(f.canvas.get(), &output, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("NodeAddServiceFeatAttr"));
        answerAttributeForm(QStringLiteral("score"), QStringLiteral("1"));
        action.trigger();
        QVERIFY(f.second->attribute(QStringLiteral("score")));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Edit Attribute"));
        f.stack().undo();
        QVERIFY(!f.second->attribute(QStringLiteral("score")));
    }

    // Add Attribute on a feature type and Properties on one of its attributes go through the form;
    // both are hidden where the feature type's schema comes from the data.
    void addOrEditAttribute()
    {
        AttributeEditCanvas f;
        AddOrEditAttributeAction add(f.canvas.get(), f.csvOut->id(), nullptr);
        QCOMPARE(add.text(), QStringLiteral("Add A&ttribute..."));
        QVERIFY(add.isVisible() && add.isEnabled());
        answerAttributeForm(QStringLiteral("width"));
        add.trigger();
        QCOMPARE(f.names(f.csvOut), QStringList{"width"});

        const TLAttribute* width = f.csvOut->recordFeatureType()->attribute(QStringLiteral("width"));
        AddOrEditAttributeAction edit(f.canvas.get(), width->id(), nullptr);
        QCOMPARE(edit.text(), QStringLiteral("&Properties..."));
        answerAttributeForm(QStringLiteral("breadth"), QStringLiteral("3"));
        edit.trigger();
        QCOMPARE(f.names(f.csvOut), QStringList{"breadth"});
        QCOMPARE(f.csvOut->recordFeatureType()->attribute(QStringLiteral("breadth"))->value(), QStringLiteral("3"));
        f.stack().undo();
        QCOMPARE(f.names(f.csvOut), QStringList{"width"});

        f.csvOut->setDynamicSchemaEnabled(true);
        QVERIFY(!AddOrEditAttributeAction(f.canvas.get(), f.csvOut->id(), nullptr).isVisible());
        QVERIFY(!AddOrEditAttributeAction(f.canvas.get(), width->id(), nullptr).isVisible());
        // A reader's attribute (an output attribute) has no form of its own here.
        QVERIFY(!AddOrEditAttributeAction(f.canvas.get(), f.roads->recordFeatureType()->attribute("id")->id(), nullptr)
                     .isVisible());
    }

    // Expose Elements: offered for list attributes only; the elements the user names are added at the
    // end, names already there are left alone, and undo removes just what was added, round after round.
    void exposeListElements()
    {
        AttributeEditCanvas f;
        TLFeatureType* type = f.csvOut->recordFeatureType();
        type->addAttribute({QStringLiteral("items{}.name"), QStringLiteral("buffer"), QString(), QString()});
        type->addAttribute({QStringLiteral("items{1}.name"), QStringLiteral("buffer"), QString(), QString()});
        type->addAttribute({QStringLiteral("plain"), QStringLiteral("buffer"), QString(), QString()});
        TLObjPropsRecord plain = f.record(type->attribute(QStringLiteral("plain")));
        QVERIFY(!ExposeListElementsAction(f.canvas.get(), &plain, nullptr).isVisible());
        TLObjPropsRecord list = f.record(type->attribute(QStringLiteral("items{}.name")));
        ExposeListElementsAction action(f.canvas.get(), &list, nullptr);
        QVERIFY(action.isVisible());

        // Cancelled: no step.
        QZYVInteraction::pushAnswer(QStringLiteral("Expose Elements"), QStringLiteral("Cancel"));
        const int steps = f.stack().count();
        action.trigger();
        QCOMPARE(f.stack().count(), steps);

        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Expose Elements");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("items{}.name"), QStringLiteral("0-1")}};
        QZYVInteraction::pushAnswer(answer);
        action.trigger();
        const QStringList before{"items{}.name", "items{1}.name", "plain"};
        QCOMPARE(f.names(f.csvOut), before + QStringList{"items{0}.name"});
        QCOMPARE(type->attribute(QStringLiteral("items{0}.name"))->sourceType(), TLAttribute::SourceFormat);
        QCOMPARE(f.type(f.csvOut, QStringLiteral("items{0}.name")), QStringLiteral("buffer"));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Expose List Elements"));
        for (int round = 0; round < 2; ++round) {
            f.stack().undo();
            QCOMPARE(f.names(f.csvOut), before);
            f.stack().redo();
            QCOMPARE(f.names(f.csvOut), before + QStringList{"items{0}.name"});
        }
    }

    // What a row of the list-element dialog may hold.
    void listElementNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("indices");
        QTest::newRow("numbers") << "0 2, 5" << false << true << QList<int>{0, 2, 5};
        QTest::newRow("a range") << "1-3,7" << true << true << QList<int>{1, 2, 3, 7};
        QTest::newRow("a range where none is taken") << "1-3" << false << false << QList<int>{};
        QTest::newRow("a reversed range") << "3-1" << true << false << QList<int>{};
        QTest::newRow("a word") << "first" << true << false << QList<int>{};
        QTest::newRow("a negative number") << "-1" << true << false << QList<int>{};
        QTest::newRow("empty") << "" << true << true << QList<int>{};
    }
    void listElementNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ranges);
        QFETCH(bool, valid);
        QFETCH(QList<int>, indices);
        QList<int> parsed;
        QCOMPARE(QZYVMultiListPromptDlg::parseIndices(text, ranges, &parsed), valid);
        if (valid)
            QCOMPARE(parsed, indices);
    }

    // Copy Attributes From Feature Type: the source's attributes in order after the target's; the same
    // format keeps the stored type in that format, another format converts; one undo removes them all,
    // and a second copy adds nothing.
    void copyFromFeatureType_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("idType");
        QTest::addColumn<QString>("nameType");
        QTest::newRow("same format") << "csv_out" << "int16" << "varchar(20)";
        QTest::newRow("another format") << "json_out" << "integer" << "string";
    }
    void copyFromFeatureType()
    {
        QFETCH(QString, target);
        QFETCH(QString, idType);
        QFETCH(QString, nameType);
        AttributeEditCanvas f;
        TLRecordNode* node = target == f.csvOut->name() ? f.csvOut : f.jsonOut;
        node->recordFeatureType()->addAttribute({QStringLiteral("kept"), QStringLiteral("buffer"), QString(), QString()});
        CopyAttributesFromFeatureTypeAction action(f.canvas.get(), node->id(), nullptr);
        QVERIFY(action.isEnabled());
        const int steps = f.stack().count();
        answerNodeSelection(QStringLiteral("Copy Attributes"), QStringLiteral("roads [CSV_1]"));
        action.trigger();
        QCOMPARE(f.names(node), (QStringList{"kept", "id", "name"}));
        QCOMPARE(f.type(node, QStringLiteral("id")), idType);
        QCOMPARE(f.type(node, QStringLiteral("name")), nameType);
        QCOMPARE(f.stack().count(), steps + 1);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Copy Attributes From Feature Type"));

        answerNodeSelection(QStringLiteral("Copy Attributes"), QStringLiteral("roads [CSV_1]"));
        action.trigger();
        QCOMPARE(f.names(node), (QStringList{"kept", "id", "name"}));
        QCOMPARE(f.stack().count(), steps + 1);

        f.stack().undo();
        QCOMPARE(f.names(node), QStringList{"kept"});

        // Cancelled: no step.
        QZYVInteraction::pushAnswer(QStringLiteral("Copy Attributes"), QStringLiteral("Cancel"));
        action.trigger();
        QCOMPARE(f.stack().index(), steps);
        QCOMPARE(f.names(node), QStringList{"kept"});
    }

    // Copy Attributes From Transformer: each name once, typed from the first output that has it; a type
    // that does not convert becomes the target's default type.
    void copyFromTransformer()
    {
        AttributeEditCanvas f;
        f.first->addAttribute({QStringLiteral("shared"), QStringLiteral("zyv_int32"), QString(), QString()});
        f.first->addAttribute({QStringLiteral("odd"), QStringLiteral("no_such_type"), QString(), QString()});
        f.second->addAttribute({QStringLiteral("shared"), QStringLiteral("zyv_real64"), QString(), QString()});
        f.second->addAttribute({QStringLiteral("last"), QStringLiteral("zyv_real64"), QString(), QString()});
        CopyAttributesFromTransformerAction action(f.canvas.get(), f.jsonOut->id(), nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("CopyAttributesFromTransformer"));
        answerNodeSelection(QStringLiteral("Copy Attributes"), QStringLiteral("T"));
        action.trigger();
        const QStringList before = f.names(f.jsonOut);
        QVERIFY2(before.endsWith(QStringLiteral("last")), qPrintable(before.join(' ')));
        QCOMPARE(before.count(QStringLiteral("shared")), 1);
        QCOMPARE(f.type(f.jsonOut, QStringLiteral("shared")), QStringLiteral("integer"));
        QCOMPARE(f.type(f.jsonOut, QStringLiteral("odd")), QStringLiteral("string"));
        QCOMPARE(f.type(f.jsonOut, QStringLiteral("last")), QStringLiteral("number"));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Copy Attributes From Transformer"));
        f.stack().undo();
        QVERIFY(f.names(f.jsonOut).isEmpty());
    }

    // Expose Attributes and Sort Attributes are for writers' feature types only.
    void writerOnlyEntries()
    {
        AttributeEditCanvas f;
        QVERIFY(ExposeAttributeAction(f.canvas.get(), f.csvOut->id(), nullptr).isVisible());
        QVERIFY(!ExposeAttributeAction(f.canvas.get(), f.roads->id(), nullptr).isVisible());
        QVERIFY(!SortAttributesAction(f.canvas.get(), f.roads->id(), nullptr).isVisible());
    }

    // The canvas menus: a feature type's carries the attribute entries in their order; a transformer
    // port's its order entries and, for an output, Add Attribute.
    void canvasMenus()
    {
        AttributeEditCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        std::unique_ptr<QMenu> menu(controller->createContextMenu(controller->selectableGraphicsItemFromID(f.csvOut->id()), QPointF()));
        QVERIFY(menu);
        QStringList names = visibleNames(menu.get());
        const QStringList expected{"AddOrEditAttribute", "CopyAttributesFromFeatureType", "CopyAttributesFromTransformer",
                                   "ExposeAttribute", "SortAttributes"};
        QStringList found;
        for (const QString& name : names)
            if (expected.contains(name))
                found << name;
        QCOMPARE(found, expected);

        // The feature type a transformer draws, with nothing else selected (the first menu left its node
        // selected), has its own menu.
        f.canvas->scene()->clearSelection();
        TLGraphicsItem* featureType = controller->graphicsItemForID(f.second->id());
        QVERIFY(featureType);
        menu.reset(controller->createContextMenu(featureType, QPointF()));
        QVERIFY(menu);
        names = visibleNames(menu.get());
        // Move Up, Move Down, Clear Custom Port Order and Add Attribute share one object name.
        QCOMPARE(names.count(QStringLiteral("NodeAddServiceFeatAttr")), 4);
        QVERIFY(menu->findChild<AddServiceFeatAttrAction*>());
        const QList<MoveFeatureTypeAction*> moves = menu->findChildren<MoveFeatureTypeAction*>();
        QCOMPARE(moves.size(), 3);
        QVERIFY(moves.at(0)->isEnabled());
        QVERIFY(!moves.at(1)->isEnabled());
    }
};

ZYV_TEST_MAIN(TestAttributeEditActions)
#include "tst_attributeeditactions.moc"
