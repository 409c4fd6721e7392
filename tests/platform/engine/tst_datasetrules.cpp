// The engine's readers and writers inside the flow, its database rules and its runs of other workspaces,
// run by the engine program: what they read and write, where their paths may lead, and SQL that feature
// values cannot change.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvdatabaserules.h"
#include "engine/zyvsqlitedataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zyvenginetest;

namespace {

// Builds one feature for a SQLite dataset. The type decides the table: rows made with "towns" are
// later queried with FROM towns. The pairs go in as listed, and tests compare attribute names in
// that order, so keep name before pop.
ZYVFeature row(const QString& type, const QList<QPair<QString, QString>>& values)
{
    ZYVFeature f;
    f.featureType = type;
    for (const auto& [name, value] : values)
        f.set(name, value);
    return f;
}

} // namespace

// Qt Test calls the private slots by name, pairing each slot with its _data slot where there is
// one. Tests that call runChain read two things from it: the bytes the run wrote, and a log whose
// first line is "exit N". The first step of a chain gets the suffix _2 in messages and the next
// one _3, so inserting a step before another changes the expected texts.
class TestDatasetRules : public QObject
{
    Q_OBJECT

private:
    QString folder() const { return dir_->path(); }
    // Turns a name relative to the workspace's folder into a full path. Some engine messages and
    // summaries hold full paths, so expected texts are built with it too. It reads dir_, so it may
    // be called only once init() has run.
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

