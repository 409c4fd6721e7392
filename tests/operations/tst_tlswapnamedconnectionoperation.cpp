/*
 * Checks the step that swaps a dataset's embedded connection parameters for a named connection, or
 * the other way round. The constructor chosen sets the direction: a list of names, a GUI line and
 * a connection name lead to a named connection, while a parameter name, a list of GUI lines and a
 * table of values embed one. Each swap touches the dataset's parameters, the user parameters they
 * refer to and the header text, so the tests look at these and compare the whole saved workspace
 * before the swap and after undo.
 */
#include "zyvtest.h"

#include "clipfixture.h"

#include "operations/tlswapnamedconnectionoperation.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using clipfixture::saved;

namespace {

// The prompt is the name with a colon, the same form as in the fixture's header lines: DB_1_HOST
// gets "DB_1_HOST:".
TLParameterDef swapDatasetParameter(const QString& name, const QString& guiType)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    def.prompt = name + QLatin1Char(':');
    return def;
}

// Adds a user parameter of the workspace, which a dataset parameter refers to as $(name).
void swapAddUserParameter(TLMainDoc* main, const QString& name, const QString& value)
{
    TLParameterDef def;
    def.name = name;
    main->globalParameterManager()->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, value);
}

// A database reader DB_1 with its connection parameters embedded: host, a password and a port that
// refers to the user parameter PORT_NUMBER (nothing else uses it), and a header section for it.
DatasetMgr* swapEmbeddedReader(TLMainDoc* main)
{
    // Nothing refers to OWN. It must outlast a swap, which shows that a swap takes away just the
    // user parameters it has freed, and not every unused one.
    swapAddUserParameter(main, QStringLiteral("OWN"), QStringLiteral("mine"));
    swapAddUserParameter(main, QStringLiteral("PORT_NUMBER"), QStringLiteral("5432"));
    DatasetMgr* dataset = main->addReader(QStringLiteral("POSTGIS"), QStringLiteral("roads"), QStringLiteral("DB_1"));
    dataset->addFormatParameter(swapDatasetParameter(QStringLiteral("DB_1_HOST"), QStringLiteral("TEXT")),
                                QStringLiteral("db.example.org"), -1);
    dataset->addFormatParameter(swapDatasetParameter(QStringLiteral("DB_1_PASSWORD"), QStringLiteral("PASSWORD")),
                                QStringLiteral("s3cret"), -1);
    dataset->addFormatParameter(swapDatasetParameter(QStringLiteral("DB_1_PORT"), QStringLiteral("TEXT")),
                                QStringLiteral("$(PORT_NUMBER)"), -1);
    // The schema is not part of the connection and is not named in any swap, so it has to stay in
    // the dataset.
    dataset->addFormatParameter(swapDatasetParameter(QStringLiteral("DB_1_SCHEMA"), QStringLiteral("TEXT")),
                                QStringLiteral("public"), -1);
    // Host and port have a key line and a GUI line each. The password and the schema have none, so
    // the header covers only a part of the dataset's parameters.
    main->headerMgr()->parseText(QStringLiteral("#! START_SOURCE_HEADER POSTGIS DB_1\n"
                                                "DB_1_HOST \"$(DB_1_HOST)\"\n"
                                                "GUI TEXT DB_1_HOST DB_1_HOST:\n"
                                                "DB_1_PORT \"$(DB_1_PORT)\"\n"
                                                "GUI TEXT DB_1_PORT DB_1_PORT:\n"
                                                "#! END_HEADER"));
    return dataset;
}

// Callers read what they need from the step before this call and leave the pointer alone
// afterwards, since a step that changes nothing is not kept.
void swapRun(TLSuperDocOperation* op)
{
    op->setDescription(QStringLiteral("Swap"));
    op->execute(false);
}

} // namespace

// Every test builds its own super document, so no parameter, header line or undo entry carries
// over to the next one.
class TestTLSwapNamedConnectionOperation : public QObject
{
    Q_OBJECT

private slots:
    void useConnectionAndBack();
    void exposeADatasetParameterConnection();
    void firstNameNotInTheDataset();
    void headerKeys_data();
    void headerKeys();
    void nothingToSwap();
};

