/*
 * Checks the operations that add, delete, edit, duplicate and paste user parameters, and those
 * that add and override deployment parameters. The helpers fill a workspace directly through the
 * model, and an enum in the data row often picks which one. The usual path is to save the finished
 * workspace to bytes, pass an operation to run(), compare names and values, then undo and compare
 * a new save with the first. That first save is the reference for undo, so it has to be taken
 * after the last change to the workspace and before the operation runs. Where an operation should
 * do nothing, the step count of the operation stack has to stay as it was.
 */
#include "zyvtest.h"

#include "clipfixture.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "operations/deletemultipleparameteroperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/deleteuserparameteroperation.h"
#include "operations/deploymentparameteraddoperation.h"
#include "operations/deploymentparameteroverrideoperation.h"
#include "operations/userparamaddoperation.h"
#include "operations/userparameditdefinitionoperation.h"
#include "operations/userparameterduplicateoperation.h"
#include "operations/userparameterpasteoperation.h"
#include "params/defform.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QRegularExpression>

#include <memory>

using clipfixture::saved;

namespace {

// Sets just these three fields. Callers that need a GUI type set it on the result, as addGroup()
// does.
TLParameterDef userParameter(const QString& name, const QString& defaultValue = QString(),
                             const QString& group = QString())
{
    TLParameterDef def;
    def.name = name;
    def.defaultValue = defaultValue;
    def.group = group;
    return def;
}

// The value goes in twice, as the default in the definition and as the current value, so the
// parameter starts out at its default. The group is likewise given both as a location and in the
// definition. The 0 is the argument for which the RunScope workspace passes 2.
void addParameter(TLDoc* doc, const QString& name, const QString& value, const QString& group = QString())
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(nullptr, name, group, -1, userParameter(name, value, group), 0, nullptr, value);
}

// A group is itself a parameter, told apart by its GUI type. It therefore shares the parameters'
// names and can be deleted by name along with them.
void addGroup(TLDoc* doc, const QString& name)
{
    TLParameterDef def = userParameter(name);
    def.guiType = QStringLiteral("NAMEDGROUP");
    doc->globalParameterManager()->addGlobalParameter(nullptr, name, QString(), -1, def);
}

// The first call creates the writer CSV_2 and later calls reuse it, so a workspace can hold
// several feature types under one writer. Attribute values are set as given, which lets them hold
// references such as "$(P)".
TLFeatureType* writerFeatureType(TLMainDoc* main, const QString& name, const QList<QPair<QString, QString>>& attributes)
{
    if (!main->datasetMgr(QStringLiteral("CSV_2")))
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out"), QStringLiteral("CSV_2"));
    TLRecordNode* node = main->addFeatureType(QStringLiteral("CSV_2"), name, QPointF(0, 400));
    TLFeatureType* ft = node->recordFeatureType();
    for (const auto& [attribute, value] : attributes)
        ft->addAttribute(zqw::AttributeDef{attribute, QStringLiteral("buffer"), QString(), QString()})->setValue(value);
    return ft;
}

// Takes an operation made with new and doesn't delete it. Several tests keep the pointer and ask
// the operation for its results after it has run, or after undo and redo.
void run(TLSuperDocOperation* op)
{
    op->setDescription(QStringLiteral("Parameters"));
    op->execute(false);
}

// What the tests look at, one line each: the user parameters of every document with their values, the
// attributes of every feature type and the values of the transformers' ATTR_TABLE and P parameters.
QStringList facts(TLSuperDoc& sd)
{
    QStringList lines;
    for (TLDoc* doc : sd.documents()) {
        // The document title keeps equal names apart: P of the main document and P of a custom
        // transformer are different parameters. A line reads "Main:OWN=mine" or
        // "Main:Fix.ATTR_TABLE=pv/rest".
        const QString prefix = doc->title() + QLatin1Char(':');
        GlobalParameterMgr* mgr = doc->globalParameterManager();
        // Within a document the parameters come first, then the attributes, then the transformer
        // values. The expected lists are compared element by element, so they have to keep this
        // order.
        for (const QString& name : mgr->parameterNames())
            lines.append(prefix + name + QLatin1Char('=') + mgr->getParameterValue(name));
        for (TLNetworkNode* node : doc->getAllNetworkNodes())
            for (TLFeatureType* ft : node->featureTypes())
                for (TLAttribute* attribute : ft->attributes())
                    lines.append(prefix + ft->name() + QLatin1Char('.') + attribute->name() + QLatin1Char('=')
                                 + attribute->value());
        for (TLTransformerNode* node : doc->transformerNodes())
            for (const QString& name : {QStringLiteral("ATTR_TABLE"), QStringLiteral("P")})
                if (node->hasParameter(name))
                    lines.append(prefix + node->name() + QLatin1Char('.') + name + QLatin1Char('=')
                                 + node->getParameterValue(name));
    }
    return lines;
}

