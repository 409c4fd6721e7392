/*
 * Checks what the document controller decides on the model's behalf, with real documents and
 * scripted dialog answers. Each test builds its own controlled document, puts answers or stored
 * defaults in place first, then makes the call and reads back the returned value, the node's
 * parameters or the recorded questions. Stored defaults live outside the document and are found by
 * transformer type or custom transformer title, so a test that writes them also removes them.
 * Scripted answers are shared as well and are reset before each test.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/transformercfg.h"
#include "operations/transformerinsertoperation.h"
#include "params/defaultmanager.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QFile>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// Stores the whole definition, settings included, so the controller can later judge the parameter
// by its kind, such as message or group. The manager is passed to its own method as the first
// argument too, and the value comes last.
void addUserParameter(TLDoc* doc, const ui::param::def::Parameter& definition, const QString& value)
{
    TLParameterDef def;
    def.setParameter(definition);
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(mgr, definition.name(), QString(), -1, def, 0, nullptr, value);
}

// Describes the parameter by its name and GUI type alone, without a settings object. That is
// enough for an ordinary text parameter that the defaults are expected to leave out.
void addUserParameter(TLDoc* doc, const QString& name, const QString& guiType, const QString& value)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

// Settings of any kind convert to ParameterSettings at the call, so callers can hand over a
// MessageSettings or a GroupSettings directly.
ui::param::def::Parameter definitionWith(const QString& name, const ui::param::def::ParameterSettings& settings)
{
    ui::param::def::Parameter definition;
    definition.setName(name);
    definition.setSettings(settings);
    return definition;
}

// A Sorter inserted as the user inserts one, as one step.
TLTransformerNode* insertSorter(TLSuperDoc& doc)
{
    TLMainDoc* main = doc.mainDocument();
    // The operation does not hand back its node here, so the list is copied before it runs and
    // compared afterwards.
    const QList<TLTransformerNode*> before = main->transformerNodes();
    // Not deleted here: the insertion has to stay available after this function returns, because
    // the test undoes and redoes it through the document's operation stack.
    auto* op = new TransformerInsertOperation(main, QStringLiteral("Sorter"), false, -1, {}, TLLayout::NoPlacement,
                                              false, false, {});
    op->execute(false);
    // The first node missing from the earlier list is the new one. If the insertion added nothing,
    // the loop finds none and the caller gets null, which it must check.
    for (TLTransformerNode* node : main->transformerNodes())
        if (!before.contains(node))
            return node;
    return nullptr;
}

} // namespace

// The controller's answers to the model that other Parts reach: the feature-type question and the
// defaults of new transformers and custom transformers.
class TestModelServices : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, since inserting a Sorter needs its catalogue entry.
    void initTestCase() { loadCatalogue(); }
    // Runs before each test and each data row, so answers and records left by one row cannot
    // satisfy the checks of the next.
    void init() { resetInteractions(); }

    void importQuestion_data();
    void importQuestion();
    void newTransformerTakesMyDefaults();
    void definitionDefaultsKeep_data();
    void definitionDefaultsKeep();
    void customTransformerDefaults();
};

void TestModelServices::importQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("the marked names start ticked")
        << "Ok" << QVariantMap{} << true << QStringList{"roads", "rivers"} << false;
    // From the ticked roads and rivers, "No" for rivers leaves roads alone; "Yes" for sorted must
    // come back through the output flag.
    QTest::newRow("one unticked, sorted")
        << "Ok" << QVariantMap{{"rivers", "No"}, {"sorted", "Yes"}} << true << QStringList{"roads"} << true;
    // Rivers is unticked here as well, yet all three names are expected back: a cancelled dialog
    // must not pass on what was changed in it.
    QTest::newRow("cancelled: lists left") << "Cancel" << QVariantMap{{"rivers", "No"}} << false
                                           << QStringList{"roads", "parks", "rivers"} << false;
}

void TestModelServices::importQuestion()
{
    QFETCH(QString, answer);
    QFETCH(QVariantMap, values);
    QFETCH(bool, accepted);
    QFETCH(QStringList, selected);
    QFETCH(bool, sorted);
    Controlled c;
    QZYVScriptedAnswer scripted;
    // The answer is matched by the dialog's text and has to be queued before the prompt is raised.
    scripted.match = QStringLiteral("Select Feature Types");
    scripted.answer = answer;
    scripted.values = values;
    QZYVInteraction::pushAnswer(scripted);
    // Goes in as the full list on offer and comes back as the selection, so it cannot be const or
    // be reused as the original list.
    QList<QString> offered{"roads", "parks", "rivers"};
    bool sortedOut = false;
    // The new names are marked: they start ticked, "parks" (existing) does not.
    QCOMPARE(c.controller->promptUserImportFeatTypes(QStringLiteral("CSV"), {"roads", "rivers"}, offered, sortedOut),
             accepted);
    QCOMPARE(offered, selected);
    QCOMPARE(sortedOut, sorted);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Select Feature Types"));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().scripted);
}

// "Save as My Defaults" of a transformer type reaches every Sorter inserted afterwards, never one read
// from a file; the instance name is never taken, nor a parameter the form does not have. The product's
// values are registered so that "Reset to Product Defaults" has them. Undo and redo keep the values the
// insertion gave.
void TestModelServices::newTransformerTakesMyDefaults()
{
    Controlled c;
    buildSample(*c.doc);
    // Writes to the Sorter's stored set, which the controller looks up by type name. It must be
    // filled before the insertion, as the values are taken when the node is made.
    ui::param::model::DefaultManager mine(QStringLiteral("Sorter"));
    mine.updateDefaultSetValues(mine.primaryDefaultSetId(), {{"SORT_BY", "name"},
                                                             {"XFORMER_NAME", "Mine"},
                                                             {"NOT_A_PARAMETER", "x"}});
    TLTransformerNode* node = insertSorter(*c.doc);
    // A failed QVERIFY leaves the test at once, which keeps the lines below from using a null
    // node.
    QVERIFY(node);
    QCOMPARE(node->transformerCfg()->getParameterValue(QStringLiteral("SORT_BY")), QStringLiteral("name"));
    QVERIFY(node->name() != QLatin1String("Mine"));
    QVERIFY(!node->transformerCfg()->hasParameterValue(QStringLiteral("NOT_A_PARAMETER")));
    QVERIFY(QZYVDefaultsButtonImpl::hasZYVDefaults(QStringLiteral("Sorter")));
    // The registered product value is empty although the node already holds "name": the user's
    // value must not leak into the product's set.
    QCOMPARE(QZYVDefaultsButtonImpl::zyvDefaults(QStringLiteral("Sorter")).value(QStringLiteral("SORT_BY")), QString());
    QVERIFY(!QZYVDefaultsButtonImpl::zyvDefaults(QStringLiteral("Sorter")).contains(QStringLiteral("XFORMER_NAME")));

    // The id is kept instead of the pointer, because undo takes the node out of the document and
    // redo is only asked for an object with the same id.
    const TLObjectID id = node->id();
    // The stored defaults go before undo and redo. If redo looked them up again, SORT_BY would
    // come back without "name", so the later check proves that the value belongs to the insertion.
    mine.removeDefaultSet(mine.primaryDefaultSetId());
    TLSuperDocOperationStack& stack = c.doc->operationStack();
    stack.undoLast();
    QVERIFY(!c.doc->mainDocument()->objectWithID(id));
    stack.redoLast();
    auto* back = dynamic_cast<TLTransformerNode*>(c.doc->mainDocument()->objectWithID(id));
    QVERIFY(back);
    QCOMPARE(back->transformerCfg()->getParameterValue(QStringLiteral("SORT_BY")), QStringLiteral("name"));

    // Read from a file: the file's values, whatever the user's defaults say.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sorted.zqw"));
    QVERIFY(c.controller->save(path));
    // A value different from the saved "name" shows which source won: "other" after loading would
    // mean the defaults had overwritten the file.
    mine.updateDefaultSetValues(mine.primaryDefaultSetId(), {{"SORT_BY", "other"}});
    TLSuperDoc reread;
    QVERIFY(WorkspaceLoader(&reread, path).loadFile(false, false, -1));
    TLTransformerNode* loaded = transformerNamed(reread, back->name());
    QVERIFY(loaded);
    QCOMPARE(loaded->transformerCfg()->getParameterValue(QStringLiteral("SORT_BY")), QStringLiteral("name"));
    // Clears the stored set again so that Sorters made later start without it.
    mine.removeDefaultSet(mine.primaryDefaultSetId());
}

void TestModelServices::definitionDefaultsKeep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("kept");
    // A message counts only while visible, and a group only when it is neither radio, tabbed nor
    // laid out in one row. Text is the ordinary parameter that is left out.
    QTest::newRow("message") << "message" << false << true;
    QTest::newRow("hidden message") << "message" << true << false;
    QTest::newRow("plain group") << "group" << false << true;
    QTest::newRow("radio group") << "radio" << false << false;
    QTest::newRow("tabbed group") << "tabbed" << false << false;
    QTest::newRow("group in one row") << "row" << false << false;
    QTest::newRow("text") << "text" << false << false;
}

void TestModelServices::definitionDefaultsKeep()
{
    using namespace ui::param::def;
    QFETCH(QString, kind);
    QFETCH(bool, hidden);
    QFETCH(bool, kept);
    GroupSettings group;
    if (kind == QLatin1String("radio"))
        group.extraSettings = GroupSettings::RadioParameterSettings();
    if (kind == QLatin1String("tabbed"))
        group.set_style(GroupStyle::Tabbed);
    if (kind == QLatin1String("row"))
        group.set_horizontal(true);
    // Kinds other than message and text fall through to the group, which already carries the one
    // change its row asks for, or none for the plain group.
    const ParameterSettings settings = kind == QLatin1String("message") ? ParameterSettings(MessageSettings())
        : kind == QLatin1String("text")                                 ? ParameterSettings(TextSettings())
                                                                        : ParameterSettings(group);
    Parameter definition = definitionWith(QStringLiteral("P"), settings);
    if (hidden)
        definition.setHiddenState(true, true);
    QCOMPARE(DocumentController::keptAsDefinitionDefault(definition), kept);
}

// A custom transformer's definition records its messages and plain groups with their values under its
// title when an instance of it is inserted; its other parameters are not part of the set.
void TestModelServices::customTransformerDefaults()
{
    Controlled c;
    buildSample(*c.doc);
    // The title doubles as the key of the defaults: the set is read back below under the same
    // "RoadTools".
    TLSubDoc* sub = c.doc->createSubDocument(QStringLiteral("RoadTools"));
    QVERIFY(sub);
    addUserParameter(sub, definitionWith(QStringLiteral("NOTE"), ui::param::def::MessageSettings()),
                     QStringLiteral("Read me"));
    addUserParameter(sub, QStringLiteral("WIDTH"), QStringLiteral("TEXT"), QStringLiteral("5"));
    c.controller->saveZYVDefaults(sub);
    const QHash<QString, QString> set = ui::param::model::DefaultManager(QStringLiteral("RoadTools"))
                                            .getValuesForDefaultSet(ui::param::model::DefaultManager::kZyvDefaultSetId);
    // Compares the whole map, so WIDTH with its value 5 would fail the test if it were recorded
    // beside NOTE.
    QCOMPARE(set, (QHash<QString, QString>{{"NOTE", "Read me"}}));
    c.controller->saveZYVDefaults(nullptr); // nothing to record, nothing breaks
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here
// after the class.
ZYV_TEST_MAIN(TestModelServices)
#include "tst_modelservices.moc"
