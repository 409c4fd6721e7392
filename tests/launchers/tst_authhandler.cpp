#include "signin/redirectlistener.h"
#include "zyvprogramenvironment.h"
#include "zyvtest.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The handler program started with the arguments given; the listener (if any) answers on this thread
// while the program runs. Its exit code, or -1 when it did not end in time; what it wrote on standard error
// goes to errors when given.
int runHandler(const QStringList& arguments, const QString& records, const QString& home, QByteArray* errors = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(zyvtest::programEnvironment(records, home));
    process.start(zyvtest::binDir() + QStringLiteral("/zyvauthhandler"), arguments);
    if (!process.waitForStarted(10000))
        return -1;
    QSignalSpy finished(&process, &QProcess::finished);
    if (!finished.wait(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestAuthHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvauthhandler")).isExecutable(),
                 "build the zyvauthhandler target before running this test");
        QVERIFY(runtime_.isValid());
        // The handler and the listener share this private runtime folder.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }

    void noArgumentEndsAtOnce()
    {
        QTemporaryDir records;
        QTemporaryDir home;
        for (const QStringList& arguments : {QStringList(), QStringList{QString()}}) {
            QByteArray errors;
            QCOMPARE(runHandler(arguments, records.path(), home.path(), &errors), 1);
            QCOMPARE(errors, QByteArray("zyvauthhandler: no sign-in redirect URL was given\n"));
        }
    }

    void handOver_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("complaint"); // the start of its one line on standard error
        const QString refused = QStringLiteral("the sign-in refused the redirect URL");
        const QString malformed = QStringLiteral("the sign-in redirect URL is malformed");
        QTest::newRow("waiting sign-in takes it") << true << "zyv-auth://callback?code=S3CRETc0de&state=st4te" << 0
                                                  << QString();
        QTest::newRow("wrong state") << true << "zyv-auth://callback?code=S3CRETc0de&state=other" << 1 << refused;
        QTest::newRow("wrong scheme") << true << "https://callback/?code=S3CRETc0de&state=st4te" << 1 << malformed;
        QTest::newRow("malformed") << true << "zyv-auth://[::1" << 1 << malformed;
        QTest::newRow("too long") << true << "zyv-auth://callback?code=" + QString(5000, QLatin1Char('c')) << 1
                                  << malformed;
        QTest::newRow("no sign-in waits") << false << "zyv-auth://callback?code=S3CRETc0de&state=st4te" << 1 << refused;
    }

    void handOver()
    {
        QFETCH(bool, listening);
        QFETCH(QString, url);
        QFETCH(QString, complaint);
        QTemporaryDir records;
        QTemporaryDir home;
        auth::RedirectListener listener(QStringLiteral("st4te"));
        if (listening)
            QVERIFY(listener.listen());
        QSignalSpy received(&listener, &auth::RedirectListener::redirectReceived);
        QByteArray errors;
        QTEST(runHandler({url}, records.path(), home.path(), &errors), "exitCode");
        // One line saying why it failed, without the URL; nothing when it worked.
        if (complaint.isEmpty()) {
            QCOMPARE(errors, QByteArray());
        } else {
            QVERIFY2(errors.startsWith("zyvauthhandler: " + complaint.toUtf8()), errors.constData());
            QCOMPARE(errors.count('\n'), 1);
            QVERIFY(errors.endsWith('\n'));
            QVERIFY(!errors.contains("S3CRETc0de"));
        }
        zyvtest::drainEvents();
        QCOMPARE(received.size(), QTest::currentDataTag() == QByteArray("waiting sign-in takes it") ? 1 : 0);
        // The code travels in the URL only: no record of the program holds it.
        QDirIterator files(records.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("S3CRETc0de"), qPrintable(file.fileName()));
        }
    }

private:
    QTemporaryDir runtime_;
};

ZYV_TEST_MAIN(TestAuthHandler)
#include "tst_authhandler.moc"
