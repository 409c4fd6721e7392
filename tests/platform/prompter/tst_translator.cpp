/*
 * Checks QZYVTranslator from two sides. The static builders of shell text and argument lists are
 * compared with exact results, while the run path is driven through its signals with a workspace
 * or an engine that does not exist. The quoting test starts a real /bin/sh, so it needs a
 * Unix-like system. No test depends on another, since every translator and temporary folder is
 * local to its test.
 */
#include "prompter/qzyvtranslator.h"
#include "zyvtest.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    // Whatever a name holds, the shell reads it back as the one word it was.
    void shellQuoteKeepsOneWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "roads.csv";
        QTest::newRow("single quote") << "a'b.csv";
        QTest::newRow("command substitution") << "$(touch pwned).csv";
        QTest::newRow("backticks and variables") << "`id` $HOME ${x}.csv";
        QTest::newRow("blanks and separators") << "a b;c|d&e.csv";
        QTest::newRow("line feed") << "a\nb.csv";
        QTest::newRow("empty") << "";
        QTest::newRow("leading dash") << "-rf";
    }

    void shellQuoteKeepsOneWord()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        QProcess shell;
        // Relative paths in the text resolve here, so a command substitution that ran would leave
        // its file in this folder, where the last check looks.
        shell.setWorkingDirectory(dir.path());
        // printf repeats its format for each argument, so the bar marks where a word ends: "a b"
        // split in two would print "a|b|" instead of "a b|".
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + QZYVTranslator::shellQuote(text)});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), text + QLatin1Char('|'));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pwned"))));
    }

    void batchScriptRunsEachDatasetOnce()
    {
        const QByteArray script = QZYVTranslator::batchScript(QStringLiteral("/opt/zyv/zyv"), QStringLiteral("/w/convert.zqw"),
                                                              {QStringLiteral("/d/a.csv"), QStringLiteral("/d/b c.csv")},
                                                              QStringLiteral("/o/out.geojson"));
        const QList<QByteArray> lines = script.trimmed().split('\n');
        QVERIFY(lines.first().startsWith("#!/bin/sh"));
        QCOMPARE(lines.count("'/opt/zyv/zyv' '/w/convert.zqw' SourceDataset '/d/a.csv' DestDataset '/o/out.geojson'"), 1);
        QCOMPARE(lines.count("'/opt/zyv/zyv' '/w/convert.zqw' SourceDataset '/d/b c.csv' DestDataset '/o/out.geojson'"), 1);
    }

    void generationArguments()
    {
        // The first dataset appears twice, as the source after the formats and again as the first
        // +DATASET pair. Paths stay unquoted, because each is its own list element and no shell
        // splits it.
        QCOMPARE(QZYVTranslator::generateArguments(QStringLiteral("CSV"), QStringLiteral("GEOJSON"),
                                                   {QStringLiteral("/d/a b.csv"), QStringLiteral("/d/c.csv")},
                                                   QStringLiteral("/t/x.zqw"), QStringLiteral("/o/y.geojson")),
                 (QStringList{"GENERATE", "CSV", "GEOJSON", "/d/a b.csv", "/t/x.zqw", "DestDataset", "/o/y.geojson",
                              "+DATASET", "/d/a b.csv", "+DATASET", "/d/c.csv"}));
    }

    // A workspace that is not there is a file error; nothing starts.
    void missingWorkspaceIsAFileError()
    {
        QZYVTranslator translator;
        // Both spies must exist before run(), and the counts are read without waiting, so the
        // error has to be emitted before run() returns.
        QSignalSpy errors(&translator, &QZYVTranslator::fileError);
        QSignalSpy started(&translator, &QZYVTranslator::translationAboutToStart);
        translator.run({QStringLiteral("/nonexistent/run.zqw"), {}, {}, {}});
        QCOMPARE(errors.size(), 1);
        QCOMPARE(qvariant_cast<QZYVTranslator::FileError>(errors.first().at(0)), QZYVTranslator::FileOpenError);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("/nonexistent/run.zqw"));
        QCOMPARE(started.size(), 0);
        QVERIFY(!translator.isRunning());
    }

    // An engine that cannot start ends the run as a failure instead of leaving it running.
    void engineThatCannotStartFails()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("w.zqw"));
        QFile file(workspace);
        // Opening for writing creates the empty workspace, so the run gets past the missing-file
        // error and fails at the engine.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QZYVTranslator translator;
        translator.setProgram(dir.filePath(QStringLiteral("no-such-engine")));
        QSignalSpy done(&translator, &QZYVTranslator::translationDone);
        translator.run({workspace, {}, {}, dir.path()});
        // The signal may come during run() or later from the event loop. wait() only sees new
        // emissions, so the count is tested first.
        QVERIFY(done.size() == 1 || done.wait(10000));
        QCOMPARE(qvariant_cast<QZYVTranslator::Result>(done.first().first()), QZYVTranslator::Failed);
        QVERIFY(!translator.isRunning());
    }
};

ZYV_TEST_MAIN(TestTranslator)
#include "tst_translator.moc"
