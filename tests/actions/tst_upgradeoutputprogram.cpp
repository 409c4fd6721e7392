#include "zyvprogramenvironment.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QByteArray kCities = "name,population,country\nAlpha,2500000,FR\nBeta,800000,DE\nGamma,4000000,FR\nDelta,1200000,IT\n";

// One transformer of every upgradeable catalogue version the engine runs, in a chain from a CSV of cities:
// AttributeCreator and AttributeRenamer (deprecated, replaced by the AttributeManager), AttributeManager
// versions 1 and 2, Tester version 1 and Logger version 1; the big cities to big.csv, the others through a
// FeatureWriter version 1 to small.csv.
QByteArray oldVersionsWorkspace()
{
    return QByteArray(R"zqw(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="cities.csv" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="big.csv" type="FILENAME" prompt="Destination Dataset"/>
    </dataset>
    <record id="1" pid="7a2c0e52-7d4b-4f0e-9a61-000000000001" keyword="SRC" source="1" format="CSV" name="cities" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="cities">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="population" type="int32" fname="population"/>
        <attribute id="1.5" name="country" type="buffer" fname="country"/>
      </featuretype>
    </record>
    <transformer id="2" pid="7a2c0e52-7d4b-4f0e-9a61-000000000002" type="AttributeCreator" name="Tag" version="1" x="200" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Tag"/>
      <parameter name="NEW_ATTRIBUTES" value="source,census,thousands,@Evaluate(@Value(population)/1000)"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <transformer id="3" pid="7a2c0e52-7d4b-4f0e-9a61-000000000003" type="AttributeRenamer" name="Rename" version="1" x="400" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Rename"/>
      <parameter name="RENAME_LIST" value="name,city,thousands,k"/>
      <featuretype id="3.1" side="in" name="Input"><port id="3.2"/></featuretype>
      <featuretype id="3.3" side="out" name="Output"><port id="3.4"/></featuretype>
    </transformer>
    <transformer id="4" pid="7a2c0e52-7d4b-4f0e-9a61-000000000004" type="AttributeManager" name="First" version="1" x="600" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="First"/>
      <parameter name="ATTR_ACTIONS" value="country,RENAME,nation"/>
      <featuretype id="4.1" side="in" name="Input"><port id="4.2"/></featuretype>
      <featuretype id="4.3" side="out" name="Output"><port id="4.4"/></featuretype>
    </transformer>
    <transformer id="5" pid="7a2c0e52-7d4b-4f0e-9a61-000000000005" type="AttributeManager" name="Second" version="2" x="800" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Second"/>
      <parameter name="ATTRIBUTE_ACTIONS" value="source,SET_TO,survey"/>
      <parameter name="ENABLE_ADJACENT_FEATURES" value="No"/>
      <featuretype id="5.1" side="in" name="Input"><port id="5.2"/></featuretype>
      <featuretype id="5.3" side="out" name="Output"><port id="5.4"/></featuretype>
    </transformer>
    <transformer id="6" pid="7a2c0e52-7d4b-4f0e-9a61-000000000006" type="Tester" name="Big" version="1" x="1000" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Big"/>
      <parameter name="TEST_CLAUSES" value="@Value(population),&gt;,1000000"/>
      <parameter name="BOOLEAN_OPERATOR" value="AND"/>
      <featuretype id="6.1" side="in" name="IN"><port id="6.2"/></featuretype>
      <featuretype id="6.3" side="out" name="TRUE"><port id="6.4"/></featuretype>
      <featuretype id="6.5" side="out" name="FALSE"><port id="6.6"/></featuretype>
    </transformer>
    <transformer id="7" pid="7a2c0e52-7d4b-4f0e-9a61-000000000007" type="Logger" name="Log" version="1" x="1200" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Log"/>
      <parameter name="LOG_MESSAGE" value="big"/>
      <parameter name="LOG_LEVEL" value="Warn"/>
      <parameter name="MAX_FEATURES_TO_LOG" value="1"/>
      <featuretype id="7.1" side="in" name="Input"><port id="7.2"/></featuretype>
      <featuretype id="7.3" side="out" name="Output"><port id="7.4"/></featuretype>
    </transformer>
    <transformer id="8" pid="7a2c0e52-7d4b-4f0e-9a61-000000000008" type="FeatureWriter" name="Small" version="1" x="1200" y="-300" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Small"/>
      <parameter name="FORMAT" value="CSV"/>
      <parameter name="DATASET" value="small.csv"/>
      <featuretype id="8.1" side="in" name="Input"><port id="8.2"/></featuretype>
      <featuretype id="8.3" side="out" name="Summary"><port id="8.4"/></featuretype>
    </transformer>
    <record id="9" pid="7a2c0e52-7d4b-4f0e-9a61-000000000009" keyword="DST" source="0" format="CSV" name="big" x="1400" y="0" w="100" h="30">
      <featuretype id="9.1" side="in" name="big"><port id="9.2"/></featuretype>
    </record>
    <link id="10" pid="7a2c0e52-7d4b-4f0e-9a61-000000000010" from="1.2" to="2.2"/>
    <link id="11" pid="7a2c0e52-7d4b-4f0e-9a61-000000000011" from="2.4" to="3.2"/>
    <link id="12" pid="7a2c0e52-7d4b-4f0e-9a61-000000000012" from="3.4" to="4.2"/>
    <link id="13" pid="7a2c0e52-7d4b-4f0e-9a61-000000000013" from="4.4" to="5.2"/>
    <link id="14" pid="7a2c0e52-7d4b-4f0e-9a61-000000000014" from="5.4" to="6.2"/>
    <link id="15" pid="7a2c0e52-7d4b-4f0e-9a61-000000000015" from="6.4" to="7.2"/>
    <link id="16" pid="7a2c0e52-7d4b-4f0e-9a61-000000000016" from="7.4" to="9.2"/>
    <link id="17" pid="7a2c0e52-7d4b-4f0e-9a61-000000000017" from="6.6" to="8.2"/>
  </document>
</workspace>
)zqw");
}

