/*
 * Compares the shared constants of app/tlconstants.h with literals written out here, so that
 * changing one by accident fails a test. The option words matter most, since other programs and
 * scripts pass them as text on the command line. The tests share no state and can run in any
 * order.
 */
#include "zyvtest.h"

#include "app/tlconstants.h"

#include <cstring>
#include <type_traits>

class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by the "_data" suffix and runs it once per row. Renaming
    // one without the other leaves the test without its data.
    void listBracesWithIndex_data();
    void listBracesWithIndex();
    void defaultLogFile();
    void sharedValuesStayDistinctConstants();
    void builtInCustomFormats();
    void unexpectedInputMarkerIsNarrow();
    void optionWords_data();
    void optionWords();
};

void TestConstants::listBracesWithIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("index 0") << "{0}" << true;
    QTest::newRow("index 12") << "{12}" << true;
    // The expression isn't anchored: an index in braces counts anywhere in the text.
    QTest::newRow("inside a name") << "a{3}b" << true;
    QTest::newRow("empty braces") << "{}" << false;
    QTest::newRow("letter") << "{a}" << false;
    // Digits must reach up to the closing brace, so "{1a}" fails even though it starts like an
    // index.
    QTest::newRow("digit then letter") << "{1a}" << false;
    QTest::newRow("no braces") << "123" << false;
}

void TestConstants::listBracesWithIndex()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    // Checked first because an invalid expression matches nothing, and the rows that expect no
    // match would then pass for the wrong reason.
    QVERIFY(kListBracesWithIndex.isValid());
    QCOMPARE(kListBracesWithIndex.patternOptions(), QRegularExpression::NoPatternOption);
    QCOMPARE(kListBracesWithIndex.match(text).hasMatch(), matches);
}

void TestConstants::defaultLogFile()
{
    // The two values are joined directly, with no separator between folder and file name.
    QCOMPARE(kDefaultLogDirValue + kDefaultLogFileValue, QStringLiteral("$(ZYV_MF_DIR)$(WORKSPACE_NAME).log"));
}

void TestConstants::sharedValuesStayDistinctConstants()
{
    QCOMPARE(kParmPassword, QStringLiteral("PASSWORD"));
    QCOMPARE(kTagPassword, QStringLiteral("PASSWORD"));
    QCOMPARE(kInspectFormat, QStringLiteral("FORMAT"));
    QCOMPARE(kOpenFolderFormat, QStringLiteral("FORMAT"));
    // The texts are equal, but the addresses must differ: neither name may be a reference to the
    // other, so one value can change without the other following.
    QVERIFY(&kParmPassword != &kTagPassword);
    QVERIFY(&kInspectFormat != &kOpenFolderFormat);
}

void TestConstants::builtInCustomFormats()
{
    const QSet<QString> expected{"FALCONVIEW", "GEOHASH", "LANDONLINE",  "GEONET", "OGEOSMS",
                                 "WKB",        "WKT",     "RDB_PROJECT", "SEG-P1"};
    // Sets compare without regard to order, but a name added or dropped on either side fails.
    QCOMPARE(ui::param::model::kBuiltInZDSFormats, expected);
    QVERIFY(ui::param::model::kBuiltInZDSFormats.contains(QStringLiteral("WKT")));
    // Lookup is case-sensitive, so a name has to be in its listed spelling to be recognised as
    // built in.
    QVERIFY(!ui::param::model::kBuiltInZDSFormats.contains(QStringLiteral("wkt")));
}

void TestConstants::unexpectedInputMarkerIsNarrow()
{
    // Removing the extent from a const char array leaves const char, while a pointer would stay a
    // pointer and stop the build here.
    static_assert(std::is_same_v<std::remove_extent_t<decltype(kLogCountUnexpectedInput)>, const char>);
    // sizeof counts the terminating null, so 16 - 1 gives the 15 characters that strlen() must
    // find.
    QCOMPARE(std::strlen(kLogCountUnexpectedInput), sizeof("UnexpectedInput") - 1);
    QCOMPARE(QByteArray(kLogCountUnexpectedInput), QByteArray("UnexpectedInput"));
}