// A notifier that keeps the names of the objects reported modified.
class ModifiedProbe : public TLDocAppNotifier
{
public:
    explicit ModifiedProbe(TLDoc* doc) : TLDocAppNotifier(doc) { }
    // The base class is called first, so the document's usual notification still takes place. The
    // object may be null, in which case there is no name to keep.
    void modifyObject(const TLObject* object, TLObjProps::Modifications what) override
    {
        TLDocAppNotifier::modifyObject(object, what);
        if (object)
            names.insert(object->name());
    }
    // A set, so it tells whether an object was reported, not how often or in what order.
    QSet<QString> names;
};

// Each value stands for one workspace in buildDeletion() and one row in deletion_data(). Missing
// and RunScope are the two that must leave the document as it was, and deletion() treats them
// apart.
enum class Deletion { Attributes, OwnerValues, Published, GroupWithMember, Missing, MissingAmongOthers, RunScope };

} // namespace

// The macro specializes a template of Qt's and has to stand at global scope, so it comes after the
// unnamed namespace is closed. Without it the enum couldn't be used as a test column.
Q_DECLARE_METATYPE(Deletion)

class TestUserParameterOperations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by name: deletion_data() fills the table that deletion()
    // reads with QFETCH. The two have to be renamed together, or the test finds no columns to
    // fetch.
    void deletion_data();
    void deletion();
    void unreferencedChainGoesPassByPass();
    void addition_data();
    void addition();
    void createdParametersOnceByName();
    void definitionEdit_data();
    void definitionEdit();
    void changedDefaultRefreshesOnlyItsOwners();
    void derivedGuiTypesAreNotReapplied();
    void duplicateAndPaste_data();
    void duplicateAndPaste();
    void deploymentParameters_data();
    void deploymentParameters();
};

// Builds the workspace of a row and answers the names to delete.
static QStringList buildDeletion(TLSuperDoc& sd, Deletion kind)
{
    TLMainDoc* main = sd.mainDocument();
    // Present in each workspace. The value is a text that occurs nowhere else, so "pv" in an
    // expected line shows where a reference was replaced by what it stood for.
    addParameter(main, QStringLiteral("P"), QStringLiteral("pv"));
    addParameter(main, QStringLiteral("OWN"), QStringLiteral("mine")); // the user's own, referred to by nothing
    switch (kind) {
    case Deletion::Attributes:
        // Attributes a and c are nothing but the reference and go with P, while b has no part in
        // it. In X the value "$(P)x" has text beyond the reference, so d stays and becomes "pvx".
        writerFeatureType(main, QStringLiteral("W"),
                          {{"a", "$(P)"}, {"b", "keep"}, {"c", "$(P)"}});
        writerFeatureType(main, QStringLiteral("X"), {{"d", "$(P)x"}});
        return {QStringLiteral("P")};
    case Deletion::OwnerValues: {
        TLTransformerNode* fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), {});
        // The reference is replaced inside a longer value, "$(P)/rest" becoming "pv/rest". A
        // parameter can be the owner of a reference as well: Q, whose whole value is "$(P)", stays
        // and becomes "pv".
        fix->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(P)/rest"));
        addParameter(main, QStringLiteral("Q"), QStringLiteral("$(P)"));
        return {QStringLiteral("P")};
    }
    case Deletion::Published: {
        // A custom transformer whose parameter P its inner transformer uses; instances in the main
        // document and in a second definition.
        TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Custom"));
        addParameter(sub, QStringLiteral("P"), QStringLiteral("d"));
        sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Inner"), {})
            ->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(P)"));
        TLSubDoc* other = sd.createSubDocument(QStringLiteral("Other"));
        QList<TLTransformerNode*> instances{main->addSubDocTransformer(sub, false, QPointF(0, 0)),
                                            main->addSubDocTransformer(sub, false, QPointF(200, 0)),
                                            main->addSubDocTransformer(sub, false, QPointF(400, 0)),
                                            other->addSubDocTransformer(sub, false, QPointF(0, 0))};
        // The loop below sets P on the instances, so the parameter has to be published before it
        // runs.
        sub->autoPublishParameters();
        // Q is used by the third instance alone, R only by Q: both go with that value.
        addParameter(main, QStringLiteral("R"), QStringLiteral("r"));
        addParameter(main, QStringLiteral("Q"), QStringLiteral("$(R)"));
        // One value per instance, I1 to I4. I1 holds the default "d" and keeps it; the others
        // differ from it and are emptied, I4 showing that this reaches a second definition. With
        // "$(Q)" gone from I3 nothing refers to Q, and with Q gone nothing refers to R, so both
        // are removed. Main's own P has nothing to do with Custom's and keeps "pv".
        const QStringList values{QStringLiteral("d"), QStringLiteral("other"), QStringLiteral("$(Q)"),
                                 QStringLiteral("far")};
        for (int i = 0; i < instances.size(); ++i) {
            instances[i]->setName(QStringLiteral("I%1").arg(i + 1));
            instances[i]->setParameterValue(QStringLiteral("P"), values[i]);
        }
        // The part before the colon names the document the parameter belongs to; deletion() takes
        // it apart again.
        return {QStringLiteral("Custom:P")};
    }
    case Deletion::GroupWithMember:
        addGroup(main, QStringLiteral("G"));
        addParameter(main, QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("G"));
        addParameter(main, QStringLiteral("M2"), QStringLiteral("2"), QStringLiteral("G"));
        // M1 is named beside its group and M2 is not. M2 has to survive the loss of G, so deleting
        // a group doesn't delete the members that weren't asked for.
        return {QStringLiteral("G"), QStringLiteral("M1")};
    case Deletion::Missing:
        return {QStringLiteral("NOPE")};
    case Deletion::MissingAmongOthers:
        return {QStringLiteral("NOPE"), QStringLiteral("OWN")};
    case Deletion::RunScope: {
        TLParameterDef def = userParameter(QStringLiteral("RUN"), QStringLiteral("x"));
        // Added without addParameter(), because the sixth argument has to be 2 here instead of 0.
        // The name and value that facts() later shows, "RUN=x", come from the definition alone.
        main->globalParameterManager()->addGlobalParameter(nullptr, QString(), QString(), -1, def, 2);
        return {QStringLiteral("RUN")};
    }
    }
    // Each case above returns, so this is reached only by a value outside the enum.
    return {};
}