// What the engine writes for the workspace file in its folder: big.csv and small.csv.
QByteArray outputOf(const QString& folder)
{
    QTemporaryDir home;
    QString failure;
    QFile::remove(QDir(folder).filePath(QStringLiteral("big.csv")));
    QFile::remove(QDir(folder).filePath(QStringLiteral("small.csv")));
    if (!zyvtest::runProgram(QStringLiteral("zyv"), {QDir(folder).filePath(QStringLiteral("cities.zqw"))},
                             zyvtest::programEnvironment(home.path(), home.path()), &failure))
        return failure.toUtf8();
    return zyvtest::readAll(QDir(folder).filePath(QStringLiteral("big.csv"))) + "--\n"
           + zyvtest::readAll(QDir(folder).filePath(QStringLiteral("small.csv")));
}

} // namespace

// Upgrade All in the running editor carries every upgradeable catalogue transformer into the form its new
// version reads: the workspace runs after the upgrade and writes what it wrote before, and no transformer
// is left incomplete.
class TestUpgradeOutputProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void upgradeAllKeepsTheOutput()
    {
        QTemporaryDir folder;
        const QString workspace = QDir(folder.path()).filePath(QStringLiteral("cities.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, oldVersionsWorkspace()));
        QVERIFY(zyvtest::writeAll(QDir(folder.path()).filePath(QStringLiteral("cities.csv")), kCities));
        const QByteArray before = outputOf(folder.path());
        QVERIFY2(before.startsWith("city,population,nation,source,k\nAlpha,2500000,FR,survey,2500\n"), before.constData());
        QVERIFY2(before.contains("--\ncity,population,nation,source,k\nBeta,800000,DE,survey,800\n"), before.constData());

        // The navigator's "Upgradeable Transformers": its menu's first entry, Upgrade All Transformers.
        const QJsonArray script{QJsonObject{{"focus", "NavigatorTree"}},     QJsonObject{{"key", "Home"}},
                                QJsonObject{{"type", "Upgradeable"}},        QJsonObject{{"key", "Menu"}},
                                QJsonObject{{"record", "NavigatorContextMenu"}}, QJsonObject{{"key", "Down"}},
                                QJsonObject{{"key", "Return"}},              QJsonObject{{"record", "NavigatorTree"}},
                                QJsonObject{{"menu", "File > Save"}},        QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Upgrading Transformer"}, {"answer", "Upgrade"}, {"repeat", true}},
            QJsonObject{{"match", "Transformer Upgrade Report"}, {"answer", "Ok"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QCOMPARE(zyvtest::ScriptedRun::texts(run.recorded("NavigatorContextMenu").value(0).value("texts")).value(0),
                 QStringLiteral("Upgrade All Transformers..."));
        const QStringList rows = zyvtest::ScriptedRun::texts(run.recorded("NavigatorTree").value(0).value("items"));
        for (const QString& row : rows)
            QVERIFY2(!row.startsWith(QStringLiteral("Incomplete")) && !row.startsWith(QStringLiteral("Upgradeable")),
                     qPrintable(rows.join(QLatin1Char('|'))));

        const QString saved = QString::fromUtf8(zyvtest::readAll(workspace));
        // The renames and new attributes in the form AttributeManager reads; nothing of the old versions left.
        QVERIFY2(saved.contains(QStringLiteral("value=\"name,RENAME,city,thousands,RENAME,k\"")), qPrintable(saved));
        QVERIFY2(saved.contains(QStringLiteral("value=\"source,SET_TO,census,thousands,SET_TO,@Evaluate(@Value(population)/1000)\"")),
                 qPrintable(saved));
        for (const QString& gone : {QStringLiteral("RENAME_LIST"), QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("ATTR_ACTIONS"),
                                    QStringLiteral("BOOLEAN_OPERATOR")})
            QVERIFY2(!saved.contains(gone), qPrintable(gone));
        QCOMPARE(outputOf(folder.path()), before);
    }
};

ZYV_TEST_MAIN(TestUpgradeOutputProgram)
#include "tst_upgradeoutputprogram.moc"