void TestConstants::optionWords_data()
{
    // The constants hold the bare word, without the dash that goes before it on the command line.
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("word");
    QTest::newRow("new tool") << kNewETLToolArg << "NEW-ETL-TOOL";
    QTest::newRow("editing tool") << kEditingETLToolArg << "EDITING-ETL-TOOL";
    QTest::newRow("open temp") << kOpenTempFlag << "OPEN-TEMP";
    QTest::newRow("open as zds") << kOpenAsZDSFlag << "OPEN-AS-ZDS";
    QTest::newRow("convert to zds") << kConvertToZDSFlag << "CONVERT-TO-ZDS";
    QTest::newRow("zds format name") << kZDSFormatNameFlag << "ZDS-FORMAT-NAME";
    QTest::newRow("zds description") << kZDSDescriptionFlag << "ZDS-DESCRIPTION";
    QTest::newRow("convert to zqx") << kConvertToZQXFlag << "CONVERT-TO-ZQX";
    QTest::newRow("zqx subdoc") << kZQXSubDocFlag << "ZQX-SUBDOC";
    QTest::newRow("zqx name") << kZQXTransformerNameFlag << "ZQX-TRANSFORMER-NAME";
    QTest::newRow("zqx category") << kZQXTransformerCategory << "ZQX-CATEGORY";
    QTest::newRow("zqx insert mode") << kZQXTransformerInsertMode << "ZQX-INSERT-MODE";
    QTest::newRow("zqx location") << kZQXTransformerLocation << "ZQX-LOCATION";
    QTest::newRow("zqx blocked looping") << kZQXEnableBlockedLooping << "ZQX-ENABLE-BLOCKED-LOOPING";
    QTest::newRow("zqx open exported") << kZQXTransformerOpenExported << "ZQX-OPEN-EXPORTED";
    QTest::newRow("compare") << kCompareArg << "COMPARE";
    QTest::newRow("compare title 1") << kCompareTitle1Arg << "COMPARE-TITLE1";
    QTest::newRow("compare title 2") << kCompareTitle2Arg << "COMPARE-TITLE2";
    QTest::newRow("compare base") << kCompareBaseArg << "COMPARE-BASE";
    QTest::newRow("compare base title") << kCompareBaseTitleArg << "COMPARE-BASE-TITLE";
    QTest::newRow("merge target") << kMergeTargetArg << "MERGE-TARGET";
    QTest::newRow("title override") << kTitleOverrideArg << "TITLE-OVERRIDE";
    // Some words use underscores and others hyphens. The spelling is part of the command line and
    // can't be made uniform without breaking callers.
    QTest::newRow("gui passthru") << kGUIPassThruFlag << "GUI_PASSTHRU";
    QTest::newRow("immediate shutdown") << kImmediateShutdownFlag << "IMMEDIATE-SHUTDOWN";
    QTest::newRow("force recovery file") << kTL_ForceRecoveryFile << "FORCE-RECOVERY-FILE";
    QTest::newRow("version") << kVersionFlag << "ZYV_VERSION";
    QTest::newRow("temp directory") << kTempDirectoryArg << "ZYV-TEMP";
    QTest::newRow("force open") << kForceOpenFlag << "FORCE_OPEN";
    QTest::newRow("dont query on install") << kDontQueryOnInstall << "DONT_QUERY_ON_INSTALL";
    QTest::newRow("exit code dump file") << kExitCodeDumpFile << "EXITCODE-DUMPFILE";
}

void TestConstants::optionWords()
{
    QFETCH(QString, constant);
    QFETCH(QString, word);
    QCOMPARE(constant, word);
}

ZYV_TEST_MAIN(TestConstants)
#include "tst_constants.moc"
#include <QRegularExpression>
#include <QSet>