void TestUserParameterOperations::deletion_data()
{
    QTest::addColumn<Deletion>("kind");
    QTest::addColumn<QStringList>("after"); // the facts after the deletion
    QTest::newRow("attributes that are exactly the reference go, one with more text stays")
        << Deletion::Attributes
        << QStringList{"Main:OWN=mine", "Main:W.b=keep", "Main:X.d=pvx"};
    QTest::newRow("owners keep what the reference stood for")
        << Deletion::OwnerValues << QStringList{"Main:OWN=mine", "Main:Q=pv", "Main:Fix.ATTR_TABLE=pv/rest"};
    QTest::newRow("a published parameter empties the instances off its default; what they alone used goes")
        << Deletion::Published
        << QStringList{"Main:P=pv", "Main:OWN=mine", "Main:I1.P=d", "Main:I2.P=", "Main:I3.P=",
                       "Custom:Inner.ATTR_TABLE=d", "Other:I4.P="};
    QTest::newRow("a group and its member deleted in one step")
        << Deletion::GroupWithMember << QStringList{"Main:P=pv", "Main:OWN=mine", "Main:M2=2"};
    QTest::newRow("a name that is no parameter changes nothing")
        << Deletion::Missing << QStringList{"Main:P=pv", "Main:OWN=mine"};
    // OWN is really deleted, so this row does make a step. Its undo may bring back OWN alone; a
    // parameter called NOPE in the save would break the byte comparison.
    QTest::newRow("a missing name among others: its undo adds nothing")
        << Deletion::MissingAmongOthers << QStringList{"Main:P=pv"};
    QTest::newRow("a parameter of the run's scope stays")
        << Deletion::RunScope << QStringList{"Main:P=pv", "Main:OWN=mine", "Main:RUN=x"};
}

// Every deletion: the model after it, nothing left referring to the deleted parameter, and the save
// after undo (and after undo of a redo) equal to the save before, byte for byte.
void TestUserParameterOperations::deletion()
{
    QFETCH(Deletion, kind);
    QFETCH(QStringList, after);
    TLSuperDoc sd;
    const QStringList targets = buildDeletion(sd, kind);
    const QByteArray before = saved(sd);
    // Taken once the workspace stands, so the comparison further down counts what the deletion
    // adds, whatever was on the stack before.
    const int steps = sd.operationStack().count();

    TLDoc* doc = sd.mainDocument();
    QStringList names;
    for (const QString& target : targets) {
        // "Custom:P" gives the document Custom and the name P; a name without a colon belongs to
        // the main document. One operation works on one document, so all targets of a row have to
        // share it.
        if (target.contains(QLatin1Char(':'))) {
            doc = sd.document(target.section(QLatin1Char(':'), 0, 0));
            names.append(target.section(QLatin1Char(':'), 1));
        } else {
            names.append(target);
        }
    }
    // The number of names picks the class under test. The group row and the one with a missing
    // name among others go through the operation for several names, the remaining rows through the
    // one for a single name.
    if (names.size() == 1)
        run(new DeleteUserParameterOperation(doc, names.first()));
    else
        run(new DeleteMultipleParameterOperation(doc, names));
    QCOMPARE(facts(sd), after);

    const bool changes = kind != Deletion::Missing && kind != Deletion::RunScope;
    QCOMPARE(sd.operationStack().count(), steps + (changes ? 1 : 0));
    // Without a new step there is nothing of this deletion to undo, so the unchanged save is the
    // whole check and the undo part is left out.
    if (!changes) {
        QCOMPARE(saved(sd), before);
        return;
    }
    // Searches the complete save, which covers all documents and also places that facts() doesn't
    // list.
    for (const QString& name : std::as_const(names))
        QVERIFY2(!saved(sd).contains("$(" + name.toUtf8() + ")"), saved(sd).constData());
    clipfixture::expectExactUndoRedo(sd, before);
}

