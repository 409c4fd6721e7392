/*
 * Feeds argument lists to the command line parser and compares the file, the flags and the values
 * it stores. Qt Test runs parse() and versionLoadOption() once per row of the table in the _data
 * function of the same name. The rows fix the rules: the program path is skipped, up to two
 * leading dashes are removed and the name is put in upper case, an option takes at most one value,
 * and the first argument left over is the file. An object parses only once, so each case starts
 * with a new one.
 */
#include "zyvtest.h"

#include "app/qzyvcommandlineinfo.h"
#include "app/tlapp.h"
#include "app/tlconstants.h"

using StringHash = QHash<QString, QString>;
// Lets a table column hold the hash. The alias is needed because the comma in the template type
// would split the macro's argument.
Q_DECLARE_METATYPE(StringHash)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void secondParseChangesNothing();
    void readsTheApplicationArguments();
    void versionLoadOption_data();
    void versionLoadOption();
};

// A QSet has no fixed order, so the flags are sorted before they are compared. The expected lists
// in the table must be in ascending order too.
static QStringList sortedFlags(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<StringHash>("values");

    QTest::newRow("nothing") << QStringList{} << QString() << QStringList{} << StringHash{};
    QTest::newRow("file only") << QStringList{"/data/a.zqw"} << "/data/a.zqw" << QStringList{} << StringHash{};
    // COMPARE takes a.zqw as its value, which leaves b.zqw as the first free argument and so the
    // file.
    QTest::newRow("two dashes, value, then file") << QStringList{"--compare", "a.zqw", "b.zqw"} << "b.zqw"
                                                  << QStringList{"COMPARE"} << StringHash{{"COMPARE", "a.zqw"}};
    QTest::newRow("one dash, mixed case")
        << QStringList{"-Compare", "a.zqw"} << QString() << QStringList{"COMPARE"} << StringHash{{"COMPARE", "a.zqw"}};
    QTest::newRow("option without value before option with value")
        << QStringList{"-X", "-Y", "v"} << QString() << QStringList{"X", "Y"} << StringHash{{"Y", "v"}};
    QTest::newRow("second free argument ignored")
        << QStringList{"first.zqw", "second.zqw"} << "first.zqw" << QStringList{} << StringHash{};
    QTest::newRow("free argument after option is its value, not the file")
        << QStringList{"-TITLE-OVERRIDE", "My Title", "w.zqw"} << "w.zqw" << QStringList{"TITLE-OVERRIDE"}
        << StringHash{{"TITLE-OVERRIDE", "My Title"}};
    QTest::newRow("an option takes at most one value")
        << QStringList{"-ZYV-TEMP", "/tmp/x", "w.zqw", "extra"} << "w.zqw" << QStringList{"ZYV-TEMP"}
        << StringHash{{"ZYV-TEMP", "/tmp/x"}};
    // The empty flag takes no value, unlike a named option, so w.zqw stays free and becomes the
    // file.
    QTest::newRow("lone dash is an empty flag without value")
        << QStringList{"-", "w.zqw"} << "w.zqw" << QStringList{""} << StringHash{};
    QTest::newRow("double dash alone is an empty flag too")
        << QStringList{"--", "w.zqw"} << "w.zqw" << QStringList{""} << StringHash{};
    // Two dashes are removed and the third becomes part of the name: "---x" gives "-X".
    QTest::newRow("three dashes keep one") << QStringList{"---x"} << QString() << QStringList{"-X"} << StringHash{};
    QTest::newRow("given twice: one flag, later value")
        << QStringList{"-TITLE-OVERRIDE", "one", "--title-override", "two"} << QString()
        << QStringList{"TITLE-OVERRIDE"} << StringHash{{"TITLE-OVERRIDE", "two"}};
    // The second occurrence has nothing after it and leaves the stored value alone; it does not
    // clear it.
    QTest::newRow("given twice, second without value keeps the first value")
        << QStringList{"-EXITCODE-DUMPFILE", "f", "-EXITCODE-DUMPFILE"} << QString() << QStringList{"EXITCODE-DUMPFILE"}
        << StringHash{{"EXITCODE-DUMPFILE", "f"}};
    QTest::newRow("a value option takes a value beginning with a dash")
        << QStringList{"-EXITCODE-DUMPFILE", "-out.txt"} << QString() << QStringList{"EXITCODE-DUMPFILE"}
        << StringHash{{"EXITCODE-DUMPFILE", "-out.txt"}};
    // The options that need a value take the next argument unchanged, dashes and case included.
    // Parsing then goes on normally, so FORCE_OPEN is still seen as a flag.
    QTest::newRow("names handed to a second instance may begin with a dash")
        << QStringList{"/tmp/x.zqx", "-ZQX-SUBDOC", "-roads", "-ZQX-TRANSFORMER-NAME", "--roads", "-ZQX-LOCATION", "",
                       "-FORCE_OPEN"}
        << "/tmp/x.zqx" << QStringList{"FORCE_OPEN", "ZQX-LOCATION", "ZQX-SUBDOC", "ZQX-TRANSFORMER-NAME"}
        << StringHash{{"ZQX-SUBDOC", "-roads"}, {"ZQX-TRANSFORMER-NAME", "--roads"}, {"ZQX-LOCATION", ""}};
    // The second option is used up as a value and never becomes a flag, so "d" is free and ends up
    // as the file.
    QTest::newRow("a value option followed by an option takes it as its value")
        << QStringList{"-ZDS-FORMAT-NAME", "-ZDS-DESCRIPTION", "d"} << "d" << QStringList{"ZDS-FORMAT-NAME"}
        << StringHash{{"ZDS-FORMAT-NAME", "-ZDS-DESCRIPTION"}};
    // OPEN-AS-ZDS stops at the dash and stays without a value. FORCE_OPEN then takes w.zds, which
    // is why no file is left.
    QTest::newRow("an option of optional value is ended by a dash")
        << QStringList{"-OPEN-AS-ZDS", "-FORCE_OPEN", "w.zds"} << QString() << QStringList{"FORCE_OPEN", "OPEN-AS-ZDS"}
        << StringHash{{"FORCE_OPEN", "w.zds"}};
    QTest::newRow("a flag is ended by a dash")
        << QStringList{"-IMMEDIATE-SHUTDOWN", "-x"} << QString() << QStringList{"IMMEDIATE-SHUTDOWN", "X"}
        << StringHash{};
    QTest::newRow("option as last argument has no value")
        << QStringList{"w.zqw", "-COMPARE"} << "w.zqw" << QStringList{"COMPARE"} << StringHash{};
    QTest::newRow("empty argument after option is its value")
        << QStringList{"-OPEN-AS-ZDS", "", "w.zqw"} << "w.zqw" << QStringList{"OPEN-AS-ZDS"}
        << StringHash{{"OPEN-AS-ZDS", ""}};
    QTest::newRow("empty free argument is no file")
        << QStringList{"", "w.zqw"} << "w.zqw" << QStringList{} << StringHash{};
    QTest::newRow("underscores and digits kept")
        << QStringList{"p.zpkg", "-zyv_version", "12", "-force_open"} << "p.zpkg"
        << QStringList{"FORCE_OPEN", "ZYV_VERSION"} << StringHash{{"ZYV_VERSION", "12"}};
    QTest::newRow("value keeps its case")
        << QStringList{"-COMPARE-TITLE1", "Before Edit"} << QString() << QStringList{"COMPARE-TITLE1"}
        << StringHash{{"COMPARE-TITLE1", "Before Edit"}};
    // The last option takes the path as its value, so the file stays empty; a caller has to look
    // for the path under ZQX-OPEN-EXPORTED.
    QTest::newRow("flag-only option swallows a following free argument")
        << QStringList{"-CONVERT-TO-ZQX",    "-ZQX-SUBDOC", "Sub", "-ZQX-CATEGORY", "Cat",
                       "-ZQX-OPEN-EXPORTED", "/w/x.zqw"}
        << QString() << QStringList{"CONVERT-TO-ZQX", "ZQX-CATEGORY", "ZQX-OPEN-EXPORTED", "ZQX-SUBDOC"}
        << StringHash{{"ZQX-SUBDOC", "Sub"}, {"ZQX-CATEGORY", "Cat"}, {"ZQX-OPEN-EXPORTED", "/w/x.zqw"}};
    QTest::newRow("unknown words are kept") << QStringList{"-NO-SUCH-OPTION", "v"} << QString()
                                            << QStringList{"NO-SUCH-OPTION"} << StringHash{{"NO-SUCH-OPTION", "v"}};
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QStringList, flags);
    QFETCH(StringHash, values);

    QZYVCommandLineInfo info;
    QVERIFY(info.notYetParsed);
    info.parseCommandLine(QStringList{QStringLiteral("/usr/bin/zyvtrellan")} + arguments);
    QVERIFY(!info.notYetParsed);
    QCOMPARE(info.file, file);
    QCOMPARE(sortedFlags(info.flags), flags);
    QCOMPARE(info.values, values);
    // Checks the expected keys against the parsed flags. Since the values were found equal above,
    // this holds for the parsed values as well.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY2(info.flags.contains(it.key()), "every value belongs to a flag");
    for (const QString& flag : flags)
        QVERIFY(info.isParameterSpecified(flag));
}

