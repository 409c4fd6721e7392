#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "xformdef/zqxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the roads workspace (one reader, one writer) and its data into a folder.
QString conversionCopy(const QString& folder, const QString& workspace = QStringLiteral("roads/roads.zqw"))
{
    const QString from = zyvtest::sourceDir() + QStringLiteral("/tests/common/");
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QFileInfo(workspace).fileName());
    QFile::copy(from + workspace, target);
    QFile::copy(from + QStringLiteral("roads/roads.csv"), QDir(folder).filePath(QStringLiteral("roads.csv")));
    return target;
}

} // namespace

// The editor's conversions from its command line, as another instance of it starts them: a workspace
// into a custom format (with the engine), a custom transformer into a transformer file, names handed
// on as given even when they begin with a dash, and the workspace they came from removed only when it
// is a temporary copy.
class TestConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toACustomFormat_data()
    {
        QTest::addColumn<bool>("temporaryCopy");
        QTest::newRow("a temporary copy") << true;
        QTest::newRow("a copy outside the temporary folders") << false;
    }
    void toACustomFormat()
    {
        QFETCH(bool, temporaryCopy);
        zyvtest::ScriptedRun run;
        // The system's temporary folder of the program, away from its home (which lies in the test's).
        const QString temporary = run.home.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        run.extra.insert(QStringLiteral("TMPDIR"), temporary);
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        const QString copy = conversionCopy(temporaryCopy ? temporary : run.home.filePath(QStringLiteral("work")));
        QVERIFY(run.run(QStringLiteral("zyvtrellan"),
                        {copy, QStringLiteral("-CONVERT-TO-ZDS"), QStringLiteral("-ZDS-FORMAT-NAME"),
                         QStringLiteral("roads"), QStringLiteral("-ZDS-DESCRIPTION"), QStringLiteral("Road segments"),
                         QStringLiteral("-IMMEDIATE-SHUTDOWN")},
                        {}));
        QCOMPARE(run.exitCode, 0);
        const QString format = run.home.filePath(QStringLiteral(".local/share/zyv/Formats/ROADS.zds"));
        QVERIFY2(QFileInfo(format).isFile(), run.standardError.constData());
        const QByteArray text = zyvtest::readAll(format);
        QVERIFY(text.startsWith("ZQW0001\n"));
        QVERIFY(text.contains("#! FORMAT_NAME=\"ROADS\""));
        QVERIFY(text.contains("#! FORMAT_LONG_NAME=\"Road<space>segments\""));
        QVERIFY(text.contains("format=\"ZDS\""));
        QCOMPARE(QFileInfo::exists(copy), !temporaryCopy);
        QVERIFY(run.lines(QStringLiteral("dialogs.jsonl")).isEmpty());
    }

    void aCustomTransformerToATransformerFile()
    {
        zyvtest::ScriptedRun run;
        const QString temporary = run.home.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        run.extra.insert(QStringLiteral("TMPDIR"), temporary);
        const QString copy = QDir(temporary).filePath(QStringLiteral("export.zqx"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), copy));
        const QString location = run.home.filePath(QStringLiteral("definitions"));
        QVERIFY(QDir().mkpath(location));
        QVERIFY(run.run(QStringLiteral("zyvtrellan"),
                        {copy, QStringLiteral("-CONVERT-TO-ZQX"), QStringLiteral("-ZQX-SUBDOC"),
                         QStringLiteral("NameTidier"), QStringLiteral("-ZQX-TRANSFORMER-NAME"), QStringLiteral("-tidier"),
                         QStringLiteral("-ZQX-CATEGORY"), QStringLiteral("-Names"), QStringLiteral("-ZQX-INSERT-MODE"),
                         QStringLiteral("Linked Always"), QStringLiteral("-ZQX-LOCATION"), location,
                         QStringLiteral("-FORCE_OPEN")},
                        {}));
        // Without ZQX-OPEN-EXPORTED the program ends after the conversion, with exit code 1.
        QCOMPARE(run.exitCode, 1);
        const ui::xform::def::ZqxFile file = ui::xform::def::ZqxReader().read(QDir(location).filePath("-tidier.zqx"));
        QVERIFY2(file.isValid(), run.standardError.constData());
        QCOMPARE(file.name(), QStringLiteral("-tidier"));
        QCOMPARE(file.headerValue(QStringLiteral("CATEGORY")), QStringLiteral("-Names"));
        QCOMPARE(file.headerValue(QStringLiteral("INSERT_MODE")), QStringLiteral("Linked Always"));
        QCOMPARE(file.newestVersion()->inputPorts, QStringList{"Input"});
        // The workspace it was handed was taken.
        QVERIFY(!QFileInfo::exists(copy));
    }
};

ZYV_TEST_MAIN(TestConversions)
#include "tst_conversions.moc"