// Using a named connection: the embedded parameters give way to one that refers to a new user
// parameter holding the connection's name, the port's user parameter goes; undo gives the dataset,
// the header and the user parameters back byte for byte, and redo the state of the first do.
void TestTLSwapNamedConnectionOperation::useConnectionAndBack()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    DatasetMgr* dataset = swapEmbeddedReader(main);
    GlobalParameterMgr* mgr = main->globalParameterManager();
    const QByteArray before = saved(sd);
    swapRun(new TLSwapNamedConnectionOperation(
        main, QStringLiteral("DB_1"), QStringLiteral("DB_1_"),
        QList<QString>{"DB_1_HOST", "DB_1_PASSWORD", "DB_1_PORT"},
        QStringLiteral("GUI NAMED_DB_CONNECTION DB_1_CONNECTION POSTGIS Connection:"), QStringLiteral("Roads DB")));
    // DB_1_DATASET comes from addReader() itself. The new parameter takes the place of the first
    // name in the list, DB_1_HOST at index 1, and the schema moves up behind it.
    QCOMPARE(dataset->parameterNames(), QStringList({"DB_1_DATASET", "DB_1_CONNECTION", "DB_1_SCHEMA"}));
    // The dataset parameter and the user parameter share one name but hold different things: the
    // first holds the reference, the second the connection's name.
    QCOMPARE(dataset->getParameterValue(QStringLiteral("DB_1_CONNECTION")), QStringLiteral("$(DB_1_CONNECTION)"));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("DB_1_CONNECTION")), QStringLiteral("Roads DB"));
    QVERIFY(!mgr->getIsParameter(QStringLiteral("PORT_NUMBER"))); // the port alone referred to it
    QVERIFY(mgr->getIsParameter(QStringLiteral("OWN")));
    // The four lines for host and port give way to a single key line and GUI line, followed by an
    // empty line.
    QCOMPARE(main->headerMgr()->lines(),
             QStringList({"#! START_SOURCE_HEADER POSTGIS DB_1", "DB_1_CONNECTION \"$(DB_1_CONNECTION)\"",
                          "GUI NAMED_DB_CONNECTION DB_1_CONNECTION POSTGIS Connection:", "", "#! END_HEADER"}));
    QVERIFY(!saved(sd).contains("s3cret"));
    clipfixture::expectExactUndoRedo(sd, before);
}

// Embedding a reader whose named-connection parameter is its own dataset parameter: the embedded
// dataset parameter keeps that name and refers to a new user parameter holding its value; a password
// goes into the dataset's password parameter, never into a header line.
void TestTLSwapNamedConnectionOperation::exposeADatasetParameterConnection()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    swapAddUserParameter(main, QStringLiteral("CONN"), QStringLiteral("Roads DB"));
    DatasetMgr* dataset = main->addReader(QStringLiteral("POSTGIS"), QStringLiteral("roads"), QStringLiteral("DB_1"));
    // The reference to CONN makes this the only user of that parameter, so embedding the
    // connection has to remove CONN as well.
    dataset->addFormatParameter(swapDatasetParameter(QStringLiteral("SourceDataset_DB_1"), QStringLiteral("NAMED_DB_CONNECTION POSTGIS")),
                                QStringLiteral("$(CONN)"), -1);
    GlobalParameterMgr* mgr = main->globalParameterManager();
    const QByteArray before = saved(sd);
    auto* op = new TLSwapNamedConnectionOperation(
        main, QStringLiteral("DB_1"), QStringLiteral("DB_1_"), QStringLiteral("SourceDataset_DB_1"),
        QList<QString>{"GUI TEXT DB_1_DATASET Database:", "GUI PASSWORD DB_1_PASSWORD Password:"},
        QHash<QString, QString>{{"DB_1_DATASET", "roads_db"}, {"DB_1_PASSWORD", "s3cret"}});
    QVERIFY(op->exposeOnDo());
    // The GUI line speaks of DB_1_DATASET, but the step maps it to the dataset's own
    // SourceDataset_DB_1. The password has no such counterpart and keeps its name.
    QCOMPARE(op->exposedNames(), QStringList({"SourceDataset_DB_1", "DB_1_PASSWORD"}));
    swapRun(op);
    QCOMPARE(dataset->parameterNames(), QStringList({"DB_1_DATASET", "SourceDataset_DB_1", "DB_1_PASSWORD"}));
    // The test does not fix the name of the new user parameter. It takes the name out of the
    // reference that the dataset now holds and looks up the value with it.
    const QString user = mgr->getParameterName(dataset->getParameterValue(QStringLiteral("SourceDataset_DB_1")));
    QVERIFY(!user.isEmpty());
    QCOMPARE(mgr->getParameterValue(user), QStringLiteral("roads_db"));
    QCOMPARE(dataset->getParameterValue(QStringLiteral("DB_1_PASSWORD")), QStringLiteral("s3cret"));
    QVERIFY(!mgr->getIsParameter(QStringLiteral("CONN"))); // only the named-connection parameter used it
    QVERIFY(!main->headerMgr()->text().contains(QLatin1String("s3cret")));
    // Key and reference differ here: the key is the header's name for the dataset, and the
    // reference uses the parameter's name in the dataset.
    QVERIFY(main->headerMgr()->text().contains(QLatin1String("DB_1_DATASET \"$(SourceDataset_DB_1)\"")));
    sd.operationStack().undoLast();
    QCOMPARE(saved(sd), before);
}

