/*
 * Checks the FormatUtil catalogue against small fixture folders that hold good and deliberately
 * malformed definitions. FormatUtil is a single shared instance: the init step points it at the
 * fixtures, and the tests after it query that loaded state. Qt Test runs the slots in the order of
 * their declaration, and the last one replaces the catalogue with the bundled one, so a test that
 * needs the fixture formats has to stand before it. The test of list entries is independent of
 * this state, as it reads a definition from memory.
 */
#include "zyvtest.h"

#include "catalogue/cataloguejsonfile.h"
#include "catalogue/formatdefinitionreader.h"
#include "catalogue/formatutil.h"
#include "catalogue/zyvdatatypemgr.h"

#include <QSet>
#include <QSignalSpy>

using ui::param::model::FormatUtil;

// The format catalogue over a fixture folder: format information, lookups, custom formats and the
// read errors of malformed definitions.
class TestFormatUtil : public QObject
{
    Q_OBJECT

    FormatUtil& util() { return FormatUtil::instance(); }
    QString folder(const char* name) const
    {
        return zyvtest::dataDir() + QStringLiteral("/fixtures/") + QLatin1String(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The spy has to exist before the first question, since loading happens inside that call
        // and its signal would be missed otherwise.
        QSignalSpy updated(&util(), &FormatUtil::formatsUpdated);
        util().setFolders(folder("formatcatalogue"), folder("userformats"));
        // The first question loads the catalogue.
        QCOMPARE(util().longName(QStringLiteral("ALPHA")), QStringLiteral("Alpha Table Format"));
        QVERIFY(util().formatsLoaded());
        // Setting the folders and loading on demand announce one update together, not one each.
        QCOMPARE(updated.count(), 1);
    }

    // The malformed definitions are left out without keeping the good ones from loading. ROADS
    // comes from the folder of custom formats and is listed along with the others.
    void listsTheReadableDefinitions() { QCOMPARE(util().formatNames(), (QStringList{"ALPHA", "NEEDY", "ROADS"})); }

    void formatInfoKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // The text is a chain of label and pattern pairs separated by bars. The case of the
        // patterns is kept as written, here *.ALP.
        QTest::newRow("extensions") << "ALPHA"
                                    << "FILE_EXTENSIONS"
                                    << "Alpha_Files(*.alpha;*.alp)|*.alpha;*.ALP|All_Files(*)|*";
        QTest::newRow("dataset type") << "ALPHA"
                                      << "DATASET_TYPE"
                                      << "FILE";
        QTest::newRow("format type") << "ALPHA"
                                     << "FORMAT_TYPE"
                                     << "TABULAR";
        QTest::newRow("long name") << "ALPHA"
                                   << "FORMAT_LONG_NAME"
                                   << "Alpha Table Format";
        QTest::newRow("short name") << "ALPHA"
                                    << "FORMAT_NAME"
                                    << "ALPHA";
        QTest::newRow("family") << "ALPHA"
                                << "FORMAT_FAMILY"
                                << "ALPHAFAMILY";
        // A key that is particular to this format is passed on next to the common ones.
        QTest::newRow("own entry") << "ALPHA"
                                   << "SEPARATOR"
                                   << ";";
        QTest::newRow("lower-case name looked up in upper case") << "alpha"
                                                                 << "DATASET_TYPE"
                                                                 << "FILE";
        QTest::newRow("reader only") << "NEEDY"
                                     << "WRITER"
                                     << "NO";
        // The replacement named here turns up again in the message that explains why NEEDY is
        // deprecated.
        QTest::newRow("replacement") << "NEEDY"
                                     << "FORMAT_REPLACED_BY"
                                     << "ALPHA";
        // For a custom format the entry holds the full path of its definition file.
        QTest::newRow("custom format file")
            << "ROADS"
            << "ZDS_FILE" << QString(zyvtest::dataDir() + "/fixtures/userformats/roads.zds");
        QTest::newRow("custom format long name") << "ROADS"
                                                 << "FORMAT_LONG_NAME"
                                                 << "Road Segments";
        // An entry that is not there reads as an empty text, so callers need no separate check
        // before they ask for the value.
        QTest::newRow("no family") << "NEEDY"
                                   << "FORMAT_FAMILY" << QString();
    }

