#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Cities read from a CSV file and sorted in an order the engine does not know: every run fails at Sort.
const QByteArray kWorkspace = R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="cities.csv" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
    </dataset>
    <record id="1" pid="7d2e4b90-1c3a-4e5f-8a6b-000000000001" keyword="SRC" source="1" format="CSV" name="cities" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="cities">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
      </featuretype>
    </record>
    <transformer id="2" pid="7d2e4b90-1c3a-4e5f-8a6b-000000000002" type="Sorter" name="Sort" x="250" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Sort"/>
      <parameter name="SORT_BY" value="name,alphabetic,sideways"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <link id="3" pid="7d2e4b90-1c3a-4e5f-8a6b-000000000003" from="1.2" to="2.2"/>
  </document>
</workspace>
)";

} // namespace

// What a failed run tells the user in the run log: the engine's error names the workspace as the user
// knows it (its file name), never the temporary translation file the editor hands the engine, wherever
// that file lies; and a workspace opened by a relative path runs like any other.
class TestRunFailureProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorNamesTheWorkspace_data()
    {
        QTest::addColumn<bool>("readOnlyFolder"); // the translation file goes to a temporary folder
        QTest::addColumn<bool>("relativePath");   // the workspace named relative to the editor's folder
        QTest::newRow("beside the workspace") << false << false;
        QTest::newRow("read-only folder") << true << false;
        QTest::newRow("opened by a relative path") << false << true;
    }

    void errorNamesTheWorkspace()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, relativePath);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(zyvtest::writeAll(QDir(folder).filePath(QStringLiteral("cities.zqw")), kWorkspace));
        QVERIFY(zyvtest::writeAll(QDir(folder).filePath(QStringLiteral("cities.csv")), "name\nBeta\nAlpha\n"));
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        zyvtest::ScriptedRun run;
        QString workspace = QDir(folder).filePath(QStringLiteral("cities.zqw"));
        if (relativePath) {
            run.workingDirectory = dir.path();
            workspace = QStringLiteral("work/cities.zqw");
        }
        const QJsonArray script{QJsonObject{{"menu", "Run > Run Workspace"}}, QJsonObject{{"await", "translation"}},
                                QJsonObject{{"quit", 0}}};
        const bool ran = run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                                 QJsonArray{QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}});
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(ran, run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        QStringList log;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            log.append(line.value(QStringLiteral("text")).toString());
        QVERIFY2(log.contains(QStringLiteral("cities.zqw: Transformer 'Sort' (Sorter): parameter SORT_BY "
                                             "'name,alphabetic,sideways' sorts in the unknown order 'sideways'")),
                 qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(log.filter(QStringLiteral("tl-xlate")).isEmpty(), qPrintable(log.filter(QStringLiteral("tl-xlate")).join('\n')));
        QCOMPARE(log.filter(QStringLiteral("Translation FAILED")).size(), 1);
    }
};

ZYV_TEST_MAIN(TestRunFailureProgram)
#include "tst_runfailureprogram.moc"