// The first name is not among the dataset's parameters: the position is -1 and the named-connection
// parameter goes where the dataset puts index -1, at the end.
void TestTLSwapNamedConnectionOperation::firstNameNotInTheDataset()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    DatasetMgr* dataset = swapEmbeddedReader(main);
    const QByteArray before = saved(sd);
    auto* op = new TLSwapNamedConnectionOperation(main, QStringLiteral("DB_1"), QStringLiteral("DB_1_"),
                                                  QList<QString>{"DB_1_GONE", "DB_1_HOST"},
                                                  QStringLiteral("GUI NAMED_DB_CONNECTION DB_1_CONNECTION POSTGIS Connection:"),
                                                  QStringLiteral("Roads DB"));
    // Only the first name sets the position. DB_1_HOST sits at index 1, but it does not stand in
    // for the missing name. The missing name is also dropped from the exposed names, so the swap
    // goes on with the host alone.
    QCOMPARE(op->position(), -1);
    QCOMPARE(op->exposedNames(), QStringList{"DB_1_HOST"});
    swapRun(op);
    QCOMPARE(dataset->parameterNames().last(), QStringLiteral("DB_1_CONNECTION"));
    sd.operationStack().undoLast();
    QCOMPARE(saved(sd), before);
}

void TestTLSwapNamedConnectionOperation::headerKeys_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // DB_IN_HOST without the prefix DB_IN_ is HOST, and the keyword in front gives DB_1_HOST.
    QTest::newRow("prefix removed") << "DB_1" << "DB_IN_" << "DB_IN_HOST" << "DB_1_HOST";
    // HOST_DB_1 does not begin with the prefix X_, so the keyword at its end is removed instead.
    // HOST remains and gets the keyword in front.
    QTest::newRow("keyword removed") << "DB_1" << "X_" << "HOST_DB_1" << "DB_1_HOST";
    // Removing the keyword would leave SourceDataset, but a dataset parameter has a fixed key, the
    // keyword followed by _DATASET.
    QTest::newRow("a dataset parameter") << "DB_1" << "DB_IN_" << "SourceDataset_DB_1" << "DB_1_DATASET";
}

void TestTLSwapNamedConnectionOperation::headerKeys()
{
    QFETCH(QString, keyword);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, key);
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    main->addReader(QStringLiteral("POSTGIS"), QStringLiteral("roads"), keyword);
    // The step is only asked for its texts and never executed, so it can live on the stack, and
    // the given name need not be a parameter of the reader.
    const TLSwapNamedConnectionOperation op(main, keyword, prefix, QList<QString>{name},
                                            QStringLiteral("GUI NAMED_DB_CONNECTION C POSTGIS C:"), QStringLiteral("c"));
    QCOMPARE(op.headerKey(name), key);
    // The key goes on the left and the unchanged name into the reference, so the first row gives
    // DB_1_HOST "$(DB_IN_HOST)".
    QCOMPARE(op.keyLine(name), key + QStringLiteral(" \"$(") + name + QStringLiteral(")\""));
}

// An unknown dataset, or one without the named-connection parameter to expose: nothing changes and
// no step is kept.
void TestTLSwapNamedConnectionOperation::nothingToSwap()
{
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    swapEmbeddedReader(main);
    const QByteArray before = saved(sd);
    // Counted after the fixture has been built, so the comparison covers the two swaps alone.
    const int steps = sd.operationStack().count();
    swapRun(new TLSwapNamedConnectionOperation(main, QStringLiteral("NOPE"), QString(), QList<QString>{"DB_1_HOST"},
                                           QStringLiteral("GUI NAMED_DB_CONNECTION C POSTGIS C:"), QStringLiteral("c")));
    // The dataset exists this time, but its connection is already embedded: it has no
    // DB_1_CONNECTION to replace, so the given host value is not written either.
    swapRun(new TLSwapNamedConnectionOperation(main, QStringLiteral("DB_1"), QStringLiteral("DB_1_"),
                                           QStringLiteral("DB_1_CONNECTION"), QList<QString>{"GUI TEXT DB_1_HOST Host:"},
                                           QHash<QString, QString>{{"DB_1_HOST", "h"}}));
    QCOMPARE(sd.operationStack().count(), steps);
    QCOMPARE(saved(sd), before);
}

ZYV_TEST_MAIN(TestTLSwapNamedConnectionOperation)
#include "tst_tlswapnamedconnectionoperation.moc"
