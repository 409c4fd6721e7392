/*
 * Starts the editor as a separate process on a sample workspace rewritten for the test, and checks
 * the result from three sides: the step records, the dialog records and the archive written. The
 * script and the answers are prepared first and handed over through the environment. The absolute
 * paths of the two data files tie the parts together, as they stand in the workspace and come back
 * as keys in the dialog's recorded values.
 */
#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "wsmodel/zyvarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// File > Save as Template in the running editor, driven from outside: the menu command comes in through
// ZYV_TEST_INPUT, the dialog is answered through ZYV_TEST_ANSWERS, and the template written holds the
// workspace and only the referenced files left ticked.
class TestSaveAsTemplateProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesOnlyTheTickedFiles();
};

void TestSaveAsTemplateProgram::savesOnlyTheTickedFiles()
{
    QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvtrellan")).isExecutable(),
             "build the zyvtrellan target before running this test");
    // Three folders keep the inputs and the template, the program's records and its home apart;
    // they are removed when the method ends.
    QTemporaryDir dir, records, home;
    // The sample workspace reads roads.csv and parks.geojson; here at absolute paths.
    const QString data = zyvtest::sourceDir() + QStringLiteral("/examples/data/");
    const QString roads = dir.filePath(QStringLiteral("roads.csv"));
    const QString parks = dir.filePath(QStringLiteral("parks.geojson"));
    QVERIFY(QFile::copy(data + QStringLiteral("roads.csv"), roads));
    QVERIFY(QFile::copy(data + QStringLiteral("parks.geojson"), parks));
    QFile sample(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    // The quotes are part of the match, so a whole JSON string is swapped. Were the text not
    // found, replace would change nothing, and the check of the dialog's value for roads would
    // fail later.
    text.replace("\"data/roads.csv\"", "\"" + roads.toUtf8() + "\"");
    text.replace("\"data/parks.geojson\"", "\"" + parks.toUtf8() + "\"");
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(zyvtest::writeAll(workspace, text));

    const QString target = dir.filePath(QStringLiteral("Roads Template.zqwt"));
    const QJsonArray script{QJsonObject{{"menu", "File > Save as Template"}}, QJsonObject{{"record", "workspace"}},
                            QJsonObject{{"quit", 0}}};
    // parks.geojson is unticked by its path; roads.csv is not mentioned, so the Yes expected for
    // it below is the dialog's own default.
    const QJsonArray answers{
        QJsonObject{{"match", "Save as Template"},
                    {"values", QJsonObject{{"TemplateLocation", target}, {parks, "No"}}},
                    {"answer", "Ok"}},
        QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
    QVERIFY(zyvtest::addScript(env, dir.path(), script, answers));
    QString failure;
    QVERIFY2(zyvtest::runProgram(QStringLiteral("zyvtrellan"), {workspace}, env, &failure), qPrintable(failure));

    for (const QJsonObject& line : zyvtest::readJsonLines(records.filePath(QStringLiteral("input.jsonl"))))
        QVERIFY2(!line.contains("error"), qPrintable(line.value("error").toString()));
    // Without this flag the loop would pass on a run that never showed the dialog.
    bool asked = false;
    for (const QJsonObject& dialog : zyvtest::readJsonLines(records.filePath(QStringLiteral("dialogs.jsonl")))) {
        // A dialog that was not answered from the script fails the test by its title.
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        if (dialog.value("title").toString() == QLatin1String("Save as Template")) {
            asked = true;
            const QJsonObject values = dialog.value("values").toObject();
            QCOMPARE(values.value(roads).toString(), QStringLiteral("Yes"));
            QCOMPARE(values.value(parks).toString(), QStringLiteral("No"));
        }
    }
    QVERIFY(asked);

    QVERIFY(QFileInfo(target).isFile());
    const QStringList entries = ZYVArchive(target).entries();
    // The workspace inside takes the template's base name, not sample.zqw, and a resource is
    // stored under its file name without the folder it came from.
    QVERIFY2(entries.contains(QStringLiteral("Roads Template.zqw")), qPrintable(entries.join(',')));
    QVERIFY2(entries.contains(QStringLiteral("resources/roads.csv")), qPrintable(entries.join(',')));
    QVERIFY2(!entries.contains(QStringLiteral("resources/parks.geojson")), qPrintable(entries.join(',')));
    QByteArray copied;
    QVERIFY(ZYVArchive(target).read(QStringLiteral("resources/roads.csv"), 1 << 20, copied));
    QFile original(roads);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(copied, original.readAll());
}

ZYV_TEST_MAIN(TestSaveAsTemplateProgram)
#include "tst_saveastemplateprogram.moc"
