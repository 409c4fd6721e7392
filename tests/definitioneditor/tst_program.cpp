#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// The zyvmodrake program itself, headless in test mode: a failing engine session ends it with code 1;
// a file named on the command line is opened (or refused) through the same steps as in the window.
class TestModrakeProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir records_;
    QTemporaryDir home_;

    QList<QJsonObject> dialogs() const
    {
        QList<QJsonObject> result;
        QFile file(records_.filePath(QStringLiteral("dialogs.jsonl")));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    result.append(QJsonDocument::fromJson(line).object());
        return result;
    }

    void start(QProcess& process, const QStringList& arguments, const QHash<QString, QString>& extra = {})
    {
        QProcessEnvironment env = zyvtest::programEnvironment(records_.path(), home_.path());
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.start(zyvtest::binDir() + QStringLiteral("/zyvmodrake"), arguments);
        QVERIFY(process.waitForStarted(10000));
    }

    // Waits for the program to record its first dialog, then ends it (it would wait for the user).
    void firstDialogThenStop(QProcess& process, QJsonObject& first)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs().isEmpty() || process.state() == QProcess::NotRunning, 30000);
        process.kill();
        process.waitForFinished();
        first = dialogs().value(0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvmodrake")).isExecutable(),
                 "build the zyvmodrake target before running this test");
    }

    void failingSessionEndsWithCodeOne()
    {
        QProcess process;
        start(process, {}, {{"ZYV_FAIL_SESSION", "1"}});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(dialogs().size(), 1);
        QCOMPARE(dialogs().first().value("title").toString(), QStringLiteral("ZYV Modrake"));
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper-case extension") << "model.ZQXJ" << QByteArray("{}") << "Opening Transformer"
                                              << "Cannot open file";
        QTest::newRow("newer build asks")
            << "t.zqxj"
            << QByteArray(R"({"info": {"name": "T"}, "minimumBuild": 26271, "versions": [{"version": 1}]})")
            << "Transformer Compatibility" << "Transformer may not be compatible.";
    }
    void commandLineFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY(zyvtest::writeAll(path, contents));
        QFile::remove(records_.filePath(QStringLiteral("dialogs.jsonl")));
        QProcess process;
        start(process, {QStringLiteral("-x"), path});
        QJsonObject first;
        firstDialogThenStop(process, first);
        QCOMPARE(first.value("title").toString(), title);
        QCOMPARE(first.value("text").toString(), text);
    }
};

ZYV_TEST_MAIN(TestModrakeProgram)
#include "tst_program.moc"
