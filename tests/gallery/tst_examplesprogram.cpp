/*
 * Starts the editor as a separate process with a scripted menu session and judges it by the JSON
 * lines it records. The catalogue, the script and the answers must all be written before
 * runProgram, which gets their places through the environment. Afterwards input.jsonl tells which
 * workspace was open at each record step, and dialogs.jsonl which dialogs came up and how they
 * were answered.
 */
#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Help > Examples in the running editor, driven from outside: the Examples Gallery lists the catalogue's
// examples, the one chosen is fetched from the depot, checked against its SHA-256 and opened.
class TestExamplesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAVerifiedExample();
};

void TestExamplesProgram::opensAVerifiedExample()
{
    // Checked first so that an unbuilt program gives this hint rather than a failed start.
    QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvtrellan")).isExecutable(),
             "build the zyvtrellan target before running this test");
    // Separate folders for the script, the recorded lines, the editor's home and its cache; each
    // is removed when the test returns.
    QTemporaryDir dir, records, home, cache;
    QFile source(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray example = source.readAll();
    const QString depot = cache.filePath(QStringLiteral("pellox/depot"));
    QVERIFY(QDir().mkpath(depot));
    QVERIFY(zyvtest::writeAll(depot + QStringLiteral("/roads.zqw"), example));
    // Hashed from the same bytes that were written to the depot, so the "Roads" entry verifies.
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(example, QCryptographicHash::Sha256).toHex());
    // Both entries name the same depot file and differ in the sha256 they state, so a refusal of
    // "Tampered" can't come from a missing file.
    const QJsonObject catalogue{
        {"publishers", QJsonArray{QJsonObject{{"id", "vornix"}, {"name", "Vornix"}, {"trust", 5}}}},
        {"templates", QJsonArray{QJsonObject{{"name", "Roads"}, {"publisher", "vornix"}, {"file", "roads.zqw"},
                                             {"sha256", sha}, {"description", "Lane kilometres"}},
                                 QJsonObject{{"name", "Tampered"}, {"publisher", "vornix"}, {"file", "roads.zqw"},
                                             {"sha256", QString(64, QLatin1Char('0'))}}}}};
    QVERIFY(zyvtest::writeAll(cache.filePath(QStringLiteral("pellox/catalogue.json")), QJsonDocument(catalogue).toJson()));

    // Each "record" step yields one line in input.jsonl: the first after choosing Roads, the
    // second after choosing Tampered.
    const QJsonArray script{QJsonObject{{"menu", "Help > Examples"}}, QJsonObject{{"record", "workspace"}},
                            QJsonObject{{"menu", "Help > Examples"}}, QJsonObject{{"record", "workspace"}},
                            QJsonObject{{"quit", 0}}};
    // Two answers match the same gallery title, so their order matters: Roads for the first
    // opening, Tampered for the second. The "Save" answer repeats because the question may come up
    // more than once.
    const QJsonArray answers{
        QJsonObject{{"match", "Examples Gallery"}, {"values", QJsonObject{{"example", "Roads"}}}, {"answer", "Choose"}},
        QJsonObject{{"match", "Examples Gallery"}, {"values", QJsonObject{{"example", "Tampered"}}}, {"answer", "Choose"}},
        QJsonObject{{"match", "could not be opened"}, {"answer", "Ok"}},
        QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
    QVERIFY(zyvtest::addScript(env, dir.path(), script, answers));
    env.insert(QStringLiteral("ZYV_CACHE_DIR"), cache.path());
    QString failure;
    QVERIFY2(zyvtest::runProgram(QStringLiteral("zyvtrellan"), {}, env, &failure), qPrintable(failure));

    const QList<QJsonObject> lines = zyvtest::readJsonLines(records.filePath(QStringLiteral("input.jsonl")));
    // Looked at before the line count, so that a failed step is reported with its own message.
    for (const QJsonObject& line : lines)
        QVERIFY2(!line.contains("error"), qPrintable(line.value("error").toString()));
    QCOMPARE(lines.size(), 2);
    // Sorted, so that two records with the same transformers compare equal whatever order they are
    // listed in.
    const auto types = [](const QJsonObject& record) {
        QStringList found;
        for (const QJsonValue& node : record.value("transformers").toArray())
            found << node.toObject().value("type").toString();
        found.sort();
        return found;
    };
    // The verified example is open; the tampered one opened nothing and left it open.
    QVERIFY2(!types(lines[0]).isEmpty(), qPrintable(QJsonDocument(lines[0]).toJson()));
    QCOMPARE(types(lines[1]), types(lines[0]));

    int galleries = 0;
    bool refused = false;
    for (const QJsonObject& dialog : zyvtest::readJsonLines(records.filePath(QStringLiteral("dialogs.jsonl")))) {
        // A dialog the answers did not foresee fails the test under its title.
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        if (dialog.value("title").toString() == QLatin1String("Examples Gallery")) {
            ++galleries;
            QCOMPARE(dialog.value("answer").toString(), QStringLiteral("Choose"));
        }
        if (dialog.value("text").toString().contains(QLatin1String("The example 'Tampered' could not be opened."))) {
            refused = true;
            // The detail text has to name the checksum, which tells this refusal from other
            // failures to open.
            QVERIFY(dialog.value("informative").toString().contains(QLatin1String("SHA-256")));
        }
    }
    // Without these two checks the test would also pass if the loop above had met no dialog at
    // all.
    QCOMPARE(galleries, 2);
    QVERIFY(refused);
}

ZYV_TEST_MAIN(TestExamplesProgram)
#include "tst_examplesprogram.moc"