// Parameters that refer to each other in a chain and that nothing else refers to: one pass per link,
// undo in reverse; the clean-up in candidate form leaves the user's other unreferenced parameters.
void TestUserParameterOperations::unreferencedChainGoesPassByPass()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    addParameter(main, QStringLiteral("OWN"), QStringLiteral("mine"));
    addParameter(main, QStringLiteral("C3"), QStringLiteral("end"));
    addParameter(main, QStringLiteral("C2"), QStringLiteral("$(C3)"));
    addParameter(main, QStringLiteral("C1"), QStringLiteral("$(C2)"));
    const QByteArray before = saved(sd);
    GlobalParameterMgr* mgr = main->globalParameterManager();
    // Starts from a text that refers to C1 and follows the values: C1 holds "$(C2)" and C2 holds
    // "$(C3)". The result runs from the referring parameter to the one referred to. OWN isn't
    // reached, so it is no candidate although nothing refers to it.
    const QStringList candidates =
        DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(mgr, {QStringLiteral("x $(C1)")});
    QCOMPARE(candidates, QStringList({"C1", "C2", "C3"}));
    // At first only C1 is unreferenced, since C1 still refers to C2 and C2 to C3. Removing C1
    // frees C2, and removing C2 frees C3. A single pass would leave C2 and C3 behind.
    run(new DeleteUnreferencedUserParametersOperation(main, candidates));
    QCOMPARE(mgr->parameterNames(), QStringList{"OWN"});
    // One undo brings back the whole chain, so all passes belong to one step. Equal bytes also
    // mean that the parameters are back in their old order.
    sd.operationStack().undoLast();
    QCOMPARE(saved(sd), before);

    // The full form takes every unreferenced parameter, the chain pass by pass.
    run(new DeleteUnreferencedUserParametersOperation(main));
    // No candidates were given, so OWN goes this time too and no user parameter is left.
    QVERIFY(mgr->getParameters(kUserParameter).isEmpty());
    sd.operationStack().undoLast();
    QCOMPARE(saved(sd), before);
}

// Declared outside the unnamed namespace, so the metatype macro can follow at once.
enum class Addition { TakenName, TwoTypesForThree, GroupWithMembers };
Q_DECLARE_METATYPE(Addition)

void TestUserParameterOperations::addition_data()
{
    QTest::addColumn<Addition>("kind");
    QTest::addColumn<QStringList>("added"); // the names the step reports
    QTest::newRow("a taken name: the manager's name is kept") << Addition::TakenName << QStringList{"A_1"};
    QTest::newRow("two GUI types for three definitions")
        << Addition::TwoTypesForThree << QStringList{"T1", "T2", "T3"};
    QTest::newRow("a group is added without its members") << Addition::GroupWithMembers << QStringList{"G", "M"};
}

