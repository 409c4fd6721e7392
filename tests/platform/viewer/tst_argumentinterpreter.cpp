/*
 * Checks how QZYVArgumentInterpreter reads a command line: its result code, the files and options
 * it takes over and the arguments it would hand to a running viewer. initTestCase fills a
 * temporary folder with small fixture files, and commandLines runs the interpreter over the rows
 * of commandLines_data with %D replaced by that folder. The last test uses one interpreter twice
 * to show that nothing is carried over.
 */
#include "zyvtest.h"

#include "viewer/qzyvargumentinterpreter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool touchFile(const QString& path)
{
    QFile file(path);
    // WriteOnly creates the file or empties an existing one; the destructor closes it.
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestArgumentInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // These files are all empty. That is enough for the datasets, which are accepted here
        // without any content, whereas an empty .qzt counts as corrupt.
        for (const char* name : {"roads.kdq", "points.csv", "areas.geojson", "notes.txt", "broken.qzt"})
            QVERIFY(touchFile(folder_.filePath(QString::fromLatin1(name))));
        QFile viewspace(folder_.filePath(QStringLiteral("view.qzt")));
        QVERIFY(viewspace.open(QIODevice::WriteOnly));
        // A viewspace is read during interpretation, so this one needs valid JSON to be accepted.
        viewspace.write(R"({"version":1,"views":[{"datasets":[]}]})");
        QVERIFY(touchFile(folder_.filePath(QStringLiteral("line\nbreak.csv"))));
    }

    // Arguments after the program path; %D stands for the fixture folder.
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("reuse");
        QTest::addColumn<QStringList>("forwarded"); // file names relative to the folder, options as given
        QTest::addColumn<bool>("canForward");

        QTest::newRow("nothing") << QStringList() << 0 << false << QStringList() << true;
        QTest::newRow("one dataset") << QStringList{"%D/roads.kdq"} << 0 << false << QStringList{"roads.kdq"} << true;
        // The forwarded order is not the order typed: options come first, then the files.
        // --single-application itself is not passed on; it shows up as reuse.
        QTest::newRow("reuse, options forwarded")
            << QStringList{"--single-application", "--delete-on-close", "%D/points.csv", "--no-source-prompt", "%D/view.qzt"}
            << 0 << true << QStringList{"--no-source-prompt", "--delete-on-close", "points.csv", "view.qzt"} << true;
        QTest::newRow("geojson") << QStringList{"%D/areas.geojson"} << 0 << false << QStringList{"areas.geojson"} << true;
        // In the rows with result 1 the last three columns are placeholders, since commandLines
        // returns before comparing them.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 1 << false << QStringList() << true;
        QTest::newRow("missing file") << QStringList{"%D/gone.kdq"} << 1 << false << QStringList() << true;
        QTest::newRow("not a dataset") << QStringList{"%D/notes.txt"} << 1 << false << QStringList() << true;
        QTest::newRow("corrupt viewspace") << QStringList{"%D/broken.qzt"} << 1 << false << QStringList() << true;
        QTest::newRow("folder") << QStringList{"%D"} << 1 << false << QStringList() << true;
        // Each -p stays paired with its value, and the pairs keep their order although they were
        // given on both sides of the file.
        QTest::newRow("parameters forwarded after the options")
            << QStringList{"-p", "__tl_run_with_full_inspection__=yes", "--single-application", "%D/roads.kdq", "-p", "A=b c"}
            << 0 << true << QStringList{"-p", "__tl_run_with_full_inspection__=yes", "-p", "A=b c", "roads.kdq"} << true;
        QTest::newRow("-p without a value") << QStringList{"%D/roads.kdq", "-p"} << 1 << false << QStringList() << true;
        QTest::newRow("-p without a name") << QStringList{"-p", "=x", "%D/roads.kdq"} << 1 << false << QStringList() << true;
        // Interpretation succeeds, but the value can't be handed over: it is left out of the
        // forwarded list and canForward turns false. The next row expects the same for a file
        // name.
        QTest::newRow("-p holding a line break stays here")
            << QStringList{"--single-application", "-p", "A=1\n2", "%D/roads.kdq"} << 0 << true << QStringList{"roads.kdq"}
            << false;
        QTest::newRow("line break in a name stays here")
            << QStringList{"--single-application", "%D/line\nbreak.csv", "%D/roads.kdq"} << 0 << true
            << QStringList{"roads.kdq"} << false;
    }
    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, result);
        QFETCH(bool, reuse);
        QFETCH(QStringList, forwarded);
        QFETCH(bool, canForward);
        QStringList commandLine{QStringLiteral("zyvlumsight")};
        // replace changes the string in place, so it works on a copy of the const argument.
        for (const QString& argument : arguments)
            commandLine.append(QString(argument).replace(QStringLiteral("%D"), folder_.path()));
        QZYVArgumentInterpreter interpreter;
        QCOMPARE(interpreter.interpret(commandLine), result);
        if (result != 0) {
            // A failure must leave a message and no files, even when a valid file stood on the
            // same command line, as in the -p rows.
            QVERIFY(!interpreter.error().isEmpty());
            QVERIFY(interpreter.files().isEmpty());
            return;
        }
        QCOMPARE(interpreter.reuseRunningViewer(), reuse);
        QStringList expected;
        // Items that start with "-" or contain "=" are compared as given; the others become
        // absolute paths in the folder. A fixture file with such a name would be mistaken for an
        // option.
        for (const QString& item : forwarded)
            expected.append(item.startsWith(QLatin1Char('-')) || item.contains(QLatin1Char('='))
                                ? item
                                : QDir(folder_.path()).absoluteFilePath(item));
        QCOMPARE(interpreter.forwardedArguments(), expected);
        QCOMPARE(interpreter.canForward(), canForward);
    }

    void aSecondCommandLineStartsAfresh()
    {
        QZYVArgumentInterpreter interpreter;
        QCOMPARE(interpreter.interpret({"zyvlumsight", "--single-application", "--delete-on-close", folder_.filePath("roads.kdq")}), 0);
        // The first call set both flags, so they are false afterwards only if interpret resets
        // them.
        QCOMPARE(interpreter.interpret({"zyvlumsight", folder_.filePath("points.csv")}), 0);
        QVERIFY(!interpreter.reuseRunningViewer());
        QVERIFY(!interpreter.deleteOnClose());
        QCOMPARE(interpreter.files(), QStringList{folder_.filePath("points.csv")});
    }

private:
    // Shared by the tests of this class and deleted together with the test object.
    QTemporaryDir folder_;
};

ZYV_TEST_MAIN(TestArgumentInterpreter)
#include "tst_argumentinterpreter.moc"
