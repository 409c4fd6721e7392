#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The include check of the libraries' order (cmake/includeorder.cmake), run as a script on small trees: a
// library that includes a header of one after it in the order fails the configure, naming the file, the
// header and both libraries; includes downwards, within a folder, of headers outside every library and
// from a program's entry point pass.
class TestIncludeOrder : public QObject
{
    Q_OBJECT

    struct Result
    {
        int exitCode = -1;
        QString output;
    };

    // Writes the files ("folder/file" to its text) below a new tree and runs the check over it with the order
    // "low;mid;high", mid's folders being "mid" and "midextra".
    static Result check(const QList<QPair<QString, QString>>& files)
    {
        QTemporaryDir root;
        for (const auto& [path, text] : files) {
            const QString full = root.filePath(path);
            QDir().mkpath(QFileInfo(full).absolutePath());
            QFile file(full);
            if (!file.open(QIODevice::WriteOnly))
                return {};
            file.write(text.toUtf8());
        }
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral("cmake"),
                    {QStringLiteral("-DROOT=") + root.path(), QStringLiteral("-DORDER=low;mid;high"),
                     QStringLiteral("-DZYV_FOLDERS_mid=mid;midextra"),
                     QStringLiteral("-P"), zyvtest::sourceDir() + QStringLiteral("/cmake/includeorder.cmake")});
        Result result;
        if (cmake.waitForFinished(60000) && cmake.exitStatus() == QProcess::NormalExit)
            result.exitCode = cmake.exitCode();
        result.output = QString::fromUtf8(cmake.readAll());
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cmake")).isEmpty())
            QFAIL("cmake is not installed");
    }

    void check_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: the tree passes

        QTest::newRow("down the order") << "platform/high/a.cpp" << "#include \"low/b.h\"\n#include \"mid/c.h\"\n"
                                        << "";
        QTest::newRow("within the folder") << "platform/low/a.cpp" << "#include \"b.h\"\n#include \"low/b.h\"\n" << "";
        QTest::newRow("outside every library") << "platform/low/a.cpp" << "#include \"other/b.h\"\n#include <QString>\n"
                                               << "";
        QTest::newRow("a program's entry point") << "platform/low/lowmain.cpp" << "#include \"high/b.h\"\n" << "";
        QTest::newRow("up the order") << "platform/low/a.cpp" << "#include \"high/b.h\"\n"
                                      << "platform/low/a.cpp includes high/b.h: low comes before high";
        QTest::newRow("up into a second folder") << "platform/low/a.h" << "  #  include \"midextra/x.h\" // why\n"
                                                 << "platform/low/a.h includes midextra/x.h: low comes before mid";
        QTest::newRow("from a second folder") << "midextra/a.cpp" << "#include \"high/b.h\"\n"
                                              << "midextra/a.cpp includes high/b.h: mid comes before high";
        QTest::newRow("from a subfolder") << "platform/low/deep/a.cpp" << "#include \"high/b.h\"\n"
                                          << "platform/low/deep/a.cpp includes high/b.h: low comes before high";
    }

    void check()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const Result result = check({{path, text}, {QStringLiteral("platform/high/b.h"), QString()},
                                     {QStringLiteral("platform/low/b.h"), QString()},
                                     {QStringLiteral("mid/c.h"), QString()}, {QStringLiteral("midextra/x.h"), QString()}});
        if (refusal.isEmpty()) {
            QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        } else {
            QVERIFY2(result.exitCode != 0, qPrintable(result.output));
            QVERIFY2(result.output.simplified().contains(refusal), qPrintable(result.output));
        }
    }

    // Every include against the order is named, not only the first.
    void namesEveryOne()
    {
        const Result result = check({{QStringLiteral("platform/low/a.cpp"), QStringLiteral("#include \"high/b.h\"\n")},
                                     {QStringLiteral("mid/c.cpp"), QStringLiteral("#include \"high/b.h\"\n")},
                                     {QStringLiteral("platform/high/b.h"), QString()}});
        QVERIFY(result.exitCode != 0);
        QVERIFY2(result.output.contains(QStringLiteral("platform/low/a.cpp includes high/b.h")), qPrintable(result.output));
        QVERIFY2(result.output.contains(QStringLiteral("mid/c.cpp includes high/b.h")), qPrintable(result.output));
    }
};

ZYV_TEST_MAIN(TestIncludeOrder)
#include "tst_includeorder.moc"