void TestUserParameterOperations::addition()
{
    QFETCH(Addition, kind);
    QFETCH(QStringList, added);
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    addParameter(main, QStringLiteral("A"), QStringLiteral("first"));
    // Refers to A so that a disturbance of the existing A would show: if the new parameter took
    // over its name or changed its value, the save after undo would differ.
    addParameter(main, QStringLiteral("OWN"), QStringLiteral("$(A)"));
    const QByteArray before = saved(sd);

    using ui::param::def::Parameter;
    QList<Parameter> definitions;
    QList<ui::param::def::guitype::Type> types;
    switch (kind) {
    case Addition::TakenName:
        // Asks for the name A, which is taken. The manager settles on A_1, and op->parameters()
        // has to report that name instead of the one asked for.
        definitions.append(Parameter(QStringLiteral("A"), ui::param::def::TextSettings(), QStringLiteral("Again")));
        break;
    case Addition::TwoTypesForThree:
        for (const QString& name : {"T1", "T2", "T3"})
            definitions.append(Parameter(name, ui::param::def::TextSettings(), name));
        // GUI types belong to definitions by position, and the list may be shorter: T1 becomes
        // INTEGER, T2 FLOAT, and T3, which has no entry, keeps TEXT from its own settings.
        types.append(ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI INTEGER T1 One:")));
        types.append(ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI FLOAT T2 Two:")));
        break;
    case Addition::GroupWithMembers: {
        Parameter group(QStringLiteral("G"), ui::param::def::GroupSettings(), QStringLiteral("Group"));
        // M is given twice, inside the group and as a definition of its own. The operation has to
        // add G with an empty member list and M once, or M would be added a second time through
        // its group.
        group.members()->emplace_back(Parameter(QStringLiteral("M"), ui::param::def::TextSettings(), QStringLiteral("M")));
        definitions.append(group);
        definitions.append(Parameter(QStringLiteral("M"), ui::param::def::TextSettings(), QStringLiteral("M")));
        break;
    }
    }
    // A null pointer means that no GUI types were given. The list is a local variable that lives
    // to the end of the function, so the pointer stays valid through the undo and redo below.
    auto* op = new UserParamAddOperation(main, definitions, false, types.isEmpty() ? nullptr : &types);
    run(op);
    QStringList names;
    for (const Parameter& p : op->parameters())
        names.append(p.name());
    QCOMPARE(names, added);
    QVERIFY(mgr->getIsParameter(QStringLiteral("A")));
    if (kind == Addition::TwoTypesForThree) {
        QCOMPARE(mgr->getParameterType(QStringLiteral("T1")), QStringLiteral("INTEGER"));
        QCOMPARE(mgr->getParameterType(QStringLiteral("T2")), QStringLiteral("FLOAT"));
        QCOMPARE(mgr->getParameterType(QStringLiteral("T3")), QStringLiteral("TEXT"));
    }
    if (kind == Addition::GroupWithMembers) {
        // members() gives a pointer, so the test asks for both: the list has to exist, as G is
        // still a group, and it has to be empty.
        const ui::param::def::Parameter* group = mgr->getParameterDefinition(QStringLiteral("G"));
        QVERIFY(group && group->members() && group->members()->empty());
    }
    // The user's own parameters stay, the first A among them; a redo adds under the names of the first do.
    clipfixture::expectExactUndoRedo(sd, before);
}

// A form whose group repeats a member's name adds each name once, the first definition kept; an empty
// form adds nothing.
void TestUserParameterOperations::createdParametersOnceByName()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    using ui::param::def::Parameter;
    ui::param::def::Form form;
    Parameter group(QStringLiteral("G"), ui::param::def::GroupSettings(), QStringLiteral("Group"));
    group.members()->emplace_back(Parameter(QStringLiteral("X"), ui::param::def::TextSettings(), QStringLiteral("first")));
    form.append(group);
    form.append(Parameter(QStringLiteral("X"), ui::param::def::TextSettings(), QStringLiteral("second")));
    // The compound operation is only filled here and never executed, so the test looks at what was
    // collected and not at the document.
    TLSuperDocCompoundOperation compound(sd);
    QVERIFY(!UserParamAddOperation::addCreatedParameters(main, ui::param::def::Form(), compound));
    QCOMPARE(compound.operationCount(), 0);
    QVERIFY(UserParamAddOperation::addCreatedParameters(main, form, compound));
    QCOMPARE(compound.operationCount(), 1);
    // The cast relies on the count just checked: the one operation in the compound is the one
    // addCreatedParameters() put there.
    const auto* op = static_cast<const UserParamAddOperation*>(compound.operationAt(0));
    // The form describes G, the X inside it and a second X. Two remain, G and one X, and its
    // prompt "first" shows that the definition inside the group was met before the later one and
    // won.
    QCOMPARE(op->parameters().size(), 2);
    QCOMPARE(op->parameters().at(1).name(), QStringLiteral("X"));
    QCOMPARE(op->parameters().at(1).prompt(), QStringLiteral("first"));
}

// Each value stands for one pair of old and new definitions in definitionEdit(). Swap edits two
// parameters, the others one.
enum class Edit { Swap, OutsideName, InvalidName, Vanished, NewDefault };
Q_DECLARE_METATYPE(Edit)

void TestUserParameterOperations::definitionEdit_data()
{
    QTest::addColumn<Edit>("kind");
    QTest::addColumn<QString>("parameters"); // the user parameters after the edit, as "name=value,…"
    QTest::addColumn<QString>("owner"); // Fix's ATTR_TABLE after it
    // The parameters keep their places and values and only change names, so A=a,B=b reads B=a,A=b
    // afterwards. The owner's references follow the parameters: "$(A)-$(B)" becomes "$(B)-$(A)"
    // and still yields a-b.
    QTest::newRow("two names exchanged") << Edit::Swap << "B=a,A=b,X=x" << "$(B)-$(A)-$(X)";
    QTest::newRow("a name held outside the edit: parked under a UUID")
        << Edit::OutsideName << "{UUID}=a,B=b,X=x" << "$({UUID})-$(B)-$(X)";
    QTest::newRow("a name no parameter may have: kept") << Edit::InvalidName << "A=a,B=b,X=x" << "$(A)-$(B)-$(X)";
    QTest::newRow("a parameter that is gone is skipped") << Edit::Vanished << "A=a,B=b,X=x" << "$(A)-$(B)-$(X)";
    QTest::newRow("a new default becomes the value") << Edit::NewDefault << "A=new,B=b,X=x" << "$(A)-$(B)-$(X)";
}

void TestUserParameterOperations::definitionEdit()
{
    QFETCH(Edit, kind);
    QFETCH(QString, parameters);
    QFETCH(QString, owner);
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    addParameter(main, QStringLiteral("A"), QStringLiteral("a"));
    addParameter(main, QStringLiteral("B"), QStringLiteral("b"));
    addParameter(main, QStringLiteral("X"), QStringLiteral("x"));
    TLTransformerNode* fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), {});
    fix->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(A)-$(B)-$(X)"));
    const QByteArray before = saved(sd);

    // These are copies, so changing a name below leaves the manager's own definitions alone. Old
    // and new definitions belong together by position, and both lists have to stay equally long.
    QList<TLParameterDef> oldDefinitions{*mgr->parameterDefinition(QStringLiteral("A"))};
    QList<TLParameterDef> newDefinitions{oldDefinitions.first()};
    switch (kind) {
    case Edit::Swap:
        // Both renames have to be in one edit. B is still taken when A is to become B, so A's
        // rename on its own would be the OutsideName case.
        oldDefinitions.append(*mgr->parameterDefinition(QStringLiteral("B")));
        newDefinitions.first().setName(QStringLiteral("B"));
        newDefinitions.append(oldDefinitions.last());
        newDefinitions.last().setName(QStringLiteral("A"));
        break;
    case Edit::OutsideName:
        newDefinitions.first().setName(QStringLiteral("X"));
        break;
    case Edit::InvalidName:
        newDefinitions.first().setName(QStringLiteral("1 bad"));
        break;
    case Edit::Vanished:
        // Neither list names an existing parameter now. The edit must neither create GONE2 nor
        // touch A, from which the definition was copied.
        oldDefinitions.first().setName(QStringLiteral("GONE"));
        newDefinitions.first().setName(QStringLiteral("GONE2"));
        break;
    case Edit::NewDefault:
        // Only the default is changed here. A started with its value equal to its default, and the
        // edit is expected to carry the new default over to the value.
        newDefinitions.first().defaultValue = QStringLiteral("new");
        break;
    }
    run(new UserParamEditDefinitionOperation(main, newDefinitions, oldDefinitions, nullptr));
    QStringList pairs;
    QString parked;
    // Matches a UUID in its braces, 36 lowercase hexadecimal digits and hyphens, which is the form
    // QUuid::toString() gives by default.
    static const QRegularExpression uuid(QStringLiteral("^\\{[0-9a-f-]{36}\\}$"));
    for (const QString& name : mgr->parameterNames()) {
        if (uuid.match(name).hasMatch())
            parked = name;
        // The UUID differs from run to run, so it is replaced by the fixed text {UUID} before the
        // comparison. The real name is kept in parked, because the owner's value contains it too
        // and needs the same replacement.
        pairs.append((name == parked ? QStringLiteral("{UUID}") : name) + QLatin1Char('=') + mgr->getParameterValue(name));
    }
    QCOMPARE(pairs.join(QLatin1Char(',')), parameters);
    QString ownerValue = fix->getParameterValue(QStringLiteral("ATTR_TABLE"));
    if (!parked.isEmpty())
        ownerValue.replace(parked, QStringLiteral("{UUID}"));
    QCOMPARE(ownerValue, owner);

    if (kind == Edit::OutsideName) {
        sd.operationStack().undoLast();
        QCOMPARE(saved(sd), before); // a redo parks it under another UUID
        return;
    }
    clipfixture::expectExactUndoRedo(sd, before);
}