    void formatInfoKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(util().formatInfo(name).value(key), value);
    }

    // An unknown name is an ordinary case for these questions: they answer with empty, false or
    // null, and the caller has to check.
    void unknownFormatsGiveNothing()
    {
        QVERIFY(util().formatInfo(QStringLiteral("NOPE")).isEmpty());
        QVERIFY(util().longName(QStringLiteral("NOPE")).isEmpty());
        QVERIFY(!util().formatInstalled(QStringLiteral("NOPE")));
        QVERIFY(!util().isReader(QStringLiteral("NOPE")));
        QVERIFY(!ZYVDataTypeMgr::create(QStringLiteral("NOPE"), true));
        QVERIFY(FormatUtil::helpContext(QStringLiteral("NOPE"), FormatUtil::ReaderHelp).isEmpty());
    }

    // Each row stands for one malformed fixture file. The line numbers depend on the layout of
    // those files, so editing a fixture means adjusting its row.
    void readErrorsNameFileAndLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("syntax") << "formatcatalogue/formats/broken.json" << 5 << "JSON syntax error";
        QTest::newRow("dataset type") << "formatcatalogue/formats/bad.json" << 5 << "Unknown dataset type 'TAPE'";
        QTest::newRow("duplicate") << "formatcatalogue/formats/duplicate.json" << 2 << "already defined";
        // This error carries -1 in place of a line. The definition can be read as JSON, and the
        // message names the generic type that is not known.
        QTest::newRow("unknown generic type") << "formatcatalogue/formats/strange.json" << -1 << "zyv_quaternion";
        // Problems in the folder of custom formats are collected in the same list as those of the
        // catalogue folder.
        QTest::newRow("not a custom format") << "userformats/readme.zds" << 1 << "Not a custom format";
    }

    void readErrorsNameFileAndLine()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        // The path is compared as text, so it has to be put together from the same data folder
        // that was given to setFolders().
        const QString path = zyvtest::dataDir() + QStringLiteral("/fixtures/") + file;
        QStringList seen;
        bool found = false;
        for (const auto& error : util().readErrors()) {
            // Every error is noted, so that a failing row can print what was reported instead of
            // just saying that nothing matched.
            seen.append(
                QStringLiteral("%1:%2 %3").arg(error.file).arg(error.line).arg(error.messages.join(QLatin1Char(';'))));
            // File, line and message have to match in the same error; matches spread over several
            // errors do not count.
            found = found
                || (error.file == path && error.line == line
                    && error.messages.join(QLatin1Char(' ')).contains(message));
        }
        QVERIFY2(found, qPrintable(seen.join(QLatin1Char('\n'))));
        // Exactly one error for each of the five rows. A further malformed fixture needs a new row
        // and a higher number here.
        QCOMPARE(util().readErrors().size(), 5);
    }

    void answersAboutOneFormat()
    {
        QCOMPARE(util().formatCategories(QStringLiteral("ALPHA")), (QSet<QString>{"Tabular", "Text"}));
        // The extensions are taken from the patterns of FILE_EXTENSIONS: *.ALP is given in lower
        // case and merges with *.alp, and the bare * for all files yields no extension.
        QCOMPARE(util().formatExtensions(QStringLiteral("ALPHA")), (QSet<QString>{"alpha", "alp"}));
        QVERIFY(util().isReader(QStringLiteral("ALPHA")) && util().isWriter(QStringLiteral("ALPHA")));
        QVERIFY(util().formatDependenciesMet(QStringLiteral("ALPHA"), true));
        QVERIFY(util().isPlatformSupported(QStringLiteral("ALPHA")));
        // An empty result means that nothing stands in the way of using the format.
        QVERIFY(util().errorMessages(QStringLiteral("ALPHA"), true).isEmpty());
        QVERIFY(util().isZDSFormat(QStringLiteral("ROADS")) && !util().isZDSFormat(QStringLiteral("ALPHA")));
        // A custom format can be read but not written, as the fixture shows.
        QVERIFY(util().isReader(QStringLiteral("ROADS")) && !util().isWriter(QStringLiteral("ROADS")));
        QCOMPARE(util().formatCategories(QStringLiteral("ROADS")), (QSet<QString>{"Roads", "Vector"}));
        QVERIFY(!util().isZYVPelloxFormat(QStringLiteral("ALPHA")));
        QCOMPARE(FormatUtil::helpContext(QStringLiteral("ALPHA"), FormatUtil::ReaderHelp),
                 QStringLiteral("alpha_reader"));
        // The kind of help may also come as a plain number: 1 leads to the writer's page here, and
        // 6 below leads to the reader's parameters.
        QCOMPARE(FormatUtil::helpContext(QStringLiteral("ALPHA"), 1), QStringLiteral("alpha_writer"));
        QCOMPARE(FormatUtil::helpContext(QStringLiteral("ALPHA"), FormatUtil::FormatHelp), QStringLiteral("alpha"));
        QCOMPARE(FormatUtil::helpContext(QStringLiteral("ALPHA"), 6), QStringLiteral("alpha_reader_params"));
        // ALPHA can be written, yet it has no page for writer parameters, so a caller cannot
        // conclude from isWriter() that there is one.
        QVERIFY(FormatUtil::helpContext(QStringLiteral("ALPHA"), FormatUtil::WriterParametersHelp).isEmpty());
    }

    // NEEDY fails for several reasons at once, and errorMessages() returns them together, keyed by
    // the kind of problem.
    void explainsWhyAFormatIsUnusable()
    {
        QVERIFY(!util().formatDependenciesMet(QStringLiteral("NEEDY"), true));
        QVERIFY(!util().formatDependenciesMet(QStringLiteral("NEEDY"), false)); // cannot write at all
        QVERIFY(!util().isPlatformSupported(QStringLiteral("NEEDY")));
        const auto messages = util().errorMessages(QStringLiteral("NEEDY"), true);
        // The text names the program that is missing, so the user learns what to install.
        QVERIFY(
            messages.value(FormatUtil::MissingDependencies).contains(QStringLiteral("zyv-no-such-program-for-tests")));
        QVERIFY(messages.contains(FormatUtil::PlatformNotSupported));
        // The message for a deprecated format points to the one that replaces it.
        QVERIFY(messages.value(FormatUtil::Deprecated).contains(QStringLiteral("ALPHA")));
    }

    // The reader column gives the direction of use, since a name resolves only if the format can
    // be used that way.
    void resolvesShortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short name") << "ALPHA" << true << "ALPHA";
        QTest::newRow("any case") << "alpha" << false << "ALPHA";
        QTest::newRow("long name") << "alpha table format" << true << "ALPHA";
        QTest::newRow("alias") << "Alpha Format" << false << "ALPHA";
        // The name is right, but NEEDY cannot write. The next row finds the same format as a
        // reader by its long name.
        QTest::newRow("reader-only as writer") << "NEEDY" << false << "";
        QTest::newRow("reader-only as reader") << "Needy Format" << true << "NEEDY";
        QTest::newRow("unknown") << "Gamma" << true << "";
    }

    void resolvesShortNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, reader);
        QFETCH(QString, expected);
        QCOMPARE(FormatUtil::resolveToShortName(name, reader), expected);
    }

    void localizedDatasetTypes()
    {
        QCOMPARE(FormatUtil::localizedDatasetType(QStringLiteral("DATABASE")), QStringLiteral("Database"));
        // The lookup ignores the case of the key.
        QCOMPARE(FormatUtil::localizedDatasetType(QStringLiteral("file")), QStringLiteral("File"));
        // A type without a translation comes back unchanged, so there is something to show in any
        // case.
        QCOMPARE(FormatUtil::localizedDatasetType(QStringLiteral("SOMETHING")), QStringLiteral("SOMETHING"));
    }

    void typeTableOfTheFixture()
    {
        // The small table: int32 has no row in ALPHA, so it widens to the 64-bit row.
        const auto kdqLike = ZYVDataTypeMgr::create(QStringLiteral("NEEDY"), true);
        // The name is given in lower case and found all the same; format() then reports the
        // upper-case name of the definition.
        const auto alpha = ZYVDataTypeMgr::create(QStringLiteral("alpha"), false);
        QVERIFY(kdqLike && alpha);
        QCOMPARE(alpha->format(), QStringLiteral("ALPHA"));
        QCOMPARE(kdqLike->convert(QStringLiteral("zyv_int32"), alpha.get()), QStringLiteral("long"));
        // The width 12 travels through the generic type into the target's chars type, and the next
        // line brings it back the same way.
        QCOMPARE(kdqLike->convert(QStringLiteral("zyv_varchar(12)"), alpha.get()), QStringLiteral("chars(12)"));
        QCOMPARE(alpha->convert(QStringLiteral("chars(12)"), kdqLike.get()), QStringLiteral("zyv_varchar(12)"));
        // The names come in the order of the table and not of the alphabet, and a type with a
        // parameter is listed with the parameter's name in place of a number.
        QCOMPARE(alpha->formatTypeNames(), (QStringList{"text", "long", "chars(width)"}));
    }

    // The aliases are raw JSON that is pasted into a definition, so a row can hold a value of the
    // wrong kind.
    void listEntriesMustHoldTexts_data()
    {
        QTest::addColumn<QByteArray>("aliases");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("readable");
        QTest::newRow("list of texts") << QByteArray(R"(["One", "Two"])") << QStringList{"One", "Two"} << true;
        // An empty list is valid and differs from the null further down, which is refused.
        QTest::newRow("empty list") << QByteArray("[]") << QStringList() << true;
        // A single text is not turned into a list of one.
        QTest::newRow("a single text") << QByteArray(R"("One")") << QStringList() << false;
        // One wrong element spoils the entry; the good text before it is not kept.
        QTest::newRow("a number in the list") << QByteArray(R"(["One", 2])") << QStringList() << false;
        QTest::newRow("null") << QByteArray("null") << QStringList() << false;
    }

    void listEntriesMustHoldTexts()
    {
        QFETCH(QByteArray, aliases);
        QFETCH(QStringList, expected);
        QFETCH(bool, readable);
        const QByteArray json = "{\n  \"name\": \"GAMMA\",\n  \"longName\": \"Gamma\",\n  \"reader\": true,\n"
                                "  \"datasetType\": \"FILE\",\n  \"aliases\": "
            + aliases
            + ",\n"
              "  \"dataTypes\": {\"generic\": true, \"default\": \"zyv_buffer\"}\n}\n";
        CatalogueJsonFile file;
        // Every row is valid JSON, so parsing succeeds also for the refused ones; the kind of
        // value is judged afterwards, when the definition is read.
        QVERIFY(file.parse(json, QStringLiteral("gamma.json")));
        QList<CatalogueReadError> errors;
        const auto def = FormatDefinitionReader::readJson(file, errors);
        // A wrong entry makes the reader return no definition at all, not one without aliases.
        QCOMPARE(bool(def), readable);
        if (readable) {
            QVERIFY(errors.isEmpty());
            QCOMPARE(def->aliases, expected);
        } else {
            // One mistake is reported once, without further errors caused by it.
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().line, 6); // the line of "aliases"
            QCOMPARE(errors.first().messages, QStringList{"'aliases' must be a list of texts"});
        }
    }

    // This has to stay the last test, because the fixture formats are gone afterwards.
    void reloadReplacesTheCatalogue()
    {
        QSignalSpy updated(&util(), &FormatUtil::formatsUpdated);
        util().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), QString());
        util().loadFormats();
        // Changing the folders and loading explicitly announce one update, as loading on demand
        // did in the init step.
        QCOMPARE(updated.count(), 1);
        QVERIFY(util().formatExists(QStringLiteral("CSV")));
        // The new catalogue takes the place of the old one; formats from the earlier folders are
        // not merged into it.
        QVERIFY(!util().formatExists(QStringLiteral("ALPHA")));
        // The five errors of the fixtures are cleared by the reload, and the bundled definitions
        // have to load without a new one.
        QVERIFY(util().readErrors().isEmpty());
    }
};

// The class is declared in this source file, so the output of moc has to be included after it for
// the signals and slots to link.
ZYV_TEST_MAIN(TestFormatUtil)
#include "tst_formatutil.moc"
