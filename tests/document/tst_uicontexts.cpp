/*
 * Exercises the contexts that give parameter editors their attribute lists, supported value types
 * and dialogs, for global parameters, datasets and the run prompt. The attribute tests build a
 * CustomScene, in which two reader feature types feed two instances of one custom transformer, and
 * compare the exact names a context returns, order included. Other tests start from a bare
 * TLSuperDoc, and the dialog test queues scripted answers before each call that would open a
 * dialog. Each test builds its own document, so changes to a scene don't reach the next test.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "document/basictrellanuicontext.h"
#include "document/globalparameteruicontext.h"
#include "document/tldatasetuicontext.h"
#include "parameters/tltranslationparametercontext.h"
#include "wsmodel/datasetmgr.h"
#include "params/defparameter.h"
#include "params/formbuilder.h"
#include "params/guitype.h"
#include "prompter/mcp.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

using namespace docfixture;

namespace {

// The tests compare names alone, so the type is the same for every attribute and the other fields
// stay empty.
zqw::AttributeDef contextsAttribute(const QString& name)
{
    return {name, QStringLiteral("string"), QString(), QString()};
}

// A reader feature type of the dataset with the attributes.
TLRecordNode* contextsSourceType(TLMainDoc* main, const QString& keyword, const QString& name,
                                 const QStringList& attributes)
{
    TLRecordNode* node = main->addFeatureType(keyword, name);
    // Attributes go in by list order, and expectations on unsorted results depend on it: roads
    // yields "name" before "width".
    for (const QString& attribute : attributes)
        node->recordFeatureType()->addAttribute(contextsAttribute(attribute));
    return node;
}

// A workspace with a custom transformer "Tally" whose two instances are fed by feature types whose
// attributes overlap ("name" in both).
struct CustomScene
{
    // Has to stay the first member: members are initialised in declaration order, and main is read
    // from sd.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    // These point into the documents of sd. The scene never deletes them, and they are of use only
    // while it lives.
    TLSubDoc* definition = nullptr;
    TLTransformerNode* first = nullptr;
    TLTransformerNode* second = nullptr;

    CustomScene()
    {
        // The feature types below refer to this reader by its keyword CSV_1, so it is added first.
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/a.csv"), QStringLiteral("CSV_1"));
        TLRecordNode* roads =
            contextsSourceType(main, QStringLiteral("CSV_1"), QStringLiteral("roads"), {QStringLiteral("name"), QStringLiteral("width")});
        TLRecordNode* parks =
            contextsSourceType(main, QStringLiteral("CSV_1"), QStringLiteral("parks"), {QStringLiteral("area"), QStringLiteral("name")});
        // The definition and its Input node are made before the instances, which refer to it by
        // the name "Tally".
        definition = sd.createSubDocument(QStringLiteral("Tally"));
        definition->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(0, 0));
        first = addInstance(QStringLiteral("Tally_1"), roads);
        second = addInstance(QStringLiteral("Tally_2"), parks);
    }

    // Adds an instance of "Tally" to the main document and links the feature type's port to its
    // Input port. That link is what makes the attributes of "from" arrive at the instance.
    TLTransformerNode* addInstance(const QString& name, TLRecordNode* from)
    {
        TLTransformerNode* instance = main->addTransformer(QStringLiteral("Tally"), name, QPointF(300, 0));
        instance->setTransformerKind(TLTransformerNode::CustomTransformer);
        // The port is added only if the instance doesn't have one yet, so there is one Input port
        // to link to in either case.
        TLFeatureType* input = instance->featureType(QStringLiteral("Input"), TLObjProps::InputPort);
        if (!input)
            input = instance->addFeatureType(QStringLiteral("Input"), TLObjProps::InputPort);
        main->addFeatureLink(from->recordFeatureType()->port()->id(), input->port()->id());
        return instance;
    }
};

// The name doubles as the prompt. The value is not part of the definition; callers pass it
// separately when they add the parameter.
TLParameterDef contextsUserParameter(const QString& name, const QString& type, GlobalParameterKind kind = kUserParameter)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = type;
    def.prompt = name;
    def.kind = kind;
    return def;
}

// Keeps order and duplicates, so a comparison with the result also catches a name listed twice or
// out of place.
QStringList contextsNames(const QList<zqw::AttributeDef>& attributes)
{
    QStringList names;
    for (const zqw::AttributeDef& attribute : attributes)
        names.append(attribute.name);
    return names;
}

} // namespace

class TestUIContexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadCatalogue(); }
    void init() { resetInteractions(); }

    // The custom transformer's user parameters choose from the attributes given and from those arriving
    // at every instance, each name once; a named parameter keeps the list it was given.
    void globalAttributesOfCustomInstances()
    {
        CustomScene scene;
        GlobalParameterMgr* manager = scene.definition->globalParameterManager();
        GlobalParameterUIContext context({contextsAttribute(QStringLiteral("given"))}, manager, QString());
        // The given name comes first, then "name" and "width" through Tally_1, then only "area"
        // through Tally_2, because its "name" is already listed.
        QCOMPARE(context.getAttributeList(), (QStringList{QStringLiteral("given"), QStringLiteral("name"),
                                                          QStringLiteral("width"), QStringLiteral("area")}));
        // Worked out once: a later instance does not show until the name is set again.
        contextsSourceType(scene.main, QStringLiteral("CSV_1"), QStringLiteral("lakes"), {QStringLiteral("depth")});
        QCOMPARE(context.getAttributeList().size(), 4);

        // Setting a name discards the list worked out so far, and the given attribute goes with
        // it.
        context.setGlobalParameterName(QStringLiteral("FACTOR"));
        QVERIFY(context.getAttributeList().isEmpty());
        // An empty name brings back the attributes of the instances, worked out afresh. "given"
        // does not return, so three names are left of the four.
        context.setGlobalParameterName(QString());
        QCOMPARE(context.getAttributeList(),
                 (QStringList{QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("area")}));

        // A name passed to the constructor, unlike one set afterwards, leaves the given list in
        // place.
        GlobalParameterUIContext named({contextsAttribute(QStringLiteral("given"))}, manager, QStringLiteral("X"));
        QCOMPARE(named.getAttributeList(), QStringList{QStringLiteral("given")});
        // The main document is no custom transformer: only the given list.
        GlobalParameterUIContext mainContext({}, scene.main->globalParameterManager(), QString());
        QVERIFY(mainContext.getAttributeList().isEmpty());
        // The value includes both bits of the 5 that the dataset context reports, plus the four
        // bits of 0xf0000.
        QCOMPARE(mainContext.getSupportedValueTypes(), 0xf0005u);
    }

    // Per parameter: false and an empty list for a name the manager lacks; otherwise the attributes of
    // the owners that refer to the parameter.
    void globalAttributesPerParameter()
    {
        CustomScene scene;
        GlobalParameterMgr* manager = scene.main->globalParameterManager();
        manager->addGlobalParameter(manager, QStringLiteral("PICK"), QString(), -1,
                                    contextsUserParameter(QStringLiteral("PICK"), QStringLiteral("TEXT")));
        // The reference in the value ties Tally_1 to PICK. Tally_2 has no such parameter, so
        // "area", which only parks supplies, must be absent from the result.
        scene.first->addParameter(contextsUserParameter(QStringLiteral("FIELD"), QStringLiteral("ATTR")),
                                  QStringLiteral("$(PICK)"));
        GlobalParameterUIContext context({}, manager, QStringLiteral("PICK"));
        // Filled beforehand to show that the list is emptied even when the call returns false.
        QList<zqw::AttributeDef> out{contextsAttribute(QStringLiteral("stale"))};
        QVERIFY(!context.getAttributeList(QStringLiteral("MISSING"), ui::param::def::Parameter(), out));
        QVERIFY(out.isEmpty());
        QVERIFY(context.getAttributeList(QStringLiteral("PICK"), ui::param::def::Parameter(), out));
        QCOMPARE(contextsNames(out), (QStringList{QStringLiteral("name"), QStringLiteral("width")}));
    }

    // A TEXT parameter supports localization and an INTEGER one does not. A name the manager lacks
    // answers false as well.
    void globalLocalization()
    {
        CustomScene scene;
        GlobalParameterMgr* manager = scene.main->globalParameterManager();
        manager->addGlobalParameter(manager, QStringLiteral("TITLE"), QString(), -1,
                                    contextsUserParameter(QStringLiteral("TITLE"), QStringLiteral("TEXT")));
        manager->addGlobalParameter(manager, QStringLiteral("COUNT"), QString(), -1,
                                    contextsUserParameter(QStringLiteral("COUNT"), QStringLiteral("INTEGER")));
        GlobalParameterUIContext context({}, manager, QString());
        QVERIFY(context.supportsLocalization(QStringLiteral("TITLE")));
        QVERIFY(!context.supportsLocalization(QStringLiteral("COUNT")));
        QVERIFY(!context.supportsLocalization(QStringLiteral("MISSING")));
        QCOMPARE(context.getUserParameters(), context.getAllUserParameters());
        // The comparison above would also hold if both calls returned nothing, so the result is
        // checked on its own too.
        QVERIFY(context.getUserParameters());
    }

    // The dataset's attributes, each once, in natural order; an unknown dataset has none.
    void datasetAttributes()
    {
        CustomScene scene;
        // These names tell natural order from plain string order, which would put "col10" before
        // "col9".
        contextsSourceType(scene.main, QStringLiteral("CSV_1"), QStringLiteral("more"),
                           {QStringLiteral("col10"), QStringLiteral("col9"), QStringLiteral("zone")});
        TLDatasetUIContext context(scene.main, QStringLiteral("CSV_1"), QString());
        // "name" belongs to both roads and parks but is listed once. The links to the instances
        // play no part here, so the unlinked feature type "more" contributes as well.
        QCOMPARE(context.getAttributeList(),
                 (QStringList{QStringLiteral("area"), QStringLiteral("col9"), QStringLiteral("col10"),
                              QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("zone")}));
        QVERIFY(TLDatasetUIContext(scene.main, QStringLiteral("NONE"), QString()).getAttributeList().isEmpty());
        QCOMPARE(context.getSupportedValueTypes(), 5u);
    }

    // The run prompt's context asks the entry's owner: a dataset parameter chooses from the dataset's
    // attributes; a name without an entry leaves the list alone, and both answer true.
    void translationAttributesFromTheOwner()
    {
        CustomScene scene;
        DatasetMgr* dataset = scene.main->datasetMgr(QStringLiteral("CSV_1"));
        dataset->addParameter(contextsUserParameter(QStringLiteral("CSV_1_KEY"), QStringLiteral("ATTR")), QString());
        TLTranslationParameterContext context(scene.main->globalParameterManager());
        TLTranslationParameterContext::EditTranslationParameter entry;
        // The owner decides where the attributes come from; here it is the dataset that holds the
        // parameter.
        entry.owner = dataset;
        entry.name = QStringLiteral("CSV_1_KEY");
        const QString key = context.addParm(entry);
        // The context hands out a key of its own instead of the entry's name, and later lookups
        // have to use that key.
        QCOMPARE(key, QStringLiteral("MAC_0"));
        QList<zqw::AttributeDef> out{contextsAttribute(QStringLiteral("kept"))};
        // Differs from GlobalParameterUIContext, which returns false and empties the list for an
        // unknown name.
        QVERIFY(context.getAttributeList(QStringLiteral("NOTHING"), ui::param::def::Parameter(), out));
        QCOMPARE(contextsNames(out), QStringList{QStringLiteral("kept")});
        QVERIFY(context.getAttributeList(key, ui::param::def::Parameter(), out));
        // "kept" is replaced, not added to. The order follows the feature types, roads and then
        // parks, with the second "name" dropped; it is not the sorted order that
        // TLDatasetUIContext gives.
        QCOMPARE(contextsNames(out),
                 (QStringList{QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("area")}));
    }

    void mcpFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("mcp");
        QTest::newRow("plain") << QStringLiteral("MCP") << true;
        QTest::newRow("variant") << QStringLiteral("MCP_TOOLS") << true;
        QTest::newRow("lower case") << QStringLiteral("mcp") << true;
        QTest::newRow("other") << QStringLiteral("CSV") << false;
        // MCP_TOOLS counts but MCPX does not, so testing only for the leading letters would be too
        // loose.
        QTest::newRow("prefix only") << QStringLiteral("MCPX") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void mcpFormats()
    {
        QFETCH(QString, format);
        QFETCH(bool, mcp);
        QCOMPARE(ui::prompter::mcp::isMcpFormat(format), mcp);
    }

    // Only writers count: an MCP reader gives false, an MCP writer's feature type true.
    void mcpWriter()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        // One context serves all the steps below. Its answer changes as the document grows, so the
        // result can't be fixed at construction.
        BasicTrellanUIContext context(QString(), main->globalParameterManager());
        QVERIFY(!context.hasMcpWriter());
        main->addReader(QStringLiteral("MCP"), QStringLiteral("in"), QStringLiteral("MCP_IN"));
        main->addFeatureType(QStringLiteral("MCP_IN"), QStringLiteral("tools"));
        QVERIFY(!context.hasMcpWriter());
        main->addWriter(QStringLiteral("MCP"), QStringLiteral("out"), QStringLiteral("MCP_OUT"));
        // A writer without a feature type does not count yet; the answer turns true only once one
        // is added under MCP_OUT.
        QVERIFY(!context.hasMcpWriter());
        main->addFeatureType(QStringLiteral("MCP_OUT"), QStringLiteral("answers"));
        QVERIFY(context.hasMcpWriter());
        // Without a manager there is no document to look through, and the answer is false.
        QVERIFY(!BasicTrellanUIContext(QString(), nullptr).hasMcpWriter());
    }

    // The creator dialog: accepted, the parameter is the one defined; a taken name keeps it open;
    // cancelled, the parameter is untouched; without a manager nothing is shown.
    void deploymentParameterCreation()
    {
        TLSuperDoc sd;
        GlobalParameterMgr* manager = sd.mainDocument()->globalParameterManager();
        manager->addGlobalParameter(manager, QStringLiteral("TAKEN"), QString(), -1,
                                    contextsUserParameter(QStringLiteral("TAKEN"), QStringLiteral("TEXT")));
        BasicTrellanUIContext context(QString(), manager);
        // Starts as a text parameter named DEPLOY_ME, so an unchanged name shows that a refused or
        // cancelled dialog left it alone.
        ui::param::def::Parameter parameter = ui::param::def::guitype::FormBuilder::parameterFromType(
            ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT DEPLOY_ME Deploy:")));

        QZYVScriptedAnswer cancel;
        cancel.match = QStringLiteral("Create Deployment Parameter");
        cancel.answer = QStringLiteral("Cancel");
        // The answer must be queued before the call, because the dialog is run and closed inside
        // createDeploymentParameter.
        QZYVInteraction::pushAnswer(cancel);
        QVERIFY(!context.createDeploymentParameter(nullptr, parameter));
        QCOMPARE(parameter.name(), QStringLiteral("DEPLOY_ME"));

        // Copying keeps the match on the dialog, so only the button and the values need changing.
        QZYVScriptedAnswer taken = cancel;
        taken.answer = QStringLiteral("Ok");
        taken.values = {{QStringLiteral("DEPLOYMENT_PARAMETER_NAME"), QStringLiteral("TAKEN")}};
        QZYVInteraction::pushAnswer(taken);
        // TAKEN already exists in the manager, so Ok does not create anything: the call returns
        // false and the parameter keeps its name.
        QVERIFY(!context.createDeploymentParameter(nullptr, parameter));
        QCOMPARE(parameter.name(), QStringLiteral("DEPLOY_ME"));

        QZYVScriptedAnswer ok = taken;
        ok.values = {{QStringLiteral("DEPLOYMENT_PARAMETER_NAME"), QStringLiteral("SERVER_URL")},
                     {QStringLiteral("DEPLOYMENT_PARAMETER_VALUE"), QStringLiteral("http://localhost")}};
        QZYVInteraction::pushAnswer(ok);
        QVERIFY(context.createDeploymentParameter(nullptr, parameter));
        QCOMPARE(parameter.name(), QStringLiteral("SERVER_URL"));
        // Checked before the next line dereferences it.
        QVERIFY(parameter.defaultValue());
        QCOMPARE(parameter.defaultValue()->toString(), QStringLiteral("http://localhost"));

        // A cancelled dialog returns false too, so the return value alone can't show that no
        // dialog appeared. The unchanged number of recorded interactions does.
        const qsizetype shown = QZYVInteraction::records().size();
        QVERIFY(!BasicTrellanUIContext(QString(), nullptr).createDeploymentParameter(nullptr, parameter));
        QCOMPARE(QZYVInteraction::records().size(), shown);
    }
};

ZYV_TEST_MAIN(TestUIContexts)
#include "tst_uicontexts.moc"
