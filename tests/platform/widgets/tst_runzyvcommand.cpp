#include "zyvtest.h"

#include "widgets/runzyvcommand.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

// Programs of the suite start with an argument list, never a shell line: every argument reaches the
// program exactly as given. A stand-in program, written into a folder named by ZYV_BIN_DIR, writes the
// arguments it received (NUL-separated) to a file.
class TestRunZYVCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir bin_;
    QTemporaryDir work_;
    QString savedCurrent_;

    QString output() const { return work_.filePath(QStringLiteral("args.out")); }

    QStringList receivedArguments()
    {
        QFile file(output());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        arguments.removeLast(); // after the final NUL
        return arguments;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString program = bin_.filePath(QStringLiteral("zyvlumsight"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$ZYV_ARGS_OUT.part\" && mv \"$ZYV_ARGS_OUT.part\" "
                     "\"$ZYV_ARGS_OUT\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("ZYV_BIN_DIR", bin_.path().toUtf8());
        qputenv("ZYV_ARGS_OUT", output().toUtf8());
        savedCurrent_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work_.path()));
        QFile dashed(work_.filePath(QStringLiteral("-looks-like-an-option.zqw")));
        QVERIFY(dashed.open(QIODevice::WriteOnly));
    }

    void cleanupTestCase() { QDir::setCurrent(savedCurrent_); }

    void programsAreNamedAndFound()
    {
        QCOMPARE(ZYVExecutableName(ZYVExecutable(0)), QStringLiteral("zyvtrellan"));
        QCOMPARE(ZYVExecutableName(kZYVLumsight), QStringLiteral("zyvlumsight"));
        QCOMPARE(ZYVExecutablePath(kZYVLumsight), bin_.filePath(QStringLiteral("zyvlumsight")));
        QCOMPARE(ZYVExecutablePath(kZYVTrellan), QString()); // not in the folder
    }

    void argumentsReachTheProgramVerbatim()
    {
        const QStringList arguments{
            QStringLiteral("/data/my workspace.zqw"),
            QStringLiteral("$HOME; rm -rf x"),
            QStringLiteral("'single' \"double\" `tick`"),
            QStringLiteral("-CONVERT-TO-ZDS"),
            QStringLiteral("--FORCE_OPEN"),
            QStringLiteral("line\nbreak"),
            QString(),
            QStringLiteral("-looks-like-an-option.zqw"),
        };
        qint64 pid = 0;
        QVERIFY(RunZYVCommand(kZYVLumsight, arguments, &pid));
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output()), 10000);

        QStringList expected = arguments;
        // An argument that begins with "-" and names an existing file arrives as its absolute path.
        expected.last() = work_.filePath(QStringLiteral("-looks-like-an-option.zqw"));
        QCOMPARE(receivedArguments(), expected);
        QFile::remove(output());

        // The number form that callers pass works the same.
        QVERIFY(RunZYVCommand(1, {QStringLiteral("x")}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output()), 10000);
        QCOMPARE(receivedArguments(), QStringList{"x"});
        QFile::remove(output());
    }

    // Files named like the options exist in the working folder; the options must stay options.
    void optionWordsStayOptionWords_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("becomesPath");
        QTest::newRow("option with dashes") << "-CONVERT-TO-ZDS" << false;
        QTest::newRow("two dashes, underscore") << "--FORCE_OPEN" << false;
        QTest::newRow("lower-case option") << "-title-override" << false;
        QTest::newRow("path with a suffix") << "-looks-like-an-option.zqw" << true;
        QTest::newRow("path with a space") << "-my data" << true;
        QTest::newRow("no such file") << "-missing.zqw" << false;
    }

    void optionWordsStayOptionWords()
    {
        QFETCH(QString, argument);
        QFETCH(bool, becomesPath);
        for (const char* name : {"-CONVERT-TO-ZDS", "--FORCE_OPEN", "-title-override", "-my data"}) {
            QFile file(work_.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList handed = ZYVCommandArguments({argument});
        QCOMPARE(handed, QStringList{becomesPath ? work_.filePath(argument) : argument});
    }

    void missingProgramFails() { QVERIFY(!RunZYVCommand(kZYVModrake, {QStringLiteral("a.zqx")})); }
};

ZYV_TEST_MAIN(TestRunZYVCommand)
#include "tst_runzyvcommand.moc"
