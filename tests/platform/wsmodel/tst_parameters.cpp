/*
 * Checks how parameters of the document, its transformers and its readers are stored, expanded,
 * renamed, grouped, removed and undone. Each test builds its own Workspace from the shared fixture
 * and works mostly through the global parameter manager, so no state passes between tests. Where
 * an edit must be reversible or refused as a whole, the test takes a snapshot of the document
 * first and compares it afterwards. The last test checks lookup by name in an owner with many
 * parameters.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlmodeljournal.h"
#include "wsmodel/tlparameterownerentry.h"

using namespace wsfixture;

class TestParameters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unpackLevels_data();
    void unpackLevels();
    void renameUpdatesEveryReference();
    void renameRefusesBadNames_data();
    void renameRefusesBadNames();
    void ownersOfAParameter();
    void unreferencedParametersGoInRounds();
    void addMoveAndGroups();
    void parameterEditsUndoThroughOwnerKeys();
    void deploymentParameterChangesReachTheDelegate();
    void addOrUpdateDeploymentParameter_data();
    void addOrUpdateDeploymentParameter();
    void suggestedUserParameterNames_data();
    void suggestedUserParameterNames();
    void manyParametersFoundByName();
};

void TestParameters::unpackLevels_data()
{
    // The columns match the level passed to getParameterValue: 0 gives the stored text, 1 replaces
    // references, 2 also decodes tokens such as <space>.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("level1");
    QTest::addColumn<QString>("level2");
    // Global parameters: A = "$(B)<space>end", B = "C:<solidus>data", LOOP1 <-> LOOP2.
    QTest::newRow("plain text") << "abc"
                                << "abc"
                                << "abc";
    QTest::newRow("encoded text") << "a<space>b"
                                  << "a<space>b"
                                  << "a b";
    // Goes through two steps: $(A) gives $(B)<space>end, and $(B) in that gives C:<solidus>data.
    // Only level 2 then turns <solidus> into a slash and <space> into a blank.
    QTest::newRow("nested reference") << "$(A)"
                                      << "C:<solidus>data<space>end"
                                      << "C:/data end";
    QTest::newRow("reference in text") << "x$(B)y"
                                       << "xC:<solidus>datay"
                                       << "xC:/datay";
    // A reference to a name that does not exist is left as text at both levels and is no error.
    QTest::newRow("unknown stays") << "$(NOPE)"
                                   << "$(NOPE)"
                                   << "$(NOPE)";
    // LOOP1 leads to LOOP2 and back to LOOP1. Expansion must end there and give back the reference
    // it began with.
    QTest::newRow("cycle stops") << "$(LOOP1)"
                                 << "$(LOOP1)"
                                 << "$(LOOP1)";
}

void TestParameters::unpackLevels()
{
    QFETCH(QString, stored);
    QFETCH(QString, level1);
    QFETCH(QString, level2);
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    auto add = [&](const QString& name, const QString& value) {
        TLParameterDef def;
        def.name = name;
        gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, value);
    };
    // A refers to B before B exists, so references have to be looked up when a value is read, not
    // when it is stored.
    add(QStringLiteral("A"), QStringLiteral("$(B)<space>end"));
    add(QStringLiteral("B"), QStringLiteral("C:<solidus>data"));
    add(QStringLiteral("LOOP1"), QStringLiteral("$(LOOP2)"));
    add(QStringLiteral("LOOP2"), QStringLiteral("$(LOOP1)"));
    auto* t = ws.transformer(QStringLiteral("T"));
    t->setParameterValue(QStringLiteral("P"), stored);
    QCOMPARE(t->getParameterValue(QStringLiteral("P"), 0), stored);
    QCOMPARE(t->getParameterValue(QStringLiteral("P"), 1), level1);
    QCOMPARE(t->getParameterValue(QStringLiteral("P"), 2), level2);
}

void TestParameters::renameUpdatesEveryReference()
{
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("OLD");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, QStringLiteral("v"));
    // The same definition object serves for both parameters; only its name changes between the
    // calls.
    def.name = QStringLiteral("USER");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, QStringLiteral("pre_$(OLD)"));
    auto* t = ws.transformer(QStringLiteral("T"));
    t->setParameterValue(QStringLiteral("P1"), QStringLiteral("$(OLD)"));
    // OLDER begins with OLD and must stay as it is, so a rename has to match the whole name
    // between the brackets.
    t->setParameterValue(QStringLiteral("P2"), QStringLiteral("$(OLDER) and $(OLD)"));
    // The references sit in different kinds of owner: another global parameter, a transformer, a
    // reader's dataset and the document's own TITLE.
    DatasetMgr* reader = ws.doc()->addReader(QStringLiteral("CSV"), QStringLiteral("$(OLD)/in.csv"));
    ws.doc()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("$(OLD)"));
    const QString before = snapshot(ws.doc());

    // The scope makes the rename and every value it rewrites one step on the stack, so the single
    // undoLast below takes all of it back.
    ws.stack().onBeginSuperDocScopedOperation();
    gpm->renameParameter(QStringLiteral("OLD"), QStringLiteral("NEW"));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Rename"));

    QVERIFY(!gpm->getIsParameter(QStringLiteral("OLD")));
    QCOMPARE(gpm->getParameterValue(QStringLiteral("NEW")), QStringLiteral("v"));
    QCOMPARE(gpm->parameterNames().indexOf(QStringLiteral("NEW")), 0); // same place
    QCOMPARE(gpm->getParameterValue(QStringLiteral("USER")), QStringLiteral("pre_$(NEW)"));
    QCOMPARE(t->getParameterValue(QStringLiteral("P1")), QStringLiteral("$(NEW)"));
    QCOMPARE(t->getParameterValue(QStringLiteral("P2")), QStringLiteral("$(OLDER) and $(NEW)"));
    QCOMPARE(reader->dataset(), QStringLiteral("$(NEW)/in.csv"));
    QCOMPARE(ws.doc()->getParameterValue(QStringLiteral("TITLE")), QStringLiteral("$(NEW)"));
    // Read at level 2, the rewritten reference must still lead to the value v under the new name.
    QCOMPARE(t->getParameterValue(QStringLiteral("P1"), 2), QStringLiteral("v"));

    ws.stack().undoLast();
    QCOMPARE(snapshot(ws.doc()), before);
}

void TestParameters::renameRefusesBadNames_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The only row where the source is at fault: X would be a valid name, but GHOST does not
    // exist.
    QTest::newRow("missing parameter") << "GHOST"
                                       << "X";
    QTest::newRow("taken name") << "A"
                                << "B";
    QTest::newRow("empty") << "A"
                           << "";
    QTest::newRow("starts with a digit") << "A"
                                         << "1A";
    QTest::newRow("space") << "A"
                           << "A B";
    // A closing bracket in a name would end the $(...) markup too early.
    QTest::newRow("markup") << "A"
                            << "A)";
}

void TestParameters::renameRefusesBadNames()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("A");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def);
    def.name = QStringLiteral("B");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def);
    // Gives the rename a value to rewrite. If a refused rename had already changed some
    // references, the snapshot below would differ.
    ws.transformer(QStringLiteral("T"))->setParameterValue(QStringLiteral("P"), QStringLiteral("$(A)"));
    const QString before = snapshot(ws.doc());
    QVERIFY_THROWS_EXCEPTION(TLModelError, gpm->renameParameter(from, to));
    QCOMPARE(snapshot(ws.doc()), before);
}

void TestParameters::ownersOfAParameter()
{
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("SRC");
    def.prompt = QStringLiteral("Source");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def);
    auto* t = ws.transformer(QStringLiteral("Tester"));
    TLParameterDef tdef;
    tdef.name = QStringLiteral("PATH");
    tdef.prompt = QStringLiteral("Path");
    // Added with a definition because the prompt, Path, is part of the description checked below,
    // "Tester - Path".
    t->addParameter(tdef, QStringLiteral("$(SRC)"));
    // Holds no reference, so it must not appear among the two owners.
    t->setParameterValue(QStringLiteral("OTHER"), QStringLiteral("plain"));
    DatasetMgr* reader = ws.doc()->addReader(QStringLiteral("CSV"), QStringLiteral("$(SRC)"));
    const QList<TLParameterOwnerEntry> owners = gpm->getOwners(QStringLiteral("SRC"));
    QCOMPARE(owners.size(), 2);
    // QCOMPARE needs the same type on both sides, so the derived pointer is cast to the type that
    // owner() returns.
    QCOMPARE(owners[0].owner(), static_cast<TLParameterOwner*>(reader)); // datasets before objects
    QCOMPARE(owners[1].owner(), static_cast<TLParameterOwner*>(t));
    QCOMPARE(owners[1].name(), QStringLiteral("PATH"));
    QCOMPARE(owners[1].description(), QStringLiteral("Tester - Path"));
    QCOMPARE(owners[1].documentName(), ws.doc()->title());
    QVERIFY(owners[1].isParameterReference());
    QCOMPARE(owners[1].getUsage(), QStringLiteral("reference"));
    QString name;
    // True only when the whole value is one reference; the bare name is then written to the second
    // argument. With text around it, as in x$(SRC), only getContainsParameterReference says yes.
    QVERIFY(gpm->getIsParameterReference(QStringLiteral("$(SRC)"), &name));
    QCOMPARE(name, QStringLiteral("SRC"));
    QVERIFY(!gpm->getIsParameterReference(QStringLiteral("x$(SRC)")));
    QVERIFY(gpm->getContainsParameterReference(QStringLiteral("x$(SRC)")));
}

void TestParameters::unreferencedParametersGoInRounds()
{
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    auto add = [&](const QString& name, const QString& value, GlobalParameterKind kind = kUserParameter) {
        TLParameterDef def;
        def.name = name;
        def.kind = kind;
        gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, value);
    };
    add(QStringLiteral("USED"), QStringLiteral("1"));
    add(QStringLiteral("TOP"), QStringLiteral("$(INNER)")); // nothing uses TOP; TOP uses INNER
    add(QStringLiteral("INNER"), QStringLiteral("2"));
    add(QStringLiteral("SERVER"), QStringLiteral("x"), kServerParameter);
    ws.transformer(QStringLiteral("T"))->setParameterValue(QStringLiteral("P"), QStringLiteral("$(USED)"));
    // Looks at the present state only: INNER is still used by TOP and is not listed yet.
    QCOMPARE(gpm->getUnreferencedParameters(), QStringList({QStringLiteral("TOP")}));
    // Removing TOP frees INNER, which goes in the next round, hence the order of the result.
    // SERVER is used by nothing either, but as a server parameter it stays.
    QCOMPARE(gpm->removeAllUnreferencedParameters(), QStringList({QStringLiteral("TOP"), QStringLiteral("INNER")}));
    QCOMPARE(gpm->parameterNames(), QStringList({QStringLiteral("USED"), QStringLiteral("SERVER")}));
}

void TestParameters::addMoveAndGroups()
{
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    for (const char* n : {"P1", "P2", "P3"}) {
        def.name = QString::fromLatin1(n);
        gpm->addGlobalParameter(nullptr, QString(), QStringLiteral("G1"), -1, def);
    }
    def.name = QStringLiteral("P1"); // taken: made unique
    // Position 0 puts the parameter in front, where -1 above appended it. The returned name
    // matters, since it can differ from the one asked for.
    QCOMPARE(gpm->addGlobalParameter(nullptr, QString(), QStringLiteral("G1"), 0, def), QStringLiteral("P1_1"));
    QCOMPARE(gpm->parameterNames(), QStringList({"P1_1", "P1", "P2", "P3"}));
    // The last argument names the parameter to land behind: P1_1 moves from the front to the place
    // after P3.
    gpm->moveParameter(QStringLiteral("P1_1"), QStringLiteral("G1"), QStringLiteral("P3"));
    QCOMPARE(gpm->parameterNames(), QStringList({"P1", "P2", "P3", "P1_1"}));
    // No parameter to land behind is given here. G2 was not used before, and P2 ends up last in
    // the whole list.
    gpm->moveParameter(QStringLiteral("P2"), QStringLiteral("G2"), QString());
    QCOMPARE(gpm->getParameterGroupLocation(QStringLiteral("P2")), QStringLiteral("G2"));
    QCOMPARE(gpm->parameterNames().last(), QStringLiteral("P2"));
    QVERIFY(gpm->validateName(QStringLiteral("FRESH")));
    // The second argument lists further names to treat as taken, so FRESH, free a line above, is
    // now refused.
    QVERIFY(!gpm->validateName(QStringLiteral("FRESH"), {QStringLiteral("FRESH")}));
    QVERIFY(gpm->getInvalidNames().contains(QStringLiteral("P3")));
}

void TestParameters::parameterEditsUndoThroughOwnerKeys()
{
    Workspace ws;
    auto* t = ws.transformer(QStringLiteral("T"));
    DatasetMgr* reader = ws.doc()->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"));
    const QString before = snapshot(ws.doc());
    // The group turns three edits of three different owners into one step, so one undoLast takes
    // them all back.
    auto* group = new GroupOperation(*ws.superDoc);
    group->add(new SetParameterOperation(ws.doc(), t, QStringLiteral("X"), QStringLiteral("1")));
    // The parameter that holds the dataset is asked of the reader and not spelled out, and the
    // edit is then seen through dataset().
    group->add(new SetParameterOperation(ws.doc(), reader, reader->getDatasetParameterName(), QStringLiteral("b.csv")));
    // The document appears twice: as the document the operation works on and as the owner of
    // TITLE.
    group->add(new SetParameterOperation(ws.doc(), ws.doc(), QStringLiteral("TITLE"), QStringLiteral("Work")));
    group->execute(false);
    QCOMPARE(reader->dataset(), QStringLiteral("b.csv"));
    ws.stack().undoLast();
    QCOMPARE(snapshot(ws.doc()), before);
}

void TestParameters::deploymentParameterChangesReachTheDelegate()
{
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("DEPLOY");
    def.kind = kDeploymentParameter;
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, QStringLiteral("a"));
    QCOMPARE(gpm->getParameters(kDeploymentParameter), QStringList({QStringLiteral("DEPLOY")}));
    // Forgets the calls made while the parameter was being added, so the one found below can come
    // only from the edit.
    ws.delegate->calls.clear();
    // The owner passed is the manager, since global parameters belong to it and not to the
    // document.
    auto* op = new SetParameterOperation(ws.doc(), gpm, QStringLiteral("DEPLOY"), QStringLiteral("b"));
    op->execute(false);
    QVERIFY(ws.delegate->calls.contains(QStringLiteral("deployment")));
}

void TestParameters::addOrUpdateDeploymentParameter_data()
{
    // The document holds the deployment parameter DEPLOY = "a" and the user parameter USER = "u".
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("kindAndValue"); // afterwards, "kind:value"
    // The digit is the kind as a number: 2 for a deployment parameter, 0 for a user parameter.
    QTest::newRow("new name: added with the value") << "NEW" << true << true << "2:v";
    QTest::newRow("new name without a value: added empty") << "NEW" << false << true << "2:";
    QTest::newRow("a deployment parameter takes the value") << "DEPLOY" << true << false << "2:v";
    QTest::newRow("without a value it keeps its own") << "DEPLOY" << false << false << "2:a";
    // The call returns false here as it does for an update, so only the unchanged "0:u" shows that
    // nothing happened.
    QTest::newRow("a user parameter of that name is left alone") << "USER" << true << false << "0:u";
    QTest::newRow("no name: nothing") << "" << true << false << "";
}

void TestParameters::addOrUpdateDeploymentParameter()
{
    QFETCH(QString, name);
    QFETCH(bool, hasValue);
    QFETCH(bool, added);
    QFETCH(QString, kindAndValue);
    Workspace ws;
    GlobalParameterMgr* gpm = ws.doc()->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("DEPLOY");
    def.kind = kDeploymentParameter;
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, QStringLiteral("a"));
    // Starts from a fresh definition, or USER would take over the deployment kind set above.
    def = TLParameterDef();
    def.name = QStringLiteral("USER");
    gpm->addGlobalParameter(nullptr, QString(), QString(), -1, def, 0, nullptr, QStringLiteral("u"));
    const QStringList before = gpm->parameterNames();
    // Opened after the setup, so the journal holds only what the call under test does.
    ws.superDoc->openJournal(false);
    // The value v is passed in every row and hasValue decides whether it counts: without it NEW
    // ends as "2:" and DEPLOY keeps a.
    QCOMPARE(gpm->addOrUpdateDeploymentParameter({name, QStringLiteral("v"), hasValue}, true), added);
    TLModelJournal journal = ws.superDoc->closeJournal();
    // Asks whether the parameter exists first, because the row with the empty name leaves nothing
    // to read. The result is then an empty string.
    const QString after = gpm->hasParameter(name)
        ? QString::number(gpm->getParameterKind(name)) + QLatin1Char(':') + gpm->getParameterValue(name)
        : QString();
    QCOMPARE(after, kindAndValue);
    // Recorded: undone, the parameters are as they were.
    {
        // The braces end the suspension right after the undo, before the checks that follow.
        TLSuperDoc::JournalSuspension guard(*ws.superDoc);
        journal.undo();
    }
    // The list of names catches a parameter that was added and not taken away; the value of DEPLOY
    // catches an update that was not reversed.
    QCOMPARE(gpm->parameterNames(), before);
    QCOMPARE(gpm->getParameterValue(QStringLiteral("DEPLOY")), QStringLiteral("a"));
}

void TestParameters::suggestedUserParameterNames_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("plain") << "Dataset"
                           << "DATASET";
    // The blank and the dot each become an underscore, and letters become upper case.
    QTest::newRow("spaces and marks") << "out file.csv"
                                      << "OUT_FILE_CSV";
    // A name cannot start with a digit, so P is put in front.
    QTest::newRow("leading digit") << "3d"
                                   << "P3D";
    // The clash shows only after the change to upper case: Used becomes USED, which exists, so _1
    // is added.
    QTest::newRow("taken") << "Used"
                           << "USED_1";
}

void TestParameters::suggestedUserParameterNames()
{
    QFETCH(QString, parameter);
    QFETCH(QString, suggested);
    Workspace ws;
    TLParameterDef def;
    def.name = QStringLiteral("USED");
    ws.doc()->globalParameterManager()->addGlobalParameter(nullptr, QString(), QString(), -1, def);
    auto* t = ws.transformer(QStringLiteral("T"));
    QCOMPARE(t->suggestedUserParameterName(parameter), suggested);
}


// Small owners find names by walking their list, larger ones through an index: every name is found
// at its place as an owner grows past that point, takes an insertion in front and shrinks again.
void TestParameters::manyParametersFoundByName()
{
    Workspace ws;
    auto* t = ws.transformer(QStringLiteral("Wide"));
    // The transformer may bring parameters of its own, so the expected list is always these
    // followed by the added ones.
    const QStringList before = t->parameterNames();
    QStringList added;
    // Captures by reference, so each call checks the names that added holds at that moment. The
    // step name goes into the message to show which phase failed.
    const auto checkAll = [&](const char* step) {
        for (const QString& name : std::as_const(added)) {
            QVERIFY2(t->hasParameter(name), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step), name)));
            // Each value is built from its name, so a lookup that hits a neighbour's place is
            // noticed.
            QCOMPARE(t->getParameterValue(name), QStringLiteral("value of ") + name);
            QVERIFY(t->parameterDefinition(name));
            QCOMPARE(t->parameterDefinition(name)->name, name);
        }
        QVERIFY(!t->hasParameter(QStringLiteral("ABSENT")));
        QCOMPARE(t->parameterNames(), before + added);
    };
    TLParameterDef def;
    // Checks after each single addition, so the change from walking to the index is tested on both
    // sides wherever it falls within these 40.
    for (int i = 0; i < 40; ++i) {
        def.name = QStringLiteral("P%1").arg(i);
        t->addParameter(def, QStringLiteral("value of ") + def.name);
        added.append(def.name);
        checkAll("growing");
    }
    def.name = QStringLiteral("FRONT");
    // Moves every other parameter one place back; remembered places that were not updated would
    // now point at the wrong one.
    t->addParameter(def, QStringLiteral("value of FRONT"), 0);
    QCOMPARE(t->parameterNames().first(), QStringLiteral("FRONT"));
    // Writes the value P39 already has. If the write landed on a neighbour, checkAll would find
    // "value of P39" under another name.
    t->setParameterValue(QStringLiteral("P39"), QStringLiteral("value of P39"));
    // FRONT is not in added, so it has to go before checkAll compares the full list.
    t->removeParameter(QStringLiteral("FRONT"));
    checkAll("after the insertion in front");
    // Takes names from the middle, so the places behind them shift each time: P20 goes first out
    // of 40, then P19. takeAt shortens the expected list in the same step, and two names remain.
    while (added.size() > 2) {
        t->removeParameter(added.takeAt(added.size() / 2));
        checkAll("shrinking");
    }
    // Setting a value of a name the owner lacks adds it, at the end.
    t->setParameterValue(QStringLiteral("LATE"), QStringLiteral("value of LATE"));
    added.append(QStringLiteral("LATE"));
    checkAll("added by its value");
}

ZYV_TEST_MAIN(TestParameters)
#include "tst_parameters.moc"
