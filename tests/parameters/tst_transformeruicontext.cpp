/*
 * Checks what a TLTransformerUIContext tells a dialog about its transformer and workspace:
 * arriving attributes and their types in a target format, readers, source and target settings, and
 * whether a new user parameter may take a name. ContextScene supplies a small linked workspace,
 * which tests extend before they ask. Format prompts and their views are tested alongside, because
 * the context looks them up from a widget when a parameter is created. The catalogue and the
 * formats are loaded once for all tests. Attribute types depend on call order: inputAttributes has
 * to run for a target before inputAttributeType can answer.
 */
#include "zyvtest.h"
#include "zyvtesttransformer.h"
#include "zyvtestcatalogue.h"

#include "catalogue/attributetype.h"
#include "catalogue/formatutil.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/transformercfg.h"
#include "engine/zyvexpression.h"
#include "params/defparameter.h"
#include "params/formbuilder.h"
#include "params/guitype.h"
#include "parameters/tltransformeruicontext.h"
#include "prompter/qzyvformatprompt.h"
#include "prompter/qzyvparameterformatprompt.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "xformview/formatprompt.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvinteraction.h"
#include "prompter/qzyvqueryview.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlzyvformat.h"

#include <QTest>

#include <memory>

namespace {

// A reader feature type "roads" (name, width) linked into a Counter; a writer beside it.
struct ContextScene
{
    // Members are initialised in the order of declaration, so the document has to stay above main,
    // which is taken from it.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    TLTransformerNode* counter = nullptr;
    TLRecordNode* roads = nullptr;

    ContextScene()
    {
        // The writer stands between the two readers both in order of creation and by keyword, so a
        // list of readers that let it in would show it in the middle.
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/roads.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/out/b.json"), QStringLiteral("GEOJSON_1"));
        main->addReader(QStringLiteral("GEOJSON"), QStringLiteral("/in/parks.json"), QStringLiteral("GEOJSON_2"));
        roads = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
        // The type "string" is not one of the zyv_ types used for other attributes here;
        // attributeTypesKeptAndCleared relies on that to see the target's default type chosen.
        for (const char* attribute : {"name", "width"})
            roads->recordFeatureType()->addAttribute(
                {QLatin1String(attribute), QStringLiteral("string"), QString(), QString()});
        counter = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("Counter"));
        // Links join ports by id. From here on name and width arrive at the Counter's INPUT port.
        main->addFeatureLink(roads->recordFeatureType()->port()->id(),
                             counter->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->port()->id());
    }

    void addGlobal(const QString& name, GlobalParameterKind kind, const QString& value = QString())
    {
        TLParameterDef def;
        def.name = name;
        def.prompt = name;
        def.kind = kind;
        GlobalParameterMgr* manager = main->globalParameterManager();
        // The value is passed as an argument of its own and not inside the definition; the
        // definition's kind is what sets deployment parameters apart from user parameters.
        manager->addGlobalParameter(manager, name, QString(), -1, def, 0, nullptr, value);
    }
};

// Adds a reader with one feature type of the attributes (name, KDQ type) and links it into the port.
TLRecordNode* contextSource(TLMainDoc* main, const QString& keyword, const QString& format, const QString& dataset,
                            const QString& name, const QList<zqw::AttributeDef>& attributes)
{
    // A reader is added only if the keyword is still free. For GEOJSON_2, which ContextScene
    // already has, the format and dataset arguments are not used, so callers may leave the dataset
    // empty.
    if (!main->datasetMgr(keyword))
        main->addReader(format, dataset, keyword);
    TLRecordNode* node = main->addFeatureType(keyword, name);
    for (const zqw::AttributeDef& attribute : attributes)
        node->recordFeatureType()->addAttribute(attribute);
    // The node is returned without a link; callers join it to a port with contextLink.
    return node;
}

void contextLink(TLMainDoc* main, TLRecordNode* from, TLFeatureType* into)
{
    main->addFeatureLink(from->recordFeatureType()->port()->id(), into->port()->id());
}

// A FeatureWriter-like transformer of the type whose feature-type parameter gives user attributes.
TLTransformerNode* contextWriter(TLMainDoc* main, const QString& type, const QString& userAttributes)
{
    TLTransformerNode* writer = zyvtest::catalogueTransformer(main, type, QStringLiteral("Write"));
    // The parameter holds a comma-separated list, and the user attributes contain commas
    // themselves, as in "note,zyv_buffer"; encoding them keeps those commas from being read as
    // separators of the outer list.
    writer->setParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"),
                              QStringLiteral("INPUT:out,USER_ATTRIBUTES,%1;WRITER_METAFILE_INFO,x")
                                  .arg(ui::core::zyvParsableTextEncode(userAttributes)));
    return writer;
}