    // Held by pointer so that init() can replace it: assigning a new folder destroys the previous
    // QTemporaryDir, which deletes its folder with everything in it.
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    // Runs before each test function and before each row of a data-driven one, so no database or
    // output from one case reaches the next.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("data"))));
        writeFile(path(QStringLiteral("data/a.csv")), "v\n1\n");
        writeFile(path(QStringLiteral("data/b.csv")), "v\n2\n3\n");
        // This file lies beside the temporary folder, not in it. It has to exist: if it were
        // missing, a refused path could not be told from a missing file.
        writeFile(dir_->path() + QStringLiteral("/../zyv-outside.csv"), "v\nsecret\n");
    }

    // Removes the outside file, which QTemporaryDir does not delete because it is not inside its
    // folder. The path still resolves here because dir_ is replaced only by the next init().
    void cleanup() { QFile::remove(dir_->path() + QStringLiteral("/../zyv-outside.csv")); }

    // The dataset path is built for each feature, so a bad path concerns one feature only: it
    // leaves through <REJECTED> with a _reason, and the run still ends with exit 0.
    void readerFollowsPathsInsideTheWorkspacesFolder()
    {
        // The number after the port names picks the output that the chain follows, counted from 0,
        // and the list after it names the step's input ports. With true as chainOf's second
        // argument, each port is written under its own "# PORT" heading instead.
        const Chain chain = chainOf({{QStringLiteral("FeatureReader"),
                                      Parameters{{QStringLiteral("READER_FORMAT"), QStringLiteral("CSV")},
                                                 {QStringLiteral("READER_DATASET"), QStringLiteral("data/@Value(file)")}},
                                      {QStringLiteral("OUTPUT"), QStringLiteral("INITIATOR"), QStringLiteral("<REJECTED>")},
                                      0,
                                      {QStringLiteral("INITIATOR")}}},
                                    true);
        QString log;
        // Feature 1 reads a.csv and yields v=1, and feature 2 reads b.csv and yields 2 and 3.
        // Feature 3 climbs from data/ to the outside file, and feature 4 names a file that does
        // not exist.
        const QByteArray written =
            runChain(folder(), chain, "id,file\n1,a.csv\n2,b.csv\n3,../../zyv-outside.csv\n4,missing.csv\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        const QString missing = path(QStringLiteral("data/missing.csv"));
        // Compares the whole output, so the word "secret" from the outside file cannot appear
        // anywhere in it. The two reasons differ in form: a path leading outside is quoted as the
        // parameter built it, with data/ in front, while a missing dataset is named by its full
        // path.
        QCOMPARE(QString::fromUtf8(written),
                 QStringLiteral("# OUTPUT\nv\n1\n2\n3\n# INITIATOR\nid,file\n1,a.csv\n2,b.csv\n# REJECTED\nid,file,_reason\n"
                                "3,../../zyv-outside.csv,the path 'data/../../zyv-outside.csv' leads out of the workspace's folder\n"
                                "4,missing.csv,%1: the dataset does not exist\n")
                     .arg(missing));
    }

    void readerAndWriterOfSQLite()
    {
        // Two tables are written so that FEATURE_TYPES has something to leave out: if the rivers
        // row came through, the copy would hold two features instead of one.
        ZYVSqliteDataset::write(path(QStringLiteral("data/towns.sqlite")),
                                {row(QStringLiteral("towns"), {{QStringLiteral("name"), QStringLiteral("Ashby")}, {QStringLiteral("pop"), QStringLiteral("1200")}}),
                                 row(QStringLiteral("rivers"), {{QStringLiteral("name"), QStringLiteral("Wend")}})},
                                {});
        Chain chain = chainOf({{QStringLiteral("FeatureReader"),
                                Parameters{{QStringLiteral("READER_FORMAT"), QStringLiteral("SQLITE3")},
                                           {QStringLiteral("READER_DATASET"), QStringLiteral("data/towns.sqlite")},
                                           {QStringLiteral("FEATURE_TYPES"), QStringLiteral("towns")}},
                                {QStringLiteral("OUTPUT"), QStringLiteral("INITIATOR"), QStringLiteral("<REJECTED>")},
                                0,
                                {QStringLiteral("INITIATOR")}}});
        // The destination is switched from the chain's default to SQLite, so the bytes runChain
        // returns are not used; the copy is read back from its own file below.
        chain.destinationFormat = QStringLiteral("SQLITE3");
        chain.destination = QStringLiteral("out/copy.sqlite");
        QString log;
        runChain(folder(), chain, "id\n1\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        const ZYVFeatureList copied = ZYVSqliteDataset::read(path(QStringLiteral("out/copy.sqlite")));
        QCOMPARE(copied.size(), 1);
        // The copied row takes the type of the workspace's writer, "result". Neither the source
        // table "towns" nor the file name "copy" carries over.
        QCOMPARE(copied.first().featureType, QStringLiteral("result"));
        QCOMPARE(copied.first().names.list(), (QStringList{QStringLiteral("name"), QStringLiteral("pop")}));
        QCOMPARE(copied.first().values.toList(), (QStringList{QStringLiteral("Ashby"), QStringLiteral("1200")}));
    }

    // Covers both ends of a run with a FeatureWriter in the flow: after success the dataset and a
    // summary feature exist, after a failure further down the chain the dataset does not.
    void writerWritesOnlyOnceTheRunSucceeds()
    {
        const Step writer{QStringLiteral("FeatureWriter"),
                          Parameters{{QStringLiteral("FORMAT"), QStringLiteral("GEOJSON")},
                                     {QStringLiteral("DATASET"), QStringLiteral("out/written.geojson")}},
                          {QStringLiteral("SUMMARY")}};
        QString log;
        // Two features go in and one summary comes out. The count 2 appears twice in it: once as
        // the total and once for the single feature type, "roads".
        const QByteArray summary = runChain(folder(), chainOf({writer}), "id,name\n1,a\n2,b\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(summary, QByteArray("_dataset,_total_features_written,_feature_types{0}.name,_feature_types{0}.total_features_written\n")
                              + path(QStringLiteral("out/written.geojson")).toUtf8() + ",2,roads,2\n");
        // The ids arrive as CSV text but are written as JSON numbers, while the names stay
        // strings. The CSV rows carry no geometry, hence null.
        QCOMPARE(readFile(path(QStringLiteral("out/written.geojson"))),
                 QByteArray("{\"type\":\"FeatureCollection\",\"features\":[\n"
                            "{\"type\":\"Feature\",\"properties\":{\"id\":1,\"name\":\"a\"},\"geometry\":null},\n"
                            "{\"type\":\"Feature\",\"properties\":{\"id\":2,\"name\":\"b\"},\"geometry\":null}\n]}\n"));
        // A run that fails after the writer leaves the dataset as it was.
        QFile::remove(path(QStringLiteral("out/written.geojson")));
        runChain(folder(), chainOf({writer, {QStringLiteral("Terminator"), {}}}), "id,name\n1,a\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Terminator_3: Translation stopped by a Terminator")), qPrintable(log));
        QVERIFY(!QFile::exists(path(QStringLiteral("out/written.geojson"))));
    }

    // Each row holds a complete step whose path is nothing but the attribute's value, so an
    // absolute path from the data reaches the engine unchanged.
    void pathsBuiltFromAttributesStayInside_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("writer")
            << Step{QStringLiteral("FeatureWriter"),
                    Parameters{{QStringLiteral("FORMAT"), QStringLiteral("CSV")}, {QStringLiteral("DATASET"), QStringLiteral("@Value(file)")}},
                    {QStringLiteral("SUMMARY")}}
            << QStringLiteral("Transformer 'FeatureWriter_2' (FeatureWriter): feature 1: the path '/tmp/zyv-escape.csv' leads out "
                              "of the workspace's folder");
        QTest::newRow("file reader")
            << Step{QStringLiteral("AttributeFileReader"), Parameters{{QStringLiteral("SOURCE_FILE"), QStringLiteral("@Value(file)")}}}
            << QStringLiteral("Transformer 'AttributeFileReader_2' (AttributeFileReader): feature 1: the path '/tmp/zyv-escape.csv' "
                              "leads out of the workspace's folder");
    }

    // Neither step lists a <REJECTED> port, and here a path leading outside ends the run with exit
    // 1. The message names the feature, because the path is known only once that feature's value
    // is filled in.
    void pathsBuiltFromAttributesStayInside()
    {
        QFETCH(Step, step);
        QFETCH(QString, expected);
        QString log;
        runChain(folder(), chainOf({step}), "file\n/tmp/zyv-escape.csv\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(expected), qPrintable(log));
        // The log alone would not show whether a file was made before the refusal, so the target
        // itself is checked. This needs /tmp/zyv-escape.csv to be absent before the test.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/zyv-escape.csv")));
    }

    // Pairs a path taken from an attribute, which is read, with a constant path that leads
    // outside, which is refused before the run begins.
    void fileReaderReadsInsideAndRefusesOutside()
    {
        writeFile(path(QStringLiteral("data/note.txt")), "hello\n");
        QString log;
        const QByteArray written = runChain(folder(),
                                            chainOf({{QStringLiteral("AttributeFileReader"),
                                                      Parameters{{QStringLiteral("SOURCE_FILE"), QStringLiteral("data/@Value(file)")},
                                                                 {QStringLiteral("DEST_ATTR"), QStringLiteral("text")}}}}),
                                            "file\nnote.txt\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The file's final line break is kept as part of the value, so the CSV writer quotes the
        // field and it spans two lines.
        QCOMPARE(written, QByteArray("file,text\nnote.txt,\"hello\n\"\n"));
        // This path holds no @Value, so it can be judged without any feature. That is why the
        // message says the transformer "cannot run in this engine" and names no feature, unlike
        // the paths built from attributes.
        runChain(folder(),
                 chainOf({{QStringLiteral("AttributeFileReader"), Parameters{{QStringLiteral("SOURCE_FILE"), QStringLiteral("../zyv-outside.csv")}}}}),
                 "file\nx\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Transformer 'AttributeFileReader_2' (AttributeFileReader) cannot run in this "
                                             "engine: the path '../zyv-outside.csv' leads out of the workspace's folder\nTranslation FAILED.")),
                 qPrintable(log));
        // Shows the timing of the refusal: the source dataset was not opened at all.
        QVERIFY2(!log.contains(QStringLiteral("Reading source dataset")), qPrintable(log));
    }

    // Each row gives a statement, the SQL expected after binding, and the expressions whose values
    // fill the question marks, in the order of the marks.
    void statementsBindFeatureValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("plain") << QStringLiteral("SELECT * FROM t WHERE a = @Value(a)") << QStringLiteral("SELECT * FROM t WHERE a = ?")
                               << QStringList{QStringLiteral("@Value(a)")};
        // Inside quotes a question mark would be plain text and not a placeholder, so the quotes
        // have to go along with the expression.
        QTest::newRow("the whole of a text")
            << QStringLiteral("SELECT * FROM t WHERE a = '@Value(a)'") << QStringLiteral("SELECT * FROM t WHERE a = (?)")
            << QStringList{QStringLiteral("@Value(a)")};
        // A text holding an expression is cut into pieces joined with ||, so '...%@Value(b)%'
        // becomes ('...%' || ? || '%'), with the doubled quote in it''s left as it was. @Evaluate
        // is bound as a whole, so its inner @Value(n) is no parameter of its own. The @Value(c)
        // after -- is a comment and adds none, which leaves two parameters for two marks.
        QTest::newRow("part of a text, an expression, quotes kept")
            << QStringLiteral("UPDATE t SET n = @Evaluate(@Value(n)+1) WHERE b LIKE 'it''s %@Value(b)%' -- @Value(c)")
            << QStringLiteral("UPDATE t SET n = ? WHERE b LIKE ('it''s %' || ? || '%') -- @Value(c)")
            << QStringList{QStringLiteral("@Evaluate(@Value(n)+1)"), QStringLiteral("@Value(b)")};
        // Double quotes mark an identifier in SQL, where no value can be bound, so the text stays.
        // '@x' is not a function call and stays too.
        QTest::newRow("identifiers and plain texts untouched")
            << QStringLiteral("SELECT \"@Value(x)\", '@x' FROM t") << QStringLiteral("SELECT \"@Value(x)\", '@x' FROM t") << QStringList{};
    }

    // Calls bind() directly without running the engine, so it checks only the rewriting of the
    // text; databaseRulesOnSQLite() shows bound values at work.
    void statementsBindFeatureValues()
    {
        QFETCH(QString, sql);
        QFETCH(QString, bound);
        QFETCH(QStringList, parameters);
        const ZYVDatabaseRules::BoundStatement statement = ZYVDatabaseRules::bind(sql);
        QCOMPARE(statement.sql, bound);
        QCOMPARE(statement.parameters, parameters);
    }

    // Three transformers run one after another on the same database file, so the count at the end
    // covers all three runs.
    void databaseRulesOnSQLite()
    {
        // The apostrophe in O'Neil matters: pasted into a quoted SQL text it would end that text
        // early, so the lookup below works only if the value is bound.
        ZYVSqliteDataset::write(path(QStringLiteral("data/towns.sqlite")),
                                {row(QStringLiteral("towns"), {{QStringLiteral("name"), QStringLiteral("Ashby")}, {QStringLiteral("pop"), QStringLiteral("1200")}}),
                                 row(QStringLiteral("towns"), {{QStringLiteral("name"), QStringLiteral("O'Neil")}, {QStringLiteral("pop"), QStringLiteral("80")}})},
                                {});
        // A value that would end the statement if it were SQL stays a value.
        QString log;
        // The 1 after the port names sends RESULT on to the writer instead of INITIATOR.
        // COMBINE_ATTRIBUTES set to Yes keeps the feature's own town beside the queried pop.
        QByteArray written = runChain(folder(),
                                      chainOf({{QStringLiteral("SQLExecutor"),
                                                Parameters{{QStringLiteral("CONNECTION"), QStringLiteral("data/towns.sqlite")},
                                                           {QStringLiteral("SQL_STATEMENT"),
                                                            QStringLiteral("SELECT pop FROM towns WHERE name = '@Value(town)'")},
                                                           {QStringLiteral("COMBINE_ATTRIBUTES"), QStringLiteral("Yes")}},
                                                {QStringLiteral("INITIATOR"), QStringLiteral("RESULT"), QStringLiteral("<REJECTED>")},
                                                1}}),
                                      "town\nO'Neil\n'; DROP TABLE towns; --\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // O'Neil finds one row with pop 80. The second town is compared as a plain name, matches
        // no row and so adds nothing to RESULT.
        QCOMPARE(written, QByteArray("town,pop\nO'Neil,80\n"));
        // Matches the feature's town against the table's name column. A joined feature gains the
        // table's columns, the key included, so Ashby appears under both town and name; Nowhere
        // has no match and passes through UNJOINED unchanged.
        written = runChain(folder(),
                           chainOf({{QStringLiteral("DatabaseJoiner"),
                                     Parameters{{QStringLiteral("CONNECTION"), QStringLiteral("data/towns.sqlite")},
                                                {QStringLiteral("TABLE"), QStringLiteral("towns")},
                                                {QStringLiteral("FEATURE_KEY"), QStringLiteral("town")},
                                                {QStringLiteral("TABLE_KEY"), QStringLiteral("name")}},
                                     {QStringLiteral("JOINED"), QStringLiteral("UNJOINED")}}},
                                   true),
                           "town\nAshby\nNowhere\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("# JOINED\ntown,name,pop\nAshby,Ashby,1200\n# UNJOINED\ntown\nNowhere\n"));
        // The empty list at the end gives this step no input port, so the source's id does not
        // show up in the result. ORDER BY fixes the row order that the comparison relies on: 1200
        // * 2 gives 2400, then 80 * 2 gives 160.
        written = runChain(folder(),
                           chainOf({{QStringLiteral("SQLCreator"),
                                     Parameters{{QStringLiteral("CONNECTION"), QStringLiteral("data/towns.sqlite")},
                                                {QStringLiteral("SQL_STATEMENT"), QStringLiteral("SELECT name, pop * 2 AS twice FROM towns ORDER BY name")}},
                                     {QStringLiteral("RESULT")},
                                     0,
                                     {}}}),
                           "id\n1\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("name,twice\nAshby,2400\nO'Neil,160\n"));
        // Both rows are still there, so the DROP TABLE text in the second town was not executed.
        QCOMPARE(ZYVSqliteDataset::read(path(QStringLiteral("data/towns.sqlite"))).size(), 2);
    }

    // A connection that names a database file that is not there fails the run before it reads anything,
    // and no empty database is left behind; the same for a stored connection whose file is missing.
    void aMissingDatabaseIsNeverMade_data()
    {
        // CONNECTION is left out of the rows because the test adds the same missing file to each
        // of them. A new database transformer needs a row with its other parameters and its ports,
        // so that the connection is what fails.
        QTest::addColumn<QString>("type");
        QTest::addColumn<Parameters>("parameters");
        QTest::addColumn<QStringList>("outputs");
        const QStringList executorPorts{QStringLiteral("INITIATOR"), QStringLiteral("RESULT"), QStringLiteral("<REJECTED>")};
        QTest::newRow("SQLCreator") << "SQLCreator" << Parameters{{QStringLiteral("SQL_STATEMENT"), QStringLiteral("select 1")}}
                                    << QStringList{QStringLiteral("RESULT")};
        QTest::newRow("SQLExecutor") << "SQLExecutor" << Parameters{{QStringLiteral("SQL_STATEMENT"), QStringLiteral("select 1")}}
                                     << executorPorts;
        QTest::newRow("DatabaseJoiner")
            << "DatabaseJoiner"
            << Parameters{{QStringLiteral("TABLE"), QStringLiteral("t")}, {QStringLiteral("FEATURE_KEY"), QStringLiteral("id")},
                          {QStringLiteral("TABLE_KEY"), QStringLiteral("id")}}
            << QStringList{QStringLiteral("JOINED"), QStringLiteral("UNJOINED")};
    }

    void aMissingDatabaseIsNeverMade()
    {
        QFETCH(QString, type);
        QFETCH(Parameters, parameters);
        QFETCH(QStringList, outputs);
        // SQLite by default creates a database file that is missing when it is opened, which is
        // why the test checks the disk at the end as well as the message.
        parameters.prepend({QStringLiteral("CONNECTION"), QStringLiteral("data/nodb.sqlite")});
        QString log;
        // SQLCreator starts without features and gets no input port; the other two are fed through
        // a port named Input.
        runChain(folder(), chainOf({{type, parameters, outputs, 0, type == QLatin1String("SQLCreator") ? QStringList{} : QStringList{QStringLiteral("Input")}}}),
                 "id\n1\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        // One arg() call fills both places of %1, giving for example 'SQLExecutor_2'
        // (SQLExecutor).
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Transformer '%1_2' (%1): parameter CONNECTION 'data/nodb.sqlite' the dataset does "
                                             "not exist\nTranslation FAILED.")
                                  .arg(type)),
                 qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Reading source dataset")), qPrintable(log));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("data/nodb.sqlite"))));
    }

    // Two refusals with different causes: a reader format that needs a server, and a connection
    // name that stands for neither a SQLite connection nor a database file.
    void databasesOtherThanSQLiteAreRefused()
    {
        QString log;
        runChain(folder(),
                 chainOf({{QStringLiteral("FeatureReader"),
                           Parameters{{QStringLiteral("READER_FORMAT"), QStringLiteral("POSTGIS")}, {QStringLiteral("READER_DATASET"), QStringLiteral("roads")}},
                           {QStringLiteral("OUTPUT")},
                           0,
                           {QStringLiteral("INITIATOR")}}}),
                 "id\n1\n", &log);
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Transformer 'FeatureReader_2' (FeatureReader) cannot run in this engine: its "
                                             "format POSTGIS needs a server this engine does not reach\nTranslation FAILED.")),
                 qPrintable(log));
        runChain(folder(),
                 chainOf({{QStringLiteral("DatabaseJoiner"),
                           Parameters{{QStringLiteral("CONNECTION"), QStringLiteral("warehouse")}, {QStringLiteral("TABLE"), QStringLiteral("t")},
                                      {QStringLiteral("FEATURE_KEY"), QStringLiteral("id")}, {QStringLiteral("TABLE_KEY"), QStringLiteral("id")}}}}),
                 "id\n1\n", &log);
        QVERIFY2(log.contains(QStringLiteral("Transformer 'DatabaseJoiner_2' (DatabaseJoiner): parameter CONNECTION 'warehouse' names no "
                                             "SQLite connection or database file")),
                 qPrintable(log));
    }

    void workspaceRunnerRunsAChildEngine()
    {
        // The child: its own roads through a tag taken from a published parameter.
        Chain child = chainOf({{QStringLiteral("AttributeCreator"), Parameters{{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,$(TAG)")}}}});
        // This is the child's own default. The parent publishes TAG from its feature, so a tag of
        // "none" in the child's output would mean that the value had not been passed on.
        child.globals = {{QStringLiteral("TAG"), QStringLiteral("none")}};
        QVERIFY(QDir().mkpath(path(QStringLiteral("child"))));
        writeFile(path(QStringLiteral("child/child.zqw")), chainWorkspace(child));
        writeFile(path(QStringLiteral("child/roads.csv")), "id\n7\n");
        // This child fails because its source file does not exist, which gives the runner one
        // failing run beside the good one.
        Chain broken = chainOf({});
        broken.source = QStringLiteral("absent.csv");
        writeFile(path(QStringLiteral("child/broken.zqw")), chainWorkspace(broken));
        QString log;
        // The workspace path is filled in for each feature: "child" leads to child/child.zqw and
        // "broken" to child/broken.zqw. A failing child does not fail the parent; its feature
        // leaves through FAILED with the child's message as _reason.
        const QByteArray written = runChain(
            folder(),
            chainOf({{QStringLiteral("WorkspaceRunner"),
                      Parameters{{QStringLiteral("WORKSPACE"), QStringLiteral("child/@Value(ws).zqw")},
                                 {QStringLiteral("PUBLISHED_PARAMETERS"), QStringLiteral("TAG,@Value(tag)")}},
                      {QStringLiteral("SUCCEEDED"), QStringLiteral("FAILED")}}},
                    true),
            "ws,tag\nchild,first\nbroken,x\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The missing dataset is reported as child/absent.csv: a child resolves its paths from the
        // folder of its own workspace, not from the parent's.
        QCOMPARE(QString::fromUtf8(written),
                 QStringLiteral("# SUCCEEDED\nws,tag\nchild,first\n# FAILED\nws,tag,_reason\nbroken,x,%1: the dataset does not exist\n")
                     .arg(path(QStringLiteral("child/absent.csv"))));
        QCOMPARE(readFile(path(QStringLiteral("child/out/result.csv"))), QByteArray("id,tag\n7,first\n"));
        // The child's log lines appear in the parent's log with the runner's name in front, and
        // each further level adds another such prefix.
        QVERIFY2(log.contains(QStringLiteral("WorkspaceRunner_2: Translation was SUCCESSFUL")), qPrintable(log));
    }

    void workspaceRunsNestOnlySoDeep()
    {
        // A workspace that runs itself.
        const Chain self = chainOf({{QStringLiteral("WorkspaceRunner"),
                                     Parameters{{QStringLiteral("WORKSPACE"), QStringLiteral("ws.zqw")}},
                                     {QStringLiteral("SUCCEEDED"), QStringLiteral("FAILED")},
                                     1}});
        QString log;
        // The 1 in the step sends FAILED to the writer. Each nested run uses the same ws.zqw with
        // its single feature, so there is one child per level and the chain of runs does not
        // branch.
        const QByteArray written = runChain(folder(), self, "id\n1\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // Each run's writer writes the failures of its own runner: the top one's has none.
        QCOMPARE(written, QByteArray("\n"));
        // The fifth engine's run is not started.
        QVERIFY2(!log.contains(QStringLiteral("WorkspaceRunner_2: WorkspaceRunner_2: WorkspaceRunner_2: WorkspaceRunner_2: "
                                              "WorkspaceRunner_2: ")),
                 qPrintable(log));
        // Four prefixes mark the run four levels below the top. It still succeeds although its own
        // runner may start nothing more, because that refusal goes to its FAILED port; so every
        // runner above it sees a successful child.
        QCOMPARE(log.count(QStringLiteral("WorkspaceRunner_2: WorkspaceRunner_2: WorkspaceRunner_2: WorkspaceRunner_2: Translation was "
                                          "SUCCESSFUL")),
                 1);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the output of moc has to be included here, after
// the class definition. Without it the meta-object code is missing and the program does not link.
ZYV_TEST_MAIN(TestDatasetRules)
#include "tst_datasetrules.moc"