// Neither another list nor the call without arguments may alter the first result. The option
// stands last in the first list and so has no value, which is why the values must still be empty.
void TestCommandLine::secondParseChangesNothing()
{
    QZYVCommandLineInfo info;
    info.parseCommandLine({"zyvtrellan", "a.zqw", "-IMMEDIATE-SHUTDOWN"});
    info.parseCommandLine({"zyvtrellan", "-COMPARE", "x", "b.zqw"});
    info.parseCommandLine();
    QCOMPARE(info.file, QStringLiteral("a.zqw"));
    QCOMPARE(sortedFlags(info.flags), QStringList{kImmediateShutdownFlag});
    QVERIFY(info.values.isEmpty());
    // Exact, case-sensitive membership: callers pass the upper-case words.
    QVERIFY(info.isParameterSpecified(kImmediateShutdownFlag));
    QVERIFY(!info.isParameterSpecified(QStringLiteral("immediate-shutdown")));
}

void TestCommandLine::readsTheApplicationArguments()
{
    // The test program itself was started without free arguments or options words of ours.
    QZYVCommandLineInfo info;
    // Called without a list, the parser takes the arguments of the running application. Comparing
    // with an object given those arguments explicitly keeps the test valid however the test
    // program was started.
    info.parseCommandLine();
    QVERIFY(!info.notYetParsed);
    QZYVCommandLineInfo same;
    same.parseCommandLine(QCoreApplication::arguments());
    QCOMPARE(info.file, same.file);
    QCOMPARE(info.flags, same.flags);
    QCOMPARE(info.values, same.values);
}

