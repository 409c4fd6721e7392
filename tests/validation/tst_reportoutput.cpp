/*
 * Checks the text of the report lines byte by byte, from the file name through severity, key path
 * and message to the closing parameter and version suffix. Each row fills a MessageDetails step by
 * step, writes one warning or error while standard output is captured, and compares both the
 * output and the returned result. Further tests cover line numbers, the copying style of the
 * functions that extend the details, and the merging of results, where the worst one is kept.
 */
#include "zyvtest.h"

#include "validationfixture.h"

#include "validation/reportoutput.h"

using namespace xform::validation;
using validationtest::CoutCapture;

class TestReportOutput : public QObject
{
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("keyPath");
        QTest::addColumn<int>("version"); // -1: none
        QTest::addColumn<QString>("parameter"); // null: none
        QTest::addColumn<bool>("showWarnings");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("expected");
        // An empty file name leaves the line starting with " : "; the separator is not dropped
        // along with it.
        QTest::newRow("warning with an empty file")
            << "" << QStringList{} << -1 << QString() << true << false << "The change log is empty"
            << QByteArray(" : warning XFORMVAL : The change log is empty\n");
        QTest::newRow("error with key path and version")
            << "Greeter.zqxj" << QStringList{"dataProcessingType"} << 2 << QString() << true << true << "bad type"
            << QByteArray("Greeter.zqxj : error XFORMVAL : Transformer Validation Failed: dataProcessingType: bad type "
                          "[Version 2]\n");
        // The parameter name appears only together with a version, so with the name alone there is
        // no suffix at all.
        QTest::newRow("parameter without version")
            << "x.zqxj" << QStringList{} << -1 << "P" << true << true << "Parameter name is empty"
            << QByteArray("x.zqxj : error XFORMVAL : Transformer Validation Failed: Parameter name is empty\n");
        QTest::newRow("parameter and version, two keys")
            << "/defs/Greeter.zqxj" << QStringList{"upgradeProperties", "replacedBy"} << 3 << "P" << true << false
            << "version key not specified"
            << QByteArray("/defs/Greeter.zqxj : warning XFORMVAL : upgradeProperties: replacedBy: version key not "
                          "specified [Parameter 'P', Version 3]\n");
        // Each text holds something that looks like a QString::arg marker. Filling the line by
        // chained arg() calls would replace "%1" inside the parameter name or message with a later
        // value.
        QTest::newRow("markers in the texts stay intact")
            << "a%2.zqxj" << QStringList{"k%3"} << 3 << "P%1" << true << true << "m%1"
            << QByteArray("a%2.zqxj : error XFORMVAL : Transformer Validation Failed: k%3: m%1 [Parameter 'P%1', "
                          "Version 3]\n");
        // A suppressed warning writes nothing, not even an empty line. The next row shows that the
        // same switch does not silence errors.
        QTest::newRow("warnings not shown")
            << "x.zqxj" << QStringList{} << 1 << QString() << false << false << "quiet" << QByteArray();
        QTest::newRow("errors always shown")
            << "x.zqxj" << QStringList{} << 1 << QString() << false << true << "loud"
            << QByteArray("x.zqxj : error XFORMVAL : Transformer Validation Failed: loud [Version 1]\n");
        // The expected value is given in bytes, so the output must be UTF-8 whatever the local
        // encoding is.
        QTest::newRow("UTF-8") << QString::fromUtf8("caf\xc3\xa9.zqxj") << QStringList{} << -1 << QString() << true
                               << false << QString::fromUtf8("\xe2\x80\x9cquoted\xe2\x80\x9d")
                               << QByteArray("caf\xc3\xa9.zqxj : warning XFORMVAL : \xe2\x80\x9cquoted\xe2\x80\x9d\n");
    }

    void lines()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, keyPath);
        QFETCH(int, version);
        QFETCH(QString, parameter);
        QFETCH(bool, showWarnings);
        QFETCH(bool, isError);
        QFETCH(QString, message);
        QFETCH(QByteArray, expected);
        detail::MessageDetails details;
        details.fileName = file;
        details.showWarnings = showWarnings;
        // Keys are appended from the outermost inwards, the order in which the message later joins
        // them with ": ".
        for (const QString& key : keyPath)
            details = appendJsonKeyPath(details, key);
        if (version >= 0)
            details = setVersion(details, version);
        // isNull() and not isEmpty(): an empty name would still count as given.
        if (!parameter.isNull())
            details = setParameterName(details, parameter);
        CoutCapture capture;
        const ValidationResult result = isError ? writeError(message, details) : writeWarning(message, details);
        // The return value follows the severity even if showWarnings is off, so callers can still
        // count the warning.
        QCOMPARE(result,
                 isError ? ValidationResult::Error : ValidationResult::Warning); // a suppressed warning still counts
        QCOMPARE(capture.bytes(), expected);
    }

    void locations()
    {
        CoutCapture capture;
        // The line number goes in parentheses directly after the file name. Without a file, as in
        // the second call, the number 12 is left out since it would refer to nothing.
        writeCustomBuildStepOutput(QStringLiteral("f.zqxj"), QStringLiteral("m"), false, 12);
        writeCustomBuildStepOutput(std::nullopt, QStringLiteral("m"), true, 12);
        writeCustomBuildStepOutput(QStringLiteral("f.zqxj"), QStringLiteral("%1 : %2"), true, std::nullopt);
        QCOMPARE(capture.bytes(),
                 QByteArray("f.zqxj(12) : warning XFORMVAL : m\n"
                            " : error XFORMVAL : Transformer Validation Failed: m\n"
                            "f.zqxj : error XFORMVAL : Transformer Validation Failed: %1 : %2\n"));
    }

    // Derivations leave their argument unchanged; a later name replaces an earlier one.
    void derivationsCopy()
    {
        // Sibling keys can be derived from one parent this way without undoing the previous step:
        // root keeps its empty path after "a" was added to the copy.
        detail::MessageDetails root;
        const detail::MessageDetails a = appendJsonKeyPath(root, QStringLiteral("a"));
        const detail::MessageDetails b =
            setParameterName(setParameterName(a, QStringLiteral("X")), QStringLiteral("Y"));
        QVERIFY(root.jsonKeyPath.isEmpty());
        QVERIFY(!a.parameterName);
        QCOMPARE(*b.parameterName, QStringLiteral("Y"));
        QCOMPARE(b.jsonKeyPath, QStringList{"a"});
        QCOMPARE(createOutputMessage(QStringLiteral("m"), b), QStringLiteral("a: m"));
    }

    void worstWins()
    {
        // Starts at Ok and only ever rises. After the error, neither Ok nor Warning may lower the
        // result again.
        ValidationResult overall = ValidationResult::Ok;
        updateOverallValidationResult(overall, ValidationResult::Warning);
        QCOMPARE(overall, ValidationResult::Warning);
        updateOverallValidationResult(overall, ValidationResult::Error);
        updateOverallValidationResult(overall, ValidationResult::Ok);
        updateOverallValidationResult(overall, ValidationResult::Warning);
        QCOMPARE(overall, ValidationResult::Error);
    }
};

ZYV_TEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
