// The editor as a user starts it, with and without a workspace: nothing it says to the user at start-up
// is a warning (the notes about parts not built yet stay in the log for developers, at the detail level),
// and the status bar names the product, its version, the build's date, number and platform and the
// installation folder.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "toolkit/zyvhome.h"
#include "uicore/loglevel.h"
#include "uicore/version.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSysInfo>

class TestStartupProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithoutWarnings_data();
    void startsWithoutWarnings();
    void startPageOpensAWorkspace();
};

void TestStartupProgram::startsWithoutWarnings_data()
{
    QTest::addColumn<bool>("withSample");
    QTest::newRow("no workspace") << false;
    QTest::newRow("the sample") << true;
}

void TestStartupProgram::startsWithoutWarnings()
{
    QFETCH(bool, withSample);
    QTemporaryDir dir;
    QStringList arguments;
    if (withSample) {
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        arguments << workspace;
    }
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), arguments,
                    QJsonArray{QJsonObject{{"record", "StatusBar"}}, QJsonObject{{"record", "TranslationStatusWidget"}},
                               QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());

    // No count of errors or warnings in the status bar.
    const QList<QJsonObject> counts = run.recorded(QStringLiteral("TranslationStatusWidget"));
    QCOMPARE(counts.size(), 1);
    QVERIFY2(!counts.first().value("visible").toBool(),
             qPrintable(counts.first().value("texts").toVariant().toStringList().join(QLatin1Char(' '))));
    // Nothing is logged at a level the user is warned at; a note about something not built (start-up
    // reaches none now that every dock has its panel) stays at the detail level.
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl"))) {
        const QString text = line.value("text").toString();
        QVERIFY2(line.value("level").toInt() < ui::core::LogLevel::kWarning, qPrintable(text));
        if (text.startsWith(QLatin1String("Not built yet: ")))
            QCOMPARE(line.value("level").toInt(), int(ui::core::LogLevel::kDetail));
    }

    if (!withSample) {
        // The product with its release, then the build (named once): its date, number and platform, then
        // the folder.
        const QList<QJsonObject> bar = run.recorded(QStringLiteral("StatusBar"));
        QCOMPARE(bar.size(), 1);
        const QString expected = QStringLiteral("ZYV Trellan %1 - %2 - Build %3 - %4 - %5")
                                     .arg(QLatin1String(ui::core::kReleaseName), QLatin1String(ui::core::kBuildDate))
                                     .arg(ui::core::kBuildNumber)
                                     .arg(QSysInfo::prettyProductName(), QDir::toNativeSeparators(vxk::zyvHome()));
        QVERIFY2(bar.first().value("texts").toArray().contains(expected),
                 qPrintable(bar.first().value("texts").toVariant().toStringList().join(QLatin1Char('|'))));
    }
}

// The start page's Open asks for a workspace as File > Open does and opens the one chosen.
void TestStartupProgram::startPageOpensAWorkspace()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                    QJsonArray{QJsonObject{{"click", "StartPageButton_Open"}}, QJsonObject{{"record", "workspace"}},
                               QJsonObject{{"record", "window"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Open"}, {"answer", workspace}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    bool asked = false;
    for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl")))
        asked = asked || (line.value("kind").toString() == QLatin1String("file-open") && line.value("answer").toString() == workspace);
    QVERIFY(asked);
    const QList<QJsonObject> opened = run.recorded(QStringLiteral("workspace"));
    QCOMPARE(opened.size(), 1);
    QStringList names;
    for (const QJsonValue& transformer : opened.first().value("transformers").toArray())
        names << transformer.toObject().value("name").toString();
    QVERIFY2(names.contains(QStringLiteral("Rank")), qPrintable(names.join(QLatin1Char(' '))));
    const QList<QJsonObject> window = run.recorded(QStringLiteral("window"));
    QCOMPARE(window.size(), 1);
    QVERIFY2(window.first().value("title").toString().startsWith(QLatin1String("sample.zqw[*] - sample - ")),
             qPrintable(window.first().value("title").toString()));
}

ZYV_TEST_MAIN(TestStartupProgram)
#include "tst_startupprogram.moc"