// The option is -1 whenever no usable number was given. 4294967296 is 2 to the power of 32 and
// would become 0 if it were simply cut to 32 bits, so that row catches a conversion without a
// range check; 2147483647 is the last value that fits.
void TestCommandLine::versionLoadOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("option");
    QTest::newRow("absent") << QStringList{"w.zqw"} << -1;
    QTest::newRow("number") << QStringList{"-ZYV_VERSION", "12"} << 12;
    QTest::newRow("flag without value") << QStringList{"w.zqw", "-ZYV_VERSION"} << -1;
    QTest::newRow("not a number") << QStringList{"-ZYV_VERSION", "twelve"} << -1;
    QTest::newRow("hexadecimal is not base 10") << QStringList{"-ZYV_VERSION", "0x10"} << -1;
    QTest::newRow("does not fit an int") << QStringList{"-ZYV_VERSION", "4294967296"} << -1;
    QTest::newRow("largest int") << QStringList{"-ZYV_VERSION", "2147483647"} << 2147483647;
}

void TestCommandLine::versionLoadOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, option);
    QZYVCommandLineInfo info;
    info.parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    // A static call that needs only the parsed command line, so no application object is created
    // here.
    QCOMPARE(TLApp::versionLoadOption(info), option);
}

ZYV_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
#include <QHash>
#include <QSet>