void TestUserParameterOperations::changedDefaultRefreshesOnlyItsOwners()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    addParameter(main, QStringLiteral("A"), QStringLiteral("a"));
    addParameter(main, QStringLiteral("B"), QStringLiteral("b"));
    main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("UsesA"), {})
        ->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(A)"));
    main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("UsesB"), {})
        ->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(B)"));
    // Installed after the workspace is complete, so the names it collects come from the edit and
    // not from the building.
    auto probe = std::make_unique<ModifiedProbe>(main);
    // The plain pointer has to be taken before std::move() empties probe. It is good as long as
    // the document keeps this notifier.
    ModifiedProbe* seen = probe.get();
    main->setAppNotifier(std::move(probe));
    TLParameterDef changed = *mgr->parameterDefinition(QStringLiteral("A"));
    changed.defaultValue = QStringLiteral("a2");
    // The text "$(A)" in UsesA doesn't change, but what it stands for does, so the transformer has
    // to be reported as modified. UsesB refers to B alone, and reporting it would mean that the
    // edit refreshes more than it has to.
    run(new UserParamEditDefinitionOperation(main, {changed}, {*mgr->parameterDefinition(QStringLiteral("A"))}, nullptr));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("A")), QStringLiteral("a2"));
    QVERIFY(seen->names.contains(QStringLiteral("UsesA")));
    QVERIFY(!seen->names.contains(QStringLiteral("UsesB")));
}

