// A linked custom transformer's definition file opened for editing in the editor, as Edit Linked
// Transformer opens it (the file, -FORCE_OPEN and the version): the definition's objects show in its own
// tab, an edit saved with "New Version" or "Overwrite" is written back into the definition file (the other
// versions kept), and a workspace is never written over a definition file without the user agreeing.
#include "customtransformerbody.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "xformdef/zqxreader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A definition file of RoadPrep, versions 2 and 1 (its change log "First."), each In -> Tester "Inside" -> Out.
QByteArray ddDefinition()
{
    const QByteArray body = zyvtest::customTransformerBody(QStringLiteral("RoadPrep"));
    if (body.isEmpty())
        return QByteArray();
    QByteArray file = "ZQX0001\n#! TITLE=\"RoadPrep\"\n#! GUID=\"guid-roadprep\"\n#! CATEGORY=\"Attributes\"\n\n";
    for (int version : {2, 1})
        file += "# TRANSFORMER_BEGIN RoadPrep\nVERSION " + QByteArray::number(version)
            + (version == 1 ? "\nCHANGE_LOG First." : "") + "\nINPUT_PORT In\nOUTPUT_PORT Out\nDEFAULT_MACRO RoadPrep_WORKSPACE_NAME\nGUI OPTIONAL TEXT LIMIT Limit:"
              "\nDEFAULT_VALUE LIMIT 10\nBODY_BEGIN\n"
            + body + "\nBODY_END\n# TRANSFORMER_END\n\n";
    return file;
}

// The names of the transformers a workspace record lists in one document.
QStringList ddTransformers(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

// Whether a version's body holds a text.
bool ddBodyHolds(const ui::xform::def::ZqxFile::Version* version, const QString& text)
{
    return version && version->body.join(QLatin1Char('\n')).contains(text);
}

} // namespace

class TestDefinitionDocumentProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editedDefinitionIsSavedIntoItsFile_data();
    void editedDefinitionIsSavedIntoItsFile();
    void workspaceIsNotSavedOverADefinition();
};

void TestDefinitionDocumentProgram::editedDefinitionIsSavedIntoItsFile_data()
{
    QTest::addColumn<QString>("answer"); // to "Do you want to overwrite the existing transformer ..."
    QTest::addColumn<QList<int>>("versions");
    QTest::addColumn<int>("edited"); // the version that holds the edit
    QTest::addColumn<QString>("changeLog"); // of the edited version
    QTest::newRow("new version") << "New Version" << QList<int>{3, 2, 1} << 3 << "Saved in ZYV Trellan.";
    QTest::newRow("overwrite") << "Overwrite" << QList<int>{2, 1} << 1 << "First.";
}

void TestDefinitionDocumentProgram::editedDefinitionIsSavedIntoItsFile()
{
    QFETCH(QString, answer);
    QFETCH(QList<int>, versions);
    QFETCH(int, edited);
    QFETCH(QString, changeLog);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RoadPrep.zqx"));
    const QByteArray original = ddDefinition();
    QVERIFY(!original.isEmpty());
    QVERIFY(zyvtest::writeAll(path, original));

    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {path, QStringLiteral("-FORCE_OPEN"), QStringLiteral("-ZYV_VERSION"), QStringLiteral("1")},
                    QJsonArray{QJsonObject{{"record", "workspace"}},
                               QJsonObject{{"focus", "GraphicsView_RoadPrep"}},
                               QJsonObject{{"press", QJsonObject{{"node", "Inside"}}}},
                               QJsonObject{{"key", "F2"}}, QJsonObject{{"key", "Ctrl+A"}},
                               QJsonObject{{"type", "Checked"}}, QJsonObject{{"key", "Return"}},
                               QJsonObject{{"shortcut", "Ctrl+S"}},
                               QJsonObject{{"record", "workspace"}},
                               QJsonObject{{"record", "window"}},
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "overwrite the existing transformer"}, {"answer", answer}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    QStringList asked;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        asked.append(dialog.value("text").toString());
    // No question about a file that is no workspace, and none left unanswered.
    QCOMPARE(asked, QStringList{QStringLiteral(
                        "Do you want to overwrite the existing transformer or create a new version of the transformer.")});

    // The definition's objects in its own tab, as the file's version 1 has them.
    const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
    QCOMPARE(records.size(), 2);
    QCOMPARE(ddTransformers(records[0], QStringLiteral("RoadPrep")), (QStringList{"In", "Inside", "Out"}));
    QCOMPARE(ddTransformers(records[1], QStringLiteral("RoadPrep")), (QStringList{"In", "Checked", "Out"}));
    QVERIFY(!records[1].value("modified").toBool());

    // Still a definition of RoadPrep: the edit in the version the answer chose, the others as they were.
    QVERIFY(zyvtest::readAll(path).startsWith("ZQX0001\n"));
    const ui::xform::def::ZqxFile saved = ui::xform::def::ZqxReader().read(path);
    QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).message));
    QCOMPARE(saved.name(), QStringLiteral("RoadPrep"));
    QCOMPARE(saved.headerValue(QStringLiteral("GUID")), QStringLiteral("guid-roadprep"));
    QCOMPARE(saved.headerValue(QStringLiteral("CATEGORY")), QStringLiteral("Attributes"));
    QList<int> numbers;
    for (const auto& version : saved.versions)
        numbers.append(version.number);
    QCOMPARE(numbers, versions);
    for (int number : versions) {
        QCOMPARE(ddBodyHolds(saved.version(number), QStringLiteral("Checked")), number == edited);
        QVERIFY(saved.version(number)->inputPorts == QStringList{QStringLiteral("In")});
        // A new version says where it came from; a version written over keeps its change log.
        QCOMPARE(saved.version(number)->changeLog,
                 number == edited ? QStringList{changeLog} : number == 1 ? QStringList{"First."} : QStringList());
        // The published parameter stays published.
        QVERIFY2(saved.version(number)->definitionLines.contains(QStringLiteral("DEFAULT_VALUE LIMIT 10")),
                 qPrintable(saved.version(number)->definitionLines.join(QLatin1Char('|'))));
    }
}

// A .zqx file that holds no definition opens as a text workspace (after its question); the workspace made
// of it is not saved over the file without the user agreeing, and No leaves the file as it was.
void TestDefinitionDocumentProgram::workspaceIsNotSavedOverADefinition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.zqx"));
    const QByteArray original = "Notes on the road preparation, kept beside the definitions.\n";
    QVERIFY(zyvtest::writeAll(path, original));

    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {path, QStringLiteral("-FORCE_OPEN")},
                    QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", "Creator"}},
                               QJsonObject{{"key", "Return"}}, QJsonObject{{"record", "workspace"}},
                               QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "does not appear to be a workspace"}, {"answer", "Yes"}},
                               QJsonObject{{"match", "not a workspace. Replace it"}, {"answer", "No"}},
                               QJsonObject{{"match", "Cannot save"}, {"answer", "No"}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    QVERIFY(run.recorded(QStringLiteral("workspace")).value(0).value("modified").toBool());
    QCOMPARE(zyvtest::readAll(path), original);
    QStringList asked;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        if (dialog.value("text").toString().contains(QLatin1String("is a transformer definition, not a workspace")))
            asked.append(dialog.value("answer").toString());
    QCOMPARE(asked, QStringList{QStringLiteral("No")});
}

ZYV_TEST_MAIN(TestDefinitionDocumentProgram)
#include "tst_definitiondocumentprogram.moc"
