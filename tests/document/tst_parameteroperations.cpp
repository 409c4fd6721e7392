/*
 * Runs parameter edit operations on small documents and checks what do, undo and redo leave
 * behind: values, dynamic properties, refresh flags, document names and user parameters.
 * DefinedTransformer stands in for a node with full parameter definitions and records how it was
 * written to. Most tests build an operation, pass it to runStep, check the result and then walk
 * the document's operation stack back. The last two use a scoped guard, which gathers several
 * changes into one step.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "canvas/tldoccanvasnotifier.h"
#include "document/tlmultiparametereditoperation.h"
#include "document/tlparameterdefinitionsource.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QSignalSpy>

using namespace docfixture;
namespace def = ui::param::def;

namespace {

using Visibility = def::DynamicProperty<def::ParamVisibilityState>;

// A transformer that keeps full definitions of its parameters and remembers the flag of every set.
class DefinedTransformer : public TLTransformerNode, public TLParameterDefinitionSource
{
public:
    DefinedTransformer() : TLTransformerNode(QStringLiteral("AttributeManager"), QStringLiteral("Defined")) { }

    std::optional<def::Parameter> fullParameterDefinition(const QString& name) const override
    {
        // constFind leaves the hash as it is for an unknown name, and the caller gets nullopt
        // instead of a default definition.
        auto it = definitions.constFind(name);
        return it == definitions.cend() ? std::nullopt : std::optional<def::Parameter>(*it);
    }
    void replaceFullParameterDefinition(const def::Parameter& definition) override
    {
        // QHash::insert overwrites an existing entry, so a name has one definition, the latest.
        definitions.insert(definition.name(), definition);
    }
    void setParameterValue(const QString& name, const QString& value, bool refresh = true) override
    {
        // Only the flag of the last write per name survives. A test that wants the flag of an edit
        // has to read it before an undo or redo writes the same name again.
        flags.insert(name, refresh);
        TLTransformerNode::setParameterValue(name, value, refresh);
    }

    QHash<QString, def::Parameter> definitions;
    QHash<QString, bool> flags;
};

DefinedTransformer* addDefined(TLDoc* doc)
{
    // The document takes ownership through the unique_ptr and the test goes on with a plain
    // pointer. The downcast needs no check because the inserted object was created as this type on
    // the same line.
    return static_cast<DefinedTransformer*>(doc->insertObject(std::make_unique<DefinedTransformer>()));
}

def::Parameter textDefinition(const QString& name, def::ParamVisibilityState visible)
{
    def::Parameter parameter(name, def::TextSettings());
    parameter.setVisibility(Visibility(visible));
    return parameter;
}

// Callers create the operation with new and never delete it, and several read it after this call.
// They rely on the operation stack to keep it alive as long as its step exists.
void runStep(TLSuperDocOperation* op)
{
    op->setDescription(QStringLiteral("Step"));
    op->execute(false);
}

} // namespace

class TestParameterOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editUndoesToTheExactValue();
    void undoRestoresTheDynamicPropertiesOfTheEdit();
    void absentValueOverrideIsClearedOnUndo();
    void groupPropertyOnlyReachesGroups_data();
    void groupPropertyOnlyReachesGroups();
    void plainDefinitionStaysPlainThroughEditAndUndo();
    void missingOwnerChangesNothing();
    void multiEditFlagsPerName();
    void multiEditTitleOfASubDocumentFollowsTheValue();
    void unreferencedUserParameterGoesWithTheEditAndReturns();
    void scopedGuardMakesOneStepAndOneCanvasBatch();
    void scopedGuardWithoutDocument();
};

void TestParameterOperations::init()
{
    // QSignalSpy stores signal arguments as QVariant, so their types have to be known to the meta
    // type system before a spy is set up.
    qRegisterMetaType<const TLSuperDocOperation*>();
    resetInteractions();
}

void TestParameterOperations::editUndoesToTheExactValue()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    DefinedTransformer* node = addDefined(main);
    // Leading and trailing spaces and the angle brackets would show any trimming or escaping on
    // the way through the operation and back.
    node->setParameterValue(QStringLiteral("EXPR"), QStringLiteral("  a <space> b  "));
    runStep(new TLParameterEditOperation(main, node, QStringLiteral("EXPR"),
                                     node->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("new"), false));
    QCOMPARE(node->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("new"));
    c.doc->operationStack().undoLast();
    QCOMPARE(node->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("  a <space> b  "));
    c.doc->operationStack().redoLast();
    QCOMPARE(node->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("new"));
    // The latest write came from the redo, so this is the flag that the redo passed.
    QVERIFY(node->flags.value(QStringLiteral("EXPR")));
}

void TestParameterOperations::undoRestoresTheDynamicPropertiesOfTheEdit()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    DefinedTransformer* node = addDefined(main);
    node->replaceFullParameterDefinition(textDefinition(QStringLiteral("P"), def::ParamVisibilityState::Visible));
    // The pointer is kept to look at the saved properties after the step has run.
    auto* op = new TLParameterEditOperation(main, node, QStringLiteral("P"), QString(), QStringLiteral("1"), false);
    runStep(op);
    QVERIFY(op->savedProperties().has_value());
    // A later change gives the definition another visibility condition.
    node->replaceFullParameterDefinition(textDefinition(QStringLiteral("P"), def::ParamVisibilityState::Hidden));
    c.doc->operationStack().undoLast();
    // P had no value before the edit, and the empty old value given to the operation is what undo
    // writes back.
    QCOMPARE(node->getParameterValue(QStringLiteral("P")), QString());
    QCOMPARE(node->definitions.value(QStringLiteral("P")).visibility(),
             std::optional<Visibility>(Visibility(def::ParamVisibilityState::Visible)));
}

// The definition has no value override when the edit runs, and one is added afterwards. Undo has
// to restore that absence too, so a missing property must be applied as a removal and not skipped
// as nothing to do.
void TestParameterOperations::absentValueOverrideIsClearedOnUndo()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    DefinedTransformer* node = addDefined(main);
    node->replaceFullParameterDefinition(textDefinition(QStringLiteral("P"), def::ParamVisibilityState::Visible));
    runStep(new TLParameterEditOperation(main, node, QStringLiteral("P"), QString(), QStringLiteral("1"), false));
    // QHash::value returns a copy, so the change takes effect only once the definition is put
    // back.
    def::Parameter changed = node->definitions.value(QStringLiteral("P"));
    changed.setSetValueProperty(def::DynamicProperty<def::ValueOverride>(def::ValueOverride{}));
    node->replaceFullParameterDefinition(changed);
    c.doc->operationStack().undoLast();
    QVERIFY(!node->definitions.value(QStringLiteral("P")).setValueProperty().has_value());
}

void TestParameterOperations::groupPropertyOnlyReachesGroups_data()
{
    QTest::addColumn<bool>("group");
    QTest::newRow("group") << true;
    QTest::newRow("text") << false;
}

// Works on TLSavedDynamicProperties directly, without a document. In the group row the parameter
// starts with expand set to false and the saved true replaces it. In the text row the same saved
// property finds no group settings and must not create them.
void TestParameterOperations::groupPropertyOnlyReachesGroups()
{
    QFETCH(bool, group);
    def::GroupSettings groupSettings;
    groupSettings.expand = def::DynamicProperty<bool>(false);
    def::Parameter parameter = group ? def::Parameter(QStringLiteral("G"), groupSettings)
                                     : def::Parameter(QStringLiteral("G"), def::TextSettings());
    TLSavedDynamicProperties saved;
    saved.groupProperty = def::DynamicProperty<bool>(true);
    const def::Parameter applied = saved.appliedTo(parameter);
    const auto* settings = applied.settingsAs<def::GroupSettings>();
    QCOMPARE(settings != nullptr, group);
    // settings is null in the text row, so the comparison may be made only for a group.
    if (group)
        QCOMPARE(settings->expand, std::optional<def::DynamicProperty<bool>>(def::DynamicProperty<bool>(true)));
    // Reads the untouched parameter, whose expand property is false. The check is about presence:
    // a property that is set to false still counts as saved.
    QCOMPARE(TLSavedDynamicProperties::fromDefinition(parameter).groupProperty.has_value(), group);
}

// Every owner answers full definitions now; one that only has the plain record of a parameter
// keeps only that record through an edit and its undo (nothing new is written to the file).
void TestParameterOperations::plainDefinitionStaysPlainThroughEditAndUndo()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    TLTransformerNode* node = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Plain"));
    auto* op = new TLParameterEditOperation(main, node, QStringLiteral("KEY"), QString(), QStringLiteral("id"), false);
    runStep(op);
    QCOMPARE(node->getParameterValue(QStringLiteral("KEY")), QStringLiteral("id"));
    // Properties are saved even for a node whose parameter has only the plain record.
    QVERIFY(op->savedProperties().has_value());
    QVERIFY(node->getParameterDefinition(QStringLiteral("KEY")));
    c.doc->operationStack().undo();
    QCOMPARE(node->getParameterValue(QStringLiteral("KEY")), QString());
    // Either outcome is accepted after undo: no record at all, or a record without a full
    // definition. The first half also keeps the second from dereferencing null.
    QVERIFY(!node->parameterDefinition(QStringLiteral("KEY")) || !node->parameterDefinition(QStringLiteral("KEY"))->full);
}

void TestParameterOperations::missingOwnerChangesNothing()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    TLTransformerNode* node = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Gone"));
    auto* op = new TLParameterEditOperation(main, node, QStringLiteral("KEY"), QString(), QStringLiteral("id"), false);
    // The order matters: the operation is built while its node exists, and the node is deleted
    // before the step runs. An operation that finds its owner gone must leave no step on the
    // stack.
    main->deleteObject(node->id());
    runStep(op);
    QCOMPARE(c.doc->operationStack().count(), 0);
}

void TestParameterOperations::multiEditFlagsPerName()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    DefinedTransformer* node = addDefined(main);
    node->setParameterValue(QStringLiteral("A"), QStringLiteral("a0"));
    node->setParameterValue(QStringLiteral("B"), QStringLiteral("b0"));
    node->setParameterValue(QStringLiteral("C"), QStringLiteral("c0"));
    // The third map holds flags by name. A is not listed and is written with true, B has 0 and is
    // written with false, and C has 2, which counts as true.
    runStep(new TLMultiParameterEditOperation(main, node, {{"A", "a0"}, {"B", "b0"}, {"C", "c0"}},
                                          {{"A", "a1"}, {"B", "b1"}, {"C", "c1"}}, {{"B", 0}, {"C", 2}}, false));
    // Compared before the undo, which writes the same names again. The setup calls above left all
    // three flags true, so the false for B can only come from the edit. The extra parentheses keep
    // the commas of the initialiser from splitting the macro arguments.
    QCOMPARE(node->flags, (QHash<QString, bool>{{"A", true}, {"B", false}, {"C", true}}));
    QCOMPARE(node->getParameterValue(QStringLiteral("B")), QStringLiteral("b1"));
    c.doc->operationStack().undoLast();
    QCOMPARE(node->getParameterValue(QStringLiteral("A")), QStringLiteral("a0"));
    QCOMPARE(node->getParameterValue(QStringLiteral("B")), QStringLiteral("b0"));
    QCOMPARE(node->getParameterValue(QStringLiteral("C")), QStringLiteral("c0"));
}

void TestParameterOperations::multiEditTitleOfASubDocumentFollowsTheValue()
{
    Controlled c;
    TLSubDoc* sub = c.doc->createSubDocument(QStringLiteral("Cleaner"));
    // The sub document is both the document and the owner of the parameter. Its kept name has to
    // follow TITLE in both directions: Washer after the edit, Cleaner after the undo.
    auto* onSub = new TLMultiParameterEditOperation(sub, sub, {{"TITLE", "Cleaner"}}, {{"TITLE", "Washer"}}, {}, false);
    QVERIFY(!onSub->onPrimaryDocument());
    runStep(onSub);
    QCOMPARE(onSub->keptDocumentName(), QStringLiteral("Washer"));
    c.doc->operationStack().undoLast();
    QCOMPARE(onSub->keptDocumentName(), QStringLiteral("Cleaner"));

    auto* onMain = new TLMultiParameterEditOperation(c.doc->mainDocument(), c.doc->mainDocument(), {{"TITLE", ""}},
                                                     {{"TITLE", "Roads"}}, {}, false);
    QVERIFY(onMain->onPrimaryDocument());
    // On the main document TITLE is an ordinary value for this purpose, so the name read before
    // the step must still be there after it.
    const QString kept = onMain->keptDocumentName();
    runStep(onMain);
    QCOMPARE(onMain->keptDocumentName(), kept);
}

void TestParameterOperations::unreferencedUserParameterGoesWithTheEditAndReturns()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    GlobalParameterMgr* globals = main->globalParameterManager();
    TLParameterDef definition;
    definition.name = QStringLiteral("SOURCE");
    globals->addGlobalParameter(nullptr, QStringLiteral("SOURCE"), QString(), -1, definition, 0, nullptr,
                                QStringLiteral("/d/a.csv"));
    TLTransformerNode* node = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("User"));
    // This is the only reference to SOURCE that the test creates, so overwriting it leaves the
    // user parameter unused.
    node->setParameterValue(QStringLiteral("PATH"), QStringLiteral("$(SOURCE)"));
    // The last argument is true here and false in the other edits of this file. With it, the edit
    // also removes SOURCE once PATH no longer refers to it, and the removal belongs to the same
    // step: one undo brings back the parameter, its value and the reference.
    runStep(new TLParameterEditOperation(main, node, QStringLiteral("PATH"), QStringLiteral("$(SOURCE)"),
                                     QStringLiteral("/fixed.csv"), true));
    QVERIFY(!globals->hasParameter(QStringLiteral("SOURCE")));
    c.doc->operationStack().undoLast();
    QVERIFY(globals->hasParameter(QStringLiteral("SOURCE")));
    QCOMPARE(globals->getParameterValue(QStringLiteral("SOURCE")), QStringLiteral("/d/a.csv"));
    QCOMPARE(node->getParameterValue(QStringLiteral("PATH")), QStringLiteral("$(SOURCE)"));
    c.doc->operationStack().redoLast();
    QVERIFY(!globals->hasParameter(QStringLiteral("SOURCE")));
}

void TestParameterOperations::scopedGuardMakesOneStepAndOneCanvasBatch()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(main->appNotifier());
    QVERIFY2(notifier, "the controller gives every document a canvas notifier");
    // The spies are set up before the guard opens, so they also see signals sent while it is being
    // constructed.
    QSignalSpy added(notifier, &TLDocAppNotifier::objectsAdded);
    QSignalSpy started(c.controller.get(), &DocumentController::operationStarted);
    QSignalSpy ended(c.controller.get(), &DocumentController::operationEnded);
    TLTransformerNode* node = nullptr;
    {
        // The guard's block sets the extent of the step. Two nodes are added directly and a
        // complete operation runs in between, yet the stack ends with one entry that carries the
        // guard's text and not "Step".
        TLSuperDocScopedOperation scope(QStringLiteral("Add and set"), main, c.doc.get());
        node = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Scoped"));
        runStep(new TLParameterEditOperation(main, node, QStringLiteral("KEY"), QString(), QStringLiteral("id"), false));
        main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Second"));
        // Checked while the guard is still open: additions are held back and not announced one by
        // one.
        QCOMPARE(added.count(), 0);
    }
    QTRY_COMPARE(added.count(), 1); // delivered on the next turn of the event loop
    // The first argument of the single signal lists the ids of both nodes, Scoped and Second.
    QCOMPARE(added.first().first().value<QList<TLObjectID>>().size(), 2);
    QCOMPARE(c.doc->operationStack().count(), 1);
    QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Add and set"));
    // Only the balance is checked, so the nested operation may send its own pair of signals or
    // none.
    QCOMPARE(started.count(), ended.count());
    c.doc->operationStack().undoLast();
    QCOMPARE(main->transformerNodes().size(), 0);
}

void TestParameterOperations::scopedGuardWithoutDocument()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    QSignalSpy ended(c.controller.get(), &DocumentController::operationEnded);
    {
        // With a null document the guard must still close its operation and record the added node
        // as one step, because the super document is given separately.
        TLSuperDocScopedOperation scope(QStringLiteral("No document"), nullptr, c.doc.get());
        main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Lonely"));
    }
    QCOMPARE(ended.count(), 1);
    QCOMPARE(c.doc->operationStack().count(), 1);
}

ZYV_TEST_MAIN(TestParameterOperations)
#include "tst_parameteroperations.moc"