// Old definitions whose GUI types the manager derives from them: undo applies none; a GUI line of the
// parameter's own is kept for undo.
void TestUserParameterOperations::derivedGuiTypesAreNotReapplied()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    TLParameterDef derived = userParameter(QStringLiteral("D"));
    derived.setParameter(ui::param::def::Parameter(QStringLiteral("D"), ui::param::def::TextSettings(), QStringLiteral("D")));
    mgr->addGlobalParameter(nullptr, QString(), QString(), -1, derived);
    TLParameterDef own = userParameter(QStringLiteral("L"));
    own.guiType = QStringLiteral("INTEGER");
    mgr->addGlobalParameter(nullptr, QString(), QString(), -1, own);
    // Read back from the manager, so the operations below get the definitions as the manager holds
    // them and not as they were passed in.
    const TLParameterDef d = *mgr->parameterDefinition(QStringLiteral("D"));
    const TLParameterDef l = *mgr->parameterDefinition(QStringLiteral("L"));
    // Both operations are only constructed. The old GUI types are already available then, so
    // nothing is run or undone here.
    UserParamEditDefinitionOperation onlyDerived(main, {d}, {d}, nullptr);
    QVERIFY(onlyDerived.oldGuiTypes().isEmpty());
    UserParamEditDefinitionOperation both(main, {d, l}, {d, l}, nullptr);
    // One definition with a GUI line of its own is enough for the list to have an entry for each
    // definition. D gets an entry with an empty type, which keeps L at index 1, its position among
    // the definitions. With D alone the list stays empty.
    QCOMPARE(both.oldGuiTypes().size(), 2);
    QVERIFY(both.oldGuiTypes().at(0).getType().isEmpty());
    QCOMPARE(both.oldGuiTypes().at(1).getType(), QStringLiteral("INTEGER"));
}

void TestUserParameterOperations::duplicateAndPaste_data()
{
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("duplicate next to the originals") << false << QString() << QStringList{"S_1", "T_1"};
    QTest::newRow("paste into a group") << true << QStringLiteral("G") << QStringList{"S_1", "T_1"};
}

// Copies are named by the manager; undo deletes exactly them (the parameter only the copies referred
// to stays, since the originals still refer to it, and so does the user's own unreferenced one); redo
// adds them again.
void TestUserParameterOperations::duplicateAndPaste()
{
    QFETCH(bool, paste);
    QFETCH(QString, target);
    QFETCH(QStringList, added);
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    addGroup(main, QStringLiteral("G"));
    addParameter(main, QStringLiteral("U"), QStringLiteral("u"));
    addParameter(main, QStringLiteral("OWN"), QStringLiteral("mine"));
    // S refers to U, and so will its copy S_1. Undo removes S_1, and a clean-up that then took U
    // along would break the original.
    addParameter(main, QStringLiteral("S"), QStringLiteral("$(U)"));
    addParameter(main, QStringLiteral("T"), QStringLiteral("t"));
    const QByteArray before = saved(sd);
    const QStringList names{QStringLiteral("S"), QStringLiteral("T")};
    // Both classes fit one pointer because pasting is a kind of duplicating, so the rest of the
    // test is the same for both. The paste gets its parameters as MIME data, the duplicate by
    // name.
    UserParameterDuplicateOperation* op = paste
        ? new UserParameterPasteOperation(main, mgr->toMimeData(names), target)
        : new UserParameterDuplicateOperation(main, names, target);
    // Built from the parameters as they were: a later edit does not change the copies.
    mgr->setParameterValue(QStringLiteral("T"), QStringLiteral("edited"));
    run(op);
    QCOMPARE(op->addedNames(), added);
    QCOMPARE(mgr->getParameterValue(QStringLiteral("T_1")), QStringLiteral("t"));
    if (!target.isEmpty())
        QCOMPARE(mgr->getParameterGroupLocation(QStringLiteral("S_1")), target);
    sd.operationStack().undoLast();
    // The names belong to the current run: undo clears them and redo fills them in again.
    QVERIFY(op->addedNames().isEmpty());
    // The edit of T went straight to the manager and isn't part of the step, so undo doesn't take
    // it back. It has to be reversed by hand, or the save would differ from the first for a reason
    // unrelated to the copies.
    mgr->setParameterValue(QStringLiteral("T"), QStringLiteral("t"));
    QCOMPARE(saved(sd), before);
    sd.operationStack().redoLast();
    QCOMPARE(op->addedNames(), added);
}

