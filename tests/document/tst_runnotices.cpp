#include "zyvtest.h"

#include "documentfixture.h"

#include "document/documentcontroller.h"
#include "document/runlog.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"

using namespace docfixture;

namespace {

using LogLines = QList<QPair<int, QString>>;
using NoticeSettings = QList<QPair<QString, QString>>;

// The run log's lines written while fn runs.
LogLines runLogOf(const std::function<void()>& fn)
{
    LogLines lines;
    QObject context;
    QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                     [&lines](const QZYVLogMessage& m) { lines.append({m.level, m.text}); });
    QZYVLogManager::instance()->flush();
    lines.clear();
    fn();
    QZYVLogManager::instance()->flush();
    return lines;
}

const QString kCachingText = QStringLiteral("The workspace will run slower because features are being recorded on all output "
                                            "ports regardless of whether a connection exists.");

} // namespace

class TestRunNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notices_data()
    {
        QTest::addColumn<NoticeSettings>("settings");
        QTest::addColumn<LogLines>("expected");
        using S = QList<QPair<QString, QString>>;
        QTest::newRow("nothing applies") << S{} << LogLines{};
        QTest::newRow("writers off and caching")
            << S{{QStringLiteral("DESTINATION"), QStringLiteral("NULL")}, {QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}}
            << LogLines{{4, QStringLiteral(" ")},
                        {5, QStringLiteral("Writer output is DISABLED")},
                        {6, QStringLiteral("All writer output has been disabled.")},
                        {4, QStringLiteral(" ")},
                        {5, QStringLiteral("Data Caching is ON")},
                        {6, kCachingText},
                        {4, QStringLiteral(" ")}};
        QTest::newRow("lower-case source is no redirect") << S{{QStringLiteral("SOURCE"), QStringLiteral("kdq")}} << LogLines{};
        QTest::newRow("source files and inspector")
            << S{{QStringLiteral("SOURCE"), QStringLiteral("KDQ")},
                 {QStringLiteral("SOURCE_ROUTING_FILE"), QStringLiteral("/nonexistent/a.kdq")},
                 {QStringLiteral("DESTINATION"), QStringLiteral("VISUALIZER")},
                 {QStringLiteral("STOP_AT_BREAKPOINTS"), QStringLiteral("Yes")}}
            << LogLines{{4, QStringLiteral(" ")},
                        {5, QStringLiteral("Redirect from KDQ is ON")},
                        {6, QStringLiteral("All reader data has been redirected from the KDQ file(s) '/nonexistent/a.kdq'.")},
                        {4, QStringLiteral(" ")},
                        {5, QStringLiteral("Redirect to Inspector is ON")},
                        {6, QStringLiteral("All writer output has been redirected to the Lumsight.")},
                        {4, QStringLiteral(" ")},
                        {5, QStringLiteral("Stop At Breakpoints is ON")},
                        {6, QStringLiteral("The workspace may run slower, even when no breakpoints are present.")},
                        {4, QStringLiteral(" ")}};
    }

    void notices()
    {
        QFETCH(NoticeSettings, settings);
        QFETCH(LogLines, expected);
        Controlled c;
        for (const auto& [name, value] : settings)
            c.doc->mainDocument()->setParameterValue(name, value);
        QCOMPARE(runLogOf([&] { c.controller->logRedirectDataCachingWarnings(); }), expected);
    }

    // A redirect to one file, and transformers without parallel processing, reported once.
    void fileRedirectAndParallelProcessingOnce()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        main->setParameterValue(QStringLiteral("DESTINATION"), QStringLiteral("KDQ"));
        main->setParameterValue(QStringLiteral("DESTINATION_ROUTING_FILE"), QStringLiteral("/out/all.kdq"));
        main->setDestinationRedirectIsFile(true);
        c.doc->addTransformerWithDisabledParallelProcessing(QStringLiteral("Sorter_2"));
        c.doc->addTransformerWithDisabledParallelProcessing(QStringLiteral("Counter"));
        const LogLines redirect{{4, QStringLiteral(" ")},
                                {5, QStringLiteral("Redirect to KDQ is ON")},
                                {6, QStringLiteral("All writer output has been redirected to the KDQ file '/out/all.kdq'.")}};
        const LogLines first = runLogOf([&] { c.controller->logRedirectDataCachingWarnings(); });
        QCOMPARE(first, (redirect
                            + LogLines{{5, QStringLiteral("Parallel Processing is disabled when \"Running With Data Caching\" "
                                                          "or \"Running with Breakpoints\"")},
                                       {6, QStringLiteral("'Sorter_2': Parallel Processing is disabled")},
                                       {6, QStringLiteral("'Counter': Parallel Processing is disabled")},
                                       {4, QStringLiteral(" ")}}));
        QCOMPARE(runLogOf([&] { c.controller->logRedirectDataCachingWarnings(); }),
                 (redirect + LogLines{{4, QStringLiteral(" ")}}));
    }

    void listsWrapAtTheLogWidth_data()
    {
        QTest::addColumn<QList<QString>>("texts");
        QTest::addColumn<LogLines>("expected");
        const QString forty(40, QLatin1Char('x'));
        const QString eighty(80, QLatin1Char('y'));
        QTest::newRow("empty") << QList<QString>{} << LogLines{};
        QTest::newRow("short") << QList<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                               << LogLines{{9, QStringLiteral("a, b, c")}};
        QTest::newRow("three of forty") << QList<QString>{forty, forty, forty}
                                        << LogLines{{9, forty + QStringLiteral(", ")}, {9, forty + QStringLiteral(", ")}, {9, forty}};
        QTest::newRow("an overlong text keeps collecting") << QList<QString>{eighty, QStringLiteral("a")}
                                                           << LogLines{{9, eighty + QStringLiteral(", a")}};
    }

    void listsWrapAtTheLogWidth()
    {
        QFETCH(QList<QString>, texts);
        QFETCH(LogLines, expected);
        Controlled c;
        QCOMPARE(runLogOf([&] { formatAndLogList(texts); }), expected);
    }

    void commandLineStartsWithItsHeading()
    {
        Controlled c;
        const QList<QString> lines = c.controller->commandLines(QStringLiteral("/w/roads.zqw"));
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.first(), QStringLiteral("Command line to run this workspace:"));
        QVERIFY(lines.at(1).contains(QStringLiteral("/w/roads.zqw")));
    }

    // The lines are logged, shown in the log window and copied from it: a secret's value never shows.
    void commandLineMasksSecrets_data()
    {
        QTest::addColumn<QString>("guiType");
        QTest::addColumn<QString>("shown");
        QTest::newRow("password") << QStringLiteral("PASSWORD") << QStringLiteral("********");
        QTest::newRow("confirmed password") << QStringLiteral("PASSWORD_CONFIRM") << QStringLiteral("********");
        QTest::newRow("encoded password") << QStringLiteral("PASSWORD_ENCODED") << QStringLiteral("********");
        QTest::newRow("plain text stays") << QStringLiteral("TEXT") << QStringLiteral("hunter2");
    }

    void commandLineMasksSecrets()
    {
        QFETCH(QString, guiType);
        QFETCH(QString, shown);
        Controlled c;
        TLParameterDef definition;
        definition.name = QStringLiteral("API_TOKEN");
        definition.guiType = guiType;
        c.doc->mainDocument()->globalParameterManager()->addGlobalParameter(nullptr, definition.name, QString(), -1,
                                                                           definition, 0, nullptr,
                                                                           QStringLiteral("hunter2"));
        const QList<QString> lines = c.controller->commandLines(QStringLiteral("/w/roads.zqw"));
        const QString line = QStringLiteral("    --API_TOKEN ") + shown;
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
        if (shown != QLatin1String("hunter2"))
            QVERIFY(!lines.join(QLatin1Char(' ')).contains(QLatin1String("hunter2")));
    }
};

ZYV_TEST_MAIN(TestRunNotices)
#include "tst_runnotices.moc"