ui::param::def::Parameter contextTextParameter(const QString& name)
{
    // Both %1 markers are filled by the one argument, so the name also serves as the prompt:
    // SEPARATOR gives "GUI TEXT SEPARATOR SEPARATOR:".
    return ui::param::def::guitype::FormBuilder::parameterFromType(
        ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT %1 %1:").arg(name)));
}

// Queues OK with the given name typed in. It has to be called before the creation that opens the
// dialog, once for each dialog expected.
void answerDefinitionDialog(const QString& name)
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Add User Parameter");
    answer.answer = QStringLiteral("Ok");
    answer.values = {{QStringLiteral("PARAMETER_NAME"), name}};
    QZYVInteraction::pushAnswer(answer);
}

} // namespace

class TestTransformerUIContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
        // The folder must be set before loadFormats, which reads the formats from it. The instance
        // is shared, so the loaded formats serve every test.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { QZYVInteraction::clear(); }

    // Whether an attribute arrives at an input port (its name given encoded), by letter case or not.
    void attributeConnection_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("status");
        // Status 1 means that the attribute arrives at the port and 0 that it does not.
        QTest::newRow("arrives") << QStringLiteral("INPUT") << QStringLiteral("width") << true << 1;
        QTest::newRow("other case, sensitive") << QStringLiteral("INPUT") << QStringLiteral("Width") << true << 0;
        QTest::newRow("other case, insensitive") << QStringLiteral("INPUT") << QStringLiteral("Width") << false << 1;
        QTest::newRow("not arriving") << QStringLiteral("INPUT") << QStringLiteral("area") << false << 0;
        // An unknown port gives the same 0 as an attribute that does not arrive, so a caller
        // cannot tell the two cases apart.
        QTest::newRow("no such port") << QStringLiteral("OTHER") << QStringLiteral("width") << true << 0;
    }
    void attributeConnection()
    {
        QFETCH(QString, port);
        QFETCH(QString, attribute);
        QFETCH(bool, caseSensitive);
        QFETCH(int, status);
        ContextScene scene;
        TLTransformerUIContext context(scene.counter);
        QCOMPARE(context.attributeConnectionStatus(ui::core::zyvParsableTextEncode(port), attribute, caseSensitive),
                 status);
    }

    // A transformer that reads datasets gives its format, dataset and settings; others leave the three
    // alone, and so does a context whose transformer is gone.
    void connectionParameters()
    {
        ContextScene scene;
        TLTransformerNode* reader = zyvtest::catalogueTransformer(scene.main, QStringLiteral("FeatureReader"), QStringLiteral("Read"));
        reader->setParameterValue(QStringLiteral("READER_FORMAT"), QStringLiteral("GEOJSON"));
        reader->setParameterValue(QStringLiteral("READER_DATASET"), QStringLiteral("/in/x.json"));
        reader->setParameterValue(QStringLiteral("READER_PARAMS"), QStringLiteral("ENCODING,UTF-8"));
        // Recognisable starting values, so that a call which leaves the three alone can be told
        // from one that empties them.
        QString format = QStringLiteral("f"), dataset = QStringLiteral("d"), connection = QStringLiteral("c");
        TLTransformerUIContext(scene.counter).getConnectionParameters(format, dataset, connection);
        QCOMPARE(QStringList({format, dataset, connection}),
                 (QStringList{QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("c")}));
        TLTransformerUIContext context(reader);
        context.getConnectionParameters(format, dataset, connection);
        QCOMPARE(QStringList({format, dataset, connection}),
                 (QStringList{QStringLiteral("GEOJSON"), QStringLiteral("/in/x.json"), QStringLiteral("ENCODING,UTF-8")}));
        // The context stays in use after its transformer was deleted: the format keeps its value
        // and the connection status falls back to 0, although "name" never arrived at this reader
        // either way.
        scene.main->deleteObject(reader->id());
        format = QStringLiteral("kept");
        context.getConnectionParameters(format, dataset, connection);
        QCOMPARE(format, QStringLiteral("kept"));
        QCOMPARE(context.attributeConnectionStatus(QStringLiteral("INPUT"), QStringLiteral("name"), true), 0);
    }

    // One new format object per reader keyword, in keyword order; none for writers.
    void readersOfTheWorkspace()
    {
        ContextScene scene;
        TLTransformerUIContext context(scene.counter);
        const QList<ZYVFormat*> formats = context.readers();
        // The caller owns the format objects; holding them in unique_ptrs frees them even when a
        // failed check returns early.
        std::vector<std::unique_ptr<ZYVFormat>> owned(formats.cbegin(), formats.cend());
        QCOMPARE(formats.size(), 2);
        auto* first = dynamic_cast<TLZYVFormat*>(formats.at(0));
        auto* second = dynamic_cast<TLZYVFormat*>(formats.at(1));
        // A failed cast gives null, and this check returns before either pointer is used.
        QVERIFY(first && second);
        QCOMPARE(first->keyword(), QStringLiteral("CSV_1"));
        QCOMPARE(first->formatName(), QStringLiteral("CSV"));
        QCOMPARE(first->dataset(), QStringLiteral("/in/roads.csv"));
        QCOMPARE(second->keyword(), QStringLiteral("GEOJSON_2"));
        QVERIFY(second->isReader());
    }

    // Deployment parameters in natural order; the document's settings as the workspace holds them.
    void documentAnswers()
    {
        ContextScene scene;
        // Added in the wrong order on purpose of the check: comparing character by character would
        // also put HOST10 before HOST9, so only an order that reads 9 and 10 as numbers gives the
        // expected list.
        scene.addGlobal(QStringLiteral("HOST10"), kDeploymentParameter);
        scene.addGlobal(QStringLiteral("HOST9"), kDeploymentParameter);
        // A user parameter, so it must not appear among the deployment parameters; it serves as
        // the reference to resolve below.
        scene.addGlobal(QStringLiteral("ROOT"), kUserParameter, QStringLiteral("/data"));
        TLTransformerUIContext context(scene.counter);
        QCOMPARE(context.getDeploymentParameters(), (QStringList{QStringLiteral("HOST9"), QStringLiteral("HOST10")}));
        QString value = QStringLiteral("$(ROOT)/roads.csv");
        // With ROOT set to /data, $(ROOT)/roads.csv resolves to /data/roads.csv. The resolved text
        // is the return value, and the variable passed in keeps its reference.
        QCOMPARE(context.fullyResolveValueForMappingFile(value, false), QStringLiteral("/data/roads.csv"));
        QCOMPARE(value, QStringLiteral("$(ROOT)/roads.csv"));
        QVERIFY(context.zyvNamesEncoding().isEmpty());
        // Set after the context was built and seen by it all the same, so the context asks the
        // document at each call.
        scene.main->setParameterValue(QStringLiteral("ZYV_NAMES_ENCODING"), QStringLiteral("UTF-8"));
        QCOMPARE(context.zyvNamesEncoding(), QStringLiteral("UTF-8"));

        // Without a run the answer is an empty optional and not a null id; setting the document's
        // run id fills it.
        QVERIFY(!context.activeTranslationId());
        const QUuid run = QUuid::createUuid();
        scene.sd.setRunCommandId(run);
        QCOMPARE(context.activeTranslationId(), std::optional<QUuid>(run));

        QString message;
        // The installation is refused here, and the caller gets a text to show through the last
        // argument.
        QVERIFY(!context.downloadAndInstallPackage(QStringLiteral("pkg"), QStringLiteral("1.0"), message));
        QVERIFY(!message.isEmpty());
    }

    // Inside a format's settings a new user parameter may not take a setting's name; elsewhere it may.
    void creationInsideFormatSettings()
    {
        ContextScene scene;
        TLTransformerUIContext context(scene.counter);
        QZYVFormatPrompt prompt(QStringLiteral("CSV"), true, QStringLiteral("/in/roads.csv"), QString());
        // The view has no parent, so the unique_ptr is its owner. It is declared after the prompt
        // and therefore destroyed before it.
        std::unique_ptr<QWidget> view(prompt.createView(nullptr));
        QVERIFY(view);
        // A plain child widget with no tie to a setting: the format prompt can be found from it
        // only by way of its parents. The view deletes it.
        auto* inner = new QWidget(view.get());

        ui::param::def::Parameter parameter = contextTextParameter(QStringLiteral("SEPARATOR"));
        // The typed name is SEPARATOR again, a setting of the CSV format, so the creation is
        // refused even though the proposed name had been changed.
        answerDefinitionDialog(QStringLiteral("SEPARATOR"));
        QVERIFY(!context.promptParameterCreation(inner, parameter, {}));
        // The proposed name was made valid before the dialog showed.
        QVERIFY(parameter.name() != QLatin1String("SEPARATOR"));

        // Built anew because the refused attempt left its changed name in the parameter.
        parameter = contextTextParameter(QStringLiteral("SEPARATOR"));
        answerDefinitionDialog(QStringLiteral("SEPARATOR"));
        // Without a widget there are no format settings around the creation, so the same name is
        // accepted as typed.
        QVERIFY(context.promptParameterCreation(nullptr, parameter, {}));
        QCOMPARE(parameter.name(), QStringLiteral("SEPARATOR"));
    }

    // A transformer view whose "FORMAT_PROMPT" field shows a format's settings: from any widget in
    // that view a new user parameter may not take a setting's name, and the field's value follows
    // the settings.
    void creationInsideTransformerFormatField()
    {
        ContextScene scene;
        TLTransformerUIContext context(scene.counter);
        QZYVFormatPrompt prompt(QStringLiteral("CSV"), true, QStringLiteral("/in/roads.csv"), QString());
        auto* form = new ui::param::model::Form(
            QStringList{QStringLiteral("GUI TEXT FORMAT_PROMPT Settings:"), QStringLiteral("GUI TEXT OTHER Other:")},
            &context, nullptr);
        // The view is given the prompt's address, and the prompt, declared earlier, outlives it.
        ui::xform::view::FormatPrompt view(form, &prompt);
        // The GUI line declares FORMAT_PROMPT as a TEXT field, but this view supplies a format
        // prompt widget for it; the cast and the check after it make sure of that.
        auto* field = qobject_cast<QZYVParameterFormatPrompt*>(
            view.parameterNamed(QLatin1String(ui::xform::view::kParamFormatPrompt)));
        QVERIFY(field);
        QCOMPARE(field->formatPrompt(), &prompt);
        QCOMPARE(field->widgetKind(), QStringLiteral("formatprompt"));
        // Only the form's own two fields count; the format's settings shown inside the first one
        // are not among them.
        QCOMPARE(view.parameterWidgets().size(), 2);

        // Editing a setting inside the field's settings box reaches the field's parameter.
        auto* settings = field->findChild<QZYVQueryView*>(QStringLiteral("FormatPrompt"));
        QVERIFY(settings);
        settings->parameterNamed(QStringLiteral("ENCODING"))->setToValue(QStringLiteral("ISO-8859-1"));
        // The change travels from the setting to the field and on to the form's parameter, whose
        // value lists names and values separated by commas. The check looks for one pair because
        // the other settings stand in the same text.
        QVERIFY(form->parameterByName(QStringLiteral("FORMAT_PROMPT"))->value().contains(QStringLiteral("ENCODING,ISO-8859-1")));

        // From the other field (not inside the settings box) the format prompt is still found.
        QWidget* other = view.parameterNamed(QStringLiteral("OTHER"));
        QCOMPARE(ui::xform::view::FormatPrompt::nearest(other), &prompt);
        // The two lookups differ in reach: this one finds nothing from a neighbouring field, while
        // the transformer view's finds the prompt from there. Creating a parameter from such a
        // field therefore depends on the second.
        QVERIFY(!QZYVFormatPrompt::nearest(other));
        ui::param::def::Parameter parameter = contextTextParameter(QStringLiteral("ENCODING"));
        // ENCODING is a setting of the CSV format, so the typed name is refused here just as it is
        // inside the settings themselves.
        answerDefinitionDialog(QStringLiteral("ENCODING"));
        QVERIFY(!context.promptParameterCreation(other, parameter, {}));
        QVERIFY(parameter.name() != QLatin1String("ENCODING"));

        // Without the parameter the view is a plain one, and nothing is found from it.
        auto* plain = new ui::param::model::Form(QStringList{QStringLiteral("GUI TEXT OTHER Other:")}, &context, nullptr);
        // The prompt is passed in as before, but the form has no FORMAT_PROMPT field to show it,
        // and that decides the lookup.
        ui::xform::view::FormatPrompt plainView(plain, &prompt);
        QVERIFY(!ui::xform::view::FormatPrompt::nearest(plainView.parameterNamed(QStringLiteral("OTHER"))));
        QVERIFY(!ui::xform::view::FormatPrompt::nearest(nullptr));
    }

    // The all-attributes types are worked out for the first target and kept for later targets; a
    // per-port call for another format clears every kept type and keeps only its port's.
    void attributeTypesKeptAndCleared()
    {
        ContextScene scene;
        // An attribute with a known type. The CSV format calls zyv_int32 "int32" and GEOJSON calls
        // it "integer", so the answers below reveal which target they were worked out for.
        scene.roads->recordFeatureType()->addAttribute({QStringLiteral("count"), QStringLiteral("zyv_int32"), QString(), QString()});
        auto csv = ZYVDataTypeMgr::create(QStringLiteral("CSV"), false);
        auto geojson = ZYVDataTypeMgr::create(QStringLiteral("GEOJSON"), false);
        QVERIFY(csv && geojson);
        TLTransformerUIContext context(scene.counter);
        // Nothing has been worked out yet, so there is no type to give even though the attribute
        // arrives.
        QVERIFY(!context.inputAttributeType(QStringLiteral("count")));
        // The returned names follow the order in which the attributes were added; the call also
        // fills the types that the next checks read.
        QCOMPARE(context.inputAttributes(csv.get()),
                 (QStringList{QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("count")}));
        QVERIFY(context.inputAttributeType(QStringLiteral("count")));
        QCOMPARE(context.inputAttributeType(QStringLiteral("count"))->formatType(), QStringLiteral("int32"));
        // Unknown store types take the target's default.
        QCOMPARE(context.inputAttributeType(QStringLiteral("name"))->formatType(), QStringLiteral("buffer"));
        context.inputAttributes(geojson.get());
        // Still the CSV name after a call for GEOJSON, which shows that the first target's types
        // were kept.
        QCOMPARE(context.inputAttributeType(QStringLiteral("count"))->formatType(), QStringLiteral("int32"));

        // Types asked for by port are kept apart from the all-attributes ones and are read back
        // with the port's name.
        context.inputAttributes(QStringLiteral("INPUT"), csv.get());
        QCOMPARE(context.inputAttributeType(QStringLiteral("INPUT"), QStringLiteral("count"))->formatType(),
                 QStringLiteral("int32"));
        // The first per-port call had no format kept yet: it started over without the earlier types.
        QVERIFY(!context.inputAttributeType(QStringLiteral("count")));
        // Fills the all-attributes types again, so that the next call has something to clear.
        context.inputAttributes(csv.get());
        QVERIFY(context.inputAttributeType(QStringLiteral("count")));
        // The per-port calls now change from CSV to GEOJSON, so the port's type becomes "integer"
        // and the all-attributes types filled just before are gone.
        context.inputAttributes(QStringLiteral("INPUT"), geojson.get());
        QCOMPARE(context.inputAttributeType(QStringLiteral("INPUT"), QStringLiteral("count"))->formatType(),
                 QStringLiteral("integer"));
        QVERIFY(!context.inputAttributeType(QStringLiteral("count")));
        // Drops the per-port types as well, which the calls for another format had replaced with
        // new ones.
        context.clearAttributeTypeDictionaries();
        QVERIFY(!context.inputAttributeType(QStringLiteral("INPUT"), QStringLiteral("count")));
    }

    // A port whose name needs encoding is found again by its plain name; an attribute whose format is
    // the target's keeps its own format type.
    void attributeTypesPerPort()
    {
        ContextScene scene;
        // A second Counter that is not linked to roads, so only the attributes of parks can arrive
        // at it.
        TLTransformerNode* junction = zyvtest::catalogueTransformer(scene.main, QStringLiteral("Counter"), QStringLiteral("Other"));
        // The comma and the blank in the name are what needs encoding.
        TLFeatureType* input = junction->addFeatureType(QStringLiteral("in, put"), TLObjProps::InputPort);
        // The attribute area names GEOJSON as its format together with a type of that format,
        // while rank has only a general type. The reader exists already, so the empty dataset is
        // not used.
        TLRecordNode* parks = contextSource(scene.main, QStringLiteral("GEOJSON_2"), QStringLiteral("GEOJSON"), QString(),
                                            QStringLiteral("parks"),
                                            {{QStringLiteral("area"), QStringLiteral("zyv_real64"), QStringLiteral("GEOJSON"),
                                              QStringLiteral("number")},
                                             {QStringLiteral("rank"), QStringLiteral("zyv_int32"), QString(), QString()}});
        contextLink(scene.main, parks, input);
        auto geojson = ZYVDataTypeMgr::create(QStringLiteral("GEOJSON"), false);
        TLTransformerUIContext context(junction);
        QCOMPARE(context.inputAttributes(QStringLiteral("in, put"), geojson.get()),
                 (QStringList{QStringLiteral("area"), QStringLiteral("rank")}));
        QVERIFY(context.inputAttributeType(QStringLiteral("in, put"), QStringLiteral("area")));
        // The attribute's format is the target's, so its own type "number" is handed on as it is.
        QCOMPARE(context.inputAttributeType(QStringLiteral("in, put"), QStringLiteral("area"))->formatType(),
                 QStringLiteral("number"));
        // Without a format of its own, rank has its zyv_int32 translated into the target's
        // "integer".
        QCOMPARE(context.inputAttributeType(QStringLiteral("in, put"), QStringLiteral("rank"))->formatType(),
                 QStringLiteral("integer"));
    }

    // Source attributes: format attributes, own attributes, and the user attributes of FeatureWriters
    // downstream (the type name in its exact letter case only).
    void sourceAndDestinationAttributes_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("format");
        QTest::addColumn<QStringList>("expected");
        // The result is sorted by name over all its origins: note, from a writer, stands between
        // name and width.
        QTest::newRow("both") << true << true
                              << QStringList{QStringLiteral("csv_line"), QStringLiteral("name"), QStringLiteral("note"),
                                             QStringLiteral("width")};
        QTest::newRow("own") << true << false
                             << QStringList{QStringLiteral("name"), QStringLiteral("note"), QStringLiteral("width")};
        QTest::newRow("format") << false << true << QStringList{QStringLiteral("csv_line"), QStringLiteral("note")};
        // Neither flag governs the writers' attributes, so note appears in every row.
        QTest::newRow("writers only") << false << false << QStringList{QStringLiteral("note")};
    }
    void sourceAndDestinationAttributes()
    {
        QFETCH(bool, own);
        QFETCH(bool, format);
        QFETCH(QStringList, expected);
        ContextScene scene;
        // Counted as a format attribute because of its name; its type is an ordinary one, and name
        // and width next to it count as own attributes.
        scene.roads->recordFeatureType()->addAttribute({QStringLiteral("csv_line"), QStringLiteral("zyv_int32"), QString(), QString()});
        TLTransformerNode* writer = contextWriter(scene.main, QStringLiteral("FeatureWriter"), QStringLiteral("note,zyv_buffer"));
        // Differs from the writer above in the letter case of its type and is linked in the same
        // way, so the absence of "ignored" comes down to the type name.
        TLTransformerNode* lower = contextWriter(scene.main, QStringLiteral("featurewriter"), QStringLiteral("ignored,zyv_buffer"));
        for (TLTransformerNode* into : {writer, lower}) {
            // Each writer gets an input port added for the link; both hang on the Counter's OUTPUT
            // port and so lie downstream of it.
            TLFeatureType* input = into->addFeatureType(QStringLiteral("FROM_COUNTER"), TLObjProps::InputPort);
            scene.main->addFeatureLink(
                scene.counter->featureType(QStringLiteral("OUTPUT"), TLObjProps::OutputPort)->port()->id(),
                input->port()->id());
        }
        TLTransformerUIContext context(scene.counter);
        QCOMPARE(context.getSourceAttrs(own, format), expected);
        // Asked from the writer itself the answer is the same, so a context's own transformer is
        // included in the search for writers.
        if (!own && !format)
            QCOMPARE(TLTransformerUIContext(writer).getSourceAttrs(false, false), QStringList{QStringLiteral("note")});
    }

    void destinationAttributes()
    {
        ContextScene scene;
        // Not linked to the Counter: target attributes come from the workspace's writers, whether
        // or not the transformer leads to them.
        TLRecordNode* out = scene.main->addFeatureType(QStringLiteral("GEOJSON_1"), QStringLiteral("out"));
        out->recordFeatureType()->addAttribute({QStringLiteral("zyv_geometry"), QStringLiteral("zyv_buffer"), QString(), QString()});
        out->recordFeatureType()->addAttribute({QStringLiteral("label"), QStringLiteral("zyv_buffer"), QString(), QString()});
        TLTransformerUIContext context(scene.counter);
        // The first flag asks for own attributes and the second for format attributes;
        // zyv_geometry counts among the latter.
        QCOMPARE(context.getDestAttrs(true, false), QStringList{QStringLiteral("label")});
        QCOMPARE(context.getDestAttrs(false, true), QStringList{QStringLiteral("zyv_geometry")});
        // Source attributes depend on the transformer and are empty once it is gone, while the
        // target attributes can still be listed.
        scene.main->deleteObject(scene.counter->id());
        QVERIFY(context.getSourceAttrs().isEmpty());
        QCOMPARE(context.getDestAttrs(true, true), (QStringList{QStringLiteral("label"), QStringLiteral("zyv_geometry")}));
    }

    // Two sources of one name share an entry: each attribute name once, from the first that has it.
    void attributeDefsBySourceName()
    {
        ContextScene scene;
        // Has the same feature type name as the scene's roads but comes from another reader, and
        // repeats width with a different type.
        TLRecordNode* again = contextSource(scene.main, QStringLiteral("CSV_3"), QStringLiteral("CSV"), QStringLiteral("/in/b.csv"),
                                            QStringLiteral("roads"),
                                            {{QStringLiteral("width"), QStringLiteral("zyv_int32"), QString(), QString()},
                                             {QStringLiteral("lanes"), QStringLiteral("zyv_int16"), QString(), QString()}});
        contextLink(scene.main, again, scene.counter->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort));
        TLTransformerUIContext context(scene.counter);
        const auto bySource = context.attributeDefsBySource();
        QCOMPARE(bySource.size(), 1);
        const QList<zqw::AttributeDef> roads = bySource.value(QStringLiteral("roads"));
        // Four attributes come from the two sources and three remain: name, width and lanes.
        QCOMPARE(roads.size(), 3);
        QCOMPARE(roads.at(1).name, QStringLiteral("width"));
        // The type is that of the first source; zyv_int32 from the second one is dropped along
        // with the repeated name.
        QCOMPARE(roads.at(1).type, QStringLiteral("string"));
        QCOMPARE(context.getAttributeDefsBySource().value(QStringLiteral("roads")),
                 (QStringList{QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("lanes")}));
    }

    // The first source's dataset fills format, dataset and settings; several datasets give the first
    // and "_EXTRA_DATASETS"; every source's name is listed once; the lists are appended to.
    void defaultSourceParameters()
    {
        ContextScene scene;
        // Three paths in one text, the last one quoted because of its blank; the first becomes the
        // dataset and the others go into the parameters.
        scene.main->datasetMgr(QStringLiteral("CSV_1"))
            ->setDataset(QStringLiteral("/in/roads.csv /in/more.csv \"/in/my data.csv\""));
        // Stored under a name that starts with the reader's keyword; the result has to list it as
        // plain SEPARATOR.
        scene.main->datasetMgr(QStringLiteral("CSV_1"))->setParameterValue(QStringLiteral("CSV_1_SEPARATOR"), QStringLiteral(";"));
        TLRecordNode* parks = contextSource(scene.main, QStringLiteral("GEOJSON_2"), QStringLiteral("GEOJSON"), QString(),
                                            QStringLiteral("parks"), {});
        // Linked after roads, so parks adds its name to the list but does not decide format or
        // dataset.
        contextLink(scene.main, parks, scene.counter->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort));
        TLTransformerUIContext context(scene.counter);
        QString format, dataset;
        // The entry already present has to survive, which shows that names are added behind it.
        QList<QString> featureTypes{QStringLiteral("before")};
        QList<QString> parameters;
        // Starts as true so that the false checked below must have been written by the call.
        bool flag = true;
        context.getDefaultSourceParameters(format, dataset, featureTypes, parameters, flag);
        QCOMPARE(format, QStringLiteral("CSV"));
        QCOMPARE(dataset, QStringLiteral("/in/roads.csv"));
        QCOMPARE(featureTypes, (QList<QString>{QStringLiteral("before"), QStringLiteral("roads"), QStringLiteral("parks")}));
        // The list is flat, with each name followed by its value, so two pairs make four entries.
        QVERIFY(parameters.size() >= 4);
        QCOMPARE(parameters.at(0), QStringLiteral("_EXTRA_DATASETS"));
        // The further datasets are joined with a comma and lose their quotes, although one of them
        // contains a blank.
        QCOMPARE(parameters.at(1), QStringLiteral("/in/more.csv,/in/my data.csv"));
        const qsizetype separator = parameters.indexOf(QStringLiteral("SEPARATOR"));
        // An even index is a name and an odd one a value; from 2 on the entry lies behind the pair
        // of extra datasets. Both hold only if SEPARATOR was found as a name, since indexOf gives
        // -1 otherwise.
        QVERIFY(separator >= 2 && separator % 2 == 0);
        QCOMPARE(parameters.at(separator + 1), QStringLiteral(";"));
        QVERIFY(!flag);

        // Without sources nothing is touched.
        TLTransformerNode* alone = zyvtest::catalogueTransformer(scene.main, QStringLiteral("Counter"), QStringLiteral("Alone"));
        format = QStringLiteral("kept");
        TLTransformerUIContext(alone).getDefaultSourceParameters(format, dataset, featureTypes, parameters, flag);
        QCOMPARE(format, QStringLiteral("kept"));
        QCOMPARE(featureTypes.size(), 3);
    }

    // The format prompt answers its settings as runtime and meta macros, starting from the ones given.
    void formatPromptMacros()
    {
        // ENCODING is a setting of the format and replaces its default; UNKNOWN is not one and is
        // missing from both answers below.
        QZYVFormatPrompt prompt(QStringLiteral("CSV"), true, QString(),
                                QStringLiteral("ENCODING,ISO-8859-1,UNKNOWN,x"));
        QVERIFY(prompt.settings());
        // Settings that were not given appear with their defaults. The separator's default is a
        // comma, written as <comma> because plain commas divide names from values.
        QCOMPARE(prompt.runtimeMacros(),
                 QStringLiteral("SEPARATOR,<comma>,ENCODING,ISO-8859-1,SKIP_HEADER,Yes"));
        // The same settings in the same order, with a prefix before each name that contains the
        // format's name.
        QCOMPARE(prompt.metaMacros(), QStringLiteral("SourceCSV_SEPARATOR,<comma>,SourceCSV_ENCODING,ISO-8859-1,"
                                                     "SourceCSV_SKIP_HEADER,Yes"));
        std::unique_ptr<QWidget> view(prompt.createView(nullptr));
        QCOMPARE(QZYVFormatPrompt::nearest(view.get()), &prompt);
        // The static form finds the prompt from a widget and puts the given prefix before each
        // name. The first 13 characters are "X_SEPARATOR," and the opening bracket of the encoded
        // value, enough to show both.
        QCOMPARE(QZYVFormatPrompt::runtimeMacros(nullptr, QStringLiteral("CSV"), QStringLiteral("X_"), view.get(), true, false)
                     .left(13),
                 QStringLiteral("X_SEPARATOR,<"));
        QWidget outside;
        QVERIFY(!QZYVFormatPrompt::nearest(&outside));
        // A format that is not known still gives an object, but one without settings and without a
        // view, so callers have to check for null.
        QZYVFormatPrompt unknown(QStringLiteral("NO_SUCH_FORMAT"), true, QString(), QString());
        QVERIFY(!unknown.settings());
        QVERIFY(!unknown.createView(nullptr));
    }

    // A field that takes a value from each feature tells the engine's functions, and the catalogue's form of
    // its value, where the dialog shows it (the field's tooltip); a plain one only what the catalogue says.
    void fieldsTellTheirValuesForm()
    {
        ContextScene scene;
        TLTransformerNode* evaluator =
            zyvtest::catalogueTransformer(scene.main, QStringLiteral("ExpressionEvaluator"), QStringLiteral("Evaluate"));
        TLTransformerUIContext context(evaluator);
        const QString expression = context.valueHelp(QStringLiteral("EXPRESSION"));
        // Goes through the engine's own list, so a function added there must also turn up in the
        // help text.
        for (const ZYVExpression::Function& function : ZYVExpression::functions())
            QVERIFY2(expression.contains(function.syntax), qPrintable(expression));
        // This wording is not looked for among the functions' forms; it stands for the part of the
        // help that the catalogue contributes.
        QVERIFY(expression.contains(QStringLiteral("no rounding")));
        QCOMPARE(context.valueHelp(QStringLiteral("RESULT_ATTR")), QString());

        // Built from the catalogue's GUI lines for this transformer, with the context passed along
        // so that the fields can ask it for their help.
        auto* form = new ui::param::model::Form(evaluator->transformerCfg()->getGuiLines(), &context, nullptr);
        QZYVQueryView view(form, nullptr, true);
        // The tooltip must be exactly the text the context gave, with nothing added or cut by the
        // view.
        QCOMPARE(view.parameterNamed(QStringLiteral("EXPRESSION"))->toolTip(), expression);
    }
};

ZYV_TEST_MAIN(TestTransformerUIContext)
#include "tst_transformeruicontext.moc"