// Each value stands for one case in deploymentParameters(), which all start from the same
// workspace with the user parameter USER and the deployment parameter HOST.
enum class Deployment { AddRefused, RemoveLocalValue, TwoLocalValues, NotDeployment };
Q_DECLARE_METATYPE(Deployment)

void TestUserParameterOperations::deploymentParameters_data()
{
    QTest::addColumn<Deployment>("kind");
    QTest::newRow("names the manager refuses are not deleted by undo") << Deployment::AddRefused;
    QTest::newRow("a removed local value comes back") << Deployment::RemoveLocalValue;
    QTest::newRow("undoing the second of two local values gives the first") << Deployment::TwoLocalValues;
    QTest::newRow("a user parameter gets no local value") << Deployment::NotDeployment;
}

void TestUserParameterOperations::deploymentParameters()
{
    QFETCH(Deployment, kind);
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    addParameter(main, QStringLiteral("USER"), QStringLiteral("u"));
    // The value holds both a reference and an encoded blank. A value that was resolved or decoded
    // on its way through an operation would come back different and be noticed.
    mgr->addOrUpdateDeploymentParameter({QStringLiteral("HOST"), QStringLiteral("$(USER)<space>x"), true}, false);
    const QByteArray before = saved(sd);
    switch (kind) {
    case Deployment::AddRefused: {
        // Of the four names only NEW can be added: one is empty, and HOST and USER exist already,
        // one of each kind. If undo deleted by the names asked for, it would take HOST and USER
        // along, which the comparison of saves would show.
        auto* op = new DeploymentParameterAddOperation(main, {QStringLiteral("NEW"), QString(), QStringLiteral("HOST"),
                                                              QStringLiteral("USER")});
        run(op);
        QCOMPARE(op->addedNames(), QStringList{"NEW"});
        QCOMPARE(mgr->getParameterKind(QStringLiteral("NEW")), kDeploymentParameter);
        sd.operationStack().undoLast();
        QCOMPARE(saved(sd), before);
        break;
    }
    case Deployment::RemoveLocalValue:
        run(new DeploymentParameterOverrideOperation(main, QStringLiteral("HOST"), QString()));
        QCOMPARE(mgr->getParameterValue(QStringLiteral("HOST")), QString());
        sd.operationStack().undoLast();
        // Back as stored, the reference and the encoding with it.
        QCOMPARE(mgr->getParameterValue(QStringLiteral("HOST")), QStringLiteral("$(USER)<space>x"));
        QCOMPARE(saved(sd), before);
        break;
    case Deployment::TwoLocalValues:
        // The two overrides stay separate steps. The first undo goes back from "two" to "one", the
        // second to the value HOST had at the start, so each step has to remember the value it
        // replaced.
        run(new DeploymentParameterOverrideOperation(main, QStringLiteral("HOST"), QStringLiteral("one")));
        run(new DeploymentParameterOverrideOperation(main, QStringLiteral("HOST"), QStringLiteral("two")));
        sd.operationStack().undoLast();
        QCOMPARE(mgr->getParameterValue(QStringLiteral("HOST")), QStringLiteral("one"));
        sd.operationStack().undoLast();
        QCOMPARE(saved(sd), before);
        break;
    case Deployment::NotDeployment: {
        const int steps = sd.operationStack().count();
        // USER is no deployment parameter, so the operation must leave it alone and add no step.
        // An empty step would make the user's next undo appear to do nothing.
        run(new DeploymentParameterOverrideOperation(main, QStringLiteral("USER"), QStringLiteral("local")));
        QCOMPARE(sd.operationStack().count(), steps);
        QCOMPARE(saved(sd), before);
        break;
    }
    }
}

// The moc file is included last because the meta-object code in it needs the complete definition
// of the test class.
ZYV_TEST_MAIN(TestUserParameterOperations)
#include "tst_userparameteroperations.moc"
