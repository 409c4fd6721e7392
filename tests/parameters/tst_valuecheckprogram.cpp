/*
 * Saves a small workspace holding one transformer, starts the editor on it as a separate program
 * and types one parameter value into its dialog through a script. Each data row names the
 * transformer type, the parameter, the value and the expected message, so a single test body
 * covers both outcomes. The evidence is read after the run: the recorded dialog, the undo list
 * and, for a refused value, the bytes of the workspace file.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Values typed into a transformer's parameter dialog in the running editor: one the engine would refuse or
// misread keeps OK unavailable and says why in the engine's words; a sound one is taken into the workspace.
class TestValueCheckProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt runs this once before the first data row, so the catalogue is loaded by the time a row
    // asks for a transformer by its type name.
    void initTestCase() { zyvtest::loadCatalogue(); }

    // The problem text is compared whole, so a row must include the prompt that precedes it:
    // SORT_BY is announced as "Sort By: " and X as "X Value: ".
    void valuesCheckedAsTheEngineReadsThem_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("value");
        // Empty: the dialog takes the value.
        QTest::addColumn<QString>("problem");
        QTest::newRow("attribute name compared with a number")
            << "Tester" << "TEST_CLAUSES" << "population,>,1000000"
            << "Test Conditions: 'population,>,1000000' compares the text 'population' with the number 1000000, which "
               "compares them as texts: the value of an attribute is written @Value(population)";
        QTest::newRow("attribute value compared with a number") << "Tester" << "TEST_CLAUSES"
                                                                << "@Value(population),>,1000000" << QString();
        QTest::newRow("unknown test operator")
            << "Tester" << "TEST_CLAUSES" << "@Value(population),>>,1000000"
            << "Test Conditions: '@Value(population),>>,1000000' has the unknown operator '>>'";
        QTest::newRow("sort key written as a phrase")
            << "Sorter" << "SORT_BY" << "pop_millions DESC"
            << "Sort By: 'pop_millions DESC' does not hold triples of attribute, numeric or alphabetic, and ascending "
               "or descending";
        QTest::newRow("sort key in the engine's form") << "Sorter" << "SORT_BY" << "pop_millions,numeric,descending"
                                                       << QString();
        QTest::newRow("sort kind the engine does not know")
            << "Sorter" << "SORT_BY" << "pop_millions,number,descending"
            << "Sort By: 'pop_millions,number,descending' sorts by the unknown kind 'number'";
        QTest::newRow("rename written as a pair")
            << "AttributeManager" << "ATTRIBUTE_ACTIONS" << "park_name,name"
            << "Attribute Actions: 'park_name,name' does not hold triples of attribute, action and value (a value may "
               "be empty: name,REMOVE,)";
        QTest::newRow("unknown attribute action")
            << "AttributeManager" << "ATTRIBUTE_ACTIONS" << "park_name,MOVE,name"
            << "Attribute Actions: 'park_name,MOVE,name' has the unknown action 'MOVE'";
        QTest::newRow("rename as the engine reads it") << "AttributeManager" << "ATTRIBUTE_ACTIONS"
                                                        << "park_name,RENAME,name" << QString();
        QTest::newRow("coordinate from an attribute") << "VertexCreator" << "X" << "@Value(lon)" << QString();
        QTest::newRow("coordinate through a function the engine lacks")
            << "VertexCreator" << "X" << "@round(@Value(lon))"
            << "X Value: '@round(@Value(lon))' '@round' is not a function of this engine (it has @Value and "
               "@Evaluate), so it stays as literal text";
        // Every choice the catalogue offers is one the engine takes.
        QTest::newRow("log level of statistics") << "Logger" << "LOG_LEVEL" << "STATS" << QString();
        QTest::newRow("coordinate that is no number") << "VertexCreator" << "X" << "east"
                                                      << "X Value: 'east' is not a number";
    }

    void valuesCheckedAsTheEngineReadsThem()
    {
        QFETCH(QString, type);
        QFETCH(QString, parameter);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("check.zqw"));
        {
            // The inner scope destroys the document and the saver before the editor opens the
            // saved file.
            TLSuperDoc doc;
            TLTransformerNode* node = zyvtest::catalogueTransformer(doc.mainDocument(), type, QStringLiteral("Checked"));
            // X is the value under test in the VertexCreator rows, so Y gets a plain number and
            // cannot be the one complained about.
            if (type == QLatin1String("VertexCreator"))
                node->setParameterValue(QStringLiteral("Y"), QStringLiteral("0"));
            WorkspaceSaver saver(&doc, workspace);
            QVERIFY(saver.save());
        }
        const QByteArray before = zyvtest::readAll(workspace);
        zyvtest::ScriptedRun run;
        // The double click opens the dialog, and the answers below are applied to it. The
        // workspace is recorded only after that, so the undo list shows what the dialog left
        // behind.
        const QJsonArray script{QJsonObject{{"doubleclick", QJsonObject{{"node", "Checked"}}}},
                                QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}};
        // "Ok" is requested in every row, also where the button should be unavailable; the
        // dialog's record then tells whether it could be pressed.
        const QJsonArray answers{QJsonObject{{"match", "Edit 'Checked' Parameters"},
                                             {"values", QJsonObject{{parameter, value}}},
                                             {"answer", "Ok"}}};
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QJsonObject dialog;
        // Other dialogs may be logged too, so the line is picked by title; if several match, the
        // last one counts.
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Edit 'Checked' Parameters"))
                dialog = line;
        QVERIFY2(!dialog.isEmpty(), "the parameter dialog did not open");
        QCOMPARE(dialog.value("informative").toString(), problem);
        const QStringList undo = zyvtest::ScriptedRun::texts(run.recorded("workspace").value(0).value("undo"));
        if (problem.isEmpty()) {
            // "scripted" is true when the requested Ok went through, and a sound value must then
            // leave exactly one undo entry.
            QVERIFY2(dialog.value("scripted").toBool(), "OK was unavailable");
            QCOMPARE(undo.size(), 1);
        } else {
            QVERIFY2(!dialog.value("scripted").toBool(), "OK was available");
            QCOMPARE(undo, QStringList());
            // Besides the empty undo list, a refused value must leave the saved file byte for byte
            // as it was before the run.
            QCOMPARE(zyvtest::readAll(workspace), before);
        }
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same translation unit.
ZYV_TEST_MAIN(TestValueCheckProgram)
#include "tst_valuecheckprogram.moc"
