/*
 * Drives a document controller through workspace generation in two ways: with the state of a
 * generation filled in by hand, so that reading directives and ending a generation can be checked
 * alone, and as a whole run that the test waits for. Reading a directives file returns its tokens
 * and, as a side effect, fills the document's user interaction state; ending a generation takes
 * the generated workspace's path and the kept settings from that same state. The tests share one
 * temporary folder and one directives file name, so each test writes its own text before it reads.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "toolkit/tempfiles.h"
#include "uicore/parsabletext.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// The file name is fixed, so a second call with the same folder gives the same path with new text.
// A test must be done with one directives file before it writes the next.
QString genWrite(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("directives.txt"));
    zyvtest::writeAll(path, text);
    return path;
}

// Lists files and folders directly inside the temporary folder, by name. Tests take it before and
// after a generation and compare the two, so a leftover shows up as an extra name.
QStringList genTemporaryEntries()
{
    return QDir(vxk::zyvTempDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

// Generating a workspace from a directives file: the directives the engine command is given, the
// settings kept for the generated readers and writers (never a password), the rewritten file, and the
// end of a generation: the workspace loaded as new, unsaved and without history, or the user told when
// nothing was generated, with the generation's files gone either way.
class TestGeneration : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase()
    {
        // The catalogue is loaded once for the class; the tests then build their documents on it.
        loadCatalogue();
        // A temporary folder of this test's own: other tests use the shared one meanwhile.
        QVERIFY(vxk::setZyvTempDir(QDir::homePath() + QStringLiteral("/temporary")));
    }
    // QtTest calls this before each test function and each data row, so the dialogs recorded and
    // the answers queued by one case do not reach the next.
    void init() { resetInteractions(); }

    // An empty result list stands for a file that gives no generation. An empty writerSettings
    // makes no claim about the writer's settings, because the test then skips that comparison.
    void directives_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QString>("readerSettings");
        QTest::addColumn<QString>("writerSettings");
        QTest::addColumn<bool>("promptPending");
        // The path with a space keeps its quotes in the result, while the plain one has none.
        QTest::newRow("GENERATE in capitals, tokens before it ignored")
            << QByteArray("# a comment\nfirst GENERATE CSV GEOJSON \"/d/my roads.csv\" /t/w.zqw\n")
            << QStringList{"GENERATE", "CSV", "GEOJSON", "\"/d/my roads.csv\"", "/t/w.zqw"}
            << "ZYV_GEOMETRY_HANDLING,Enhanced" << "" << true;
        // The passwords must reach the command but not the settings. The separator shows two
        // encodings of one value: a quoted comma in the command, and <comma> in the settings,
        // where a bare comma already divides names from values. METAFILE has no Source prefix yet
        // is kept for the reader, and SourceEMPTY is passed on but leaves no entry in the
        // settings.
        QTest::newRow("a password passed but not kept")
            << QByteArray("generate CSV NULL a.csv w.zqw --SourceSEPARATOR , --SourceDB_Password s3cret "
                          "--DestPASSWORD x --DestENCODING UTF-8 METAFILE csv.fmf --SourceEMPTY \"\"")
            << QStringList{"generate",         "CSV",    "NULL",        "a.csv", "w.zqw", "--SourceSEPARATOR",
                           "\",\"",            "--SourceDB_Password",   "s3cret", "--DestPASSWORD", "x",
                           "--DestENCODING",   "UTF-8",  "METAFILE",    "csv.fmf", "--SourceEMPTY", ""}
            << "SEPARATOR,<comma>,METAFILE,csv.fmf,ZYV_GEOMETRY_HANDLING,Enhanced" << "ENCODING,UTF-8" << true;
        // The only row that ends with no feature type prompt pending: the two +ID pairs already
        // name the feature types.
        QTest::newRow("two +ID")
            << QByteArray("GENERATE CSV GEOJSON a.csv w.zqw +ID roads +ID \"main streets\"")
            << QStringList{"GENERATE", "CSV", "GEOJSON", "a.csv", "w.zqw", "+ID", "roads", "+ID", "\"main streets\""}
            << "ZYV_GEOMETRY_HANDLING,Enhanced" << "" << false;
        // Five tokens lead (GENERATE, two formats, two paths) and name and value pairs follow.
        // Here three tokens follow, so one empty string is added and the result has nine entries.
        QTest::newRow("an odd count: the last name gets an empty value")
            << QByteArray("GENERATE CSV GEOJSON a.csv w.zqw DestDataset out.geojson LAST")
            << QStringList{"GENERATE", "CSV", "GEOJSON", "a.csv", "w.zqw", "DestDataset", "out.geojson", "LAST", ""}
            << "ZYV_GEOMETRY_HANDLING,Enhanced" << "" << true;
        QTest::newRow("no generation") << QByteArray("CSV GEOJSON a.csv w.zqw") << QStringList{} << "" << "" << true;
        // Four tokens, one less than the five that must lead, so nothing is generated.
        QTest::newRow("short") << QByteArray("GENERATE CSV GEOJSON a.csv") << QStringList{} << "" << "" << true;
        // The length is given because the text holds a zero byte, where a plain literal would be
        // cut: 12 characters before it, the byte itself and 19 after it make 32.
        QTest::newRow("binary") << QByteArray("GENERATE CSV\0GEOJSON a.csv w.zqw", 32) << QStringList{} << "" << ""
                                << true;
    }
    void directives()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, result);
        QFETCH(QString, readerSettings);
        QFETCH(QString, writerSettings);
        QFETCH(bool, promptPending);
        Controlled c;
        const QString path = genWrite(dir_, file);
        QCOMPARE(c.controller->getGenerationDirectivesFromFile(path), result);
        const TLSuperDoc::UserInteractionState& state = c.doc->userInteractionState();
        // Both sides are decoded before comparing, so the row can write the settings in readable
        // form without matching the exact escaping.
        QCOMPARE(ui::core::zyvParsableTextDecode(state.readerGenerationDirectives),
                 ui::core::zyvParsableTextDecode(readerSettings));
        // Searched in the raw settings, for every row, so a password would be noticed even in a
        // row that does not compare the whole text.
        QCOMPARE(state.readerGenerationDirectives.contains(QLatin1String("s3cret")), false);
        QCOMPARE(state.writerGenerationDirectives.contains(QLatin1String("PASSWORD")), false);
        if (!writerSettings.isEmpty())
            QCOMPARE(ui::core::zyvParsableTextDecode(state.writerGenerationDirectives),
                     ui::core::zyvParsableTextDecode(writerSettings));
        QCOMPARE(c.doc->mainDocument()->featureTypePromptPending(), promptPending);
        QVERIFY(!state.generationGeometryAttributeRemoved);
        QCOMPARE(zyvtest::readAll(path), file); // not rewritten
    }

    void theGeometryAttributeIsTakenOff()
    {
        // Taking off one of the two attributes leaves a single word, which no longer needs quotes.
        // Only in this case is the file written back, with an encoding line in front; that line
        // comes before GENERATE and is therefore ignored on the next reading.
        Controlled c;
        const QString path = genWrite(
            dir_, "GENERATE CSV GEOJSON a.csv w.zqw --SourceCSV_EXPOSE_FORMAT_ATTRS \"csv_line zyv_geometry\"");
        const QList<QString> result = c.controller->getGenerationDirectivesFromFile(path);
        // Skips GENERATE, the two formats and the two paths, leaving the pairs.
        QCOMPARE(result.mid(5), (QList<QString>{"--SourceCSV_EXPOSE_FORMAT_ATTRS", "csv_line"}));
        QVERIFY(c.doc->userInteractionState().generationGeometryAttributeRemoved);
        QCOMPARE(zyvtest::readAll(path), QByteArray("#! encoding=\"utf-8\"\nGENERATE CSV GEOJSON a.csv w.zqw "
                                                    "--SourceCSV_EXPOSE_FORMAT_ATTRS csv_line"));
        // Read again, it says the same.
        QCOMPARE(c.controller->getGenerationDirectivesFromFile(path), result);
    }

    void endOfAGeneration()
    {
        // No engine runs here. A saved sample plays the generated workspace, and the state is set
        // to what a generation would have left before endGenerate is called.
        Controlled c;
        buildSample(*c.doc);
        const QString generated = dir_.filePath(QStringLiteral("generated.zqw"));
        QVERIFY(saveSample(generated));
        const QString directives = genWrite(dir_, "GENERATE CSV CSV roads.csv generated.zqw");
        TLSuperDoc::UserInteractionState& state = c.doc->userInteractionState();
        state.generatedWorkspacePath = generated;
        state.generationDirectivesFile = directives;
        state.readerGenerationDirectives = QStringLiteral("SEPARATOR,<comma>");
        state.writerGenerationDirectives = QStringLiteral("ENCODING,UTF-8");
        // Set to false first, so that the true checked below can only come from ending the
        // generation.
        c.doc->mainDocument()->setFeatureTypePromptPending(false);
        c.controller->endGenerate();
        TLMainDoc* main = c.doc->mainDocument();
        QCOMPARE(main->writers().size(), 1);
        QCOMPARE(main->readerGenDirectives(main->readers().first()), QStringLiteral("SEPARATOR,<comma>"));
        QCOMPARE(main->writerGenDirectives(main->writers().first()), QStringLiteral("ENCODING,UTF-8"));
        // The workspace was loaded from a file, but its path must not stick: the user has not
        // chosen where to save it yet.
        QVERIFY(c.doc->pathName().isEmpty());
        // There is nothing to undo, yet the document counts as modified, which marks the new
        // workspace as unsaved.
        QCOMPARE(c.doc->operationStack().count(), 0);
        QVERIFY(c.doc->operationStack().isModified());
        QVERIFY(main->featureTypePromptPending());
        QVERIFY(!QFileInfo::exists(generated));
        QVERIFY(!QFileInfo::exists(directives));
        QVERIFY(c.controller->generationDone());
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    void endWithoutAGeneratedWorkspace()
    {
        Controlled c;
        buildSample(*c.doc);
        const QString directives = genWrite(dir_, "GENERATE CSV CSV roads.csv nothing.zqw");
        // This path is not written by the test, which is how a failed generation looks to
        // endGenerate.
        c.doc->userInteractionState().generatedWorkspacePath = dir_.filePath(QStringLiteral("nothing.zqw"));
        c.doc->userInteractionState().generationDirectivesFile = directives;
        // The answer is queued before the call because the message is shown inside it.
        QZYVInteraction::pushAnswer(QStringLiteral("An error occurred while creating the workspace"),
                                    QStringLiteral("Ok"));
        c.controller->endGenerate();
        QCOMPARE(recordsWith(QStringLiteral("An error occurred while creating the workspace.  Check the log window "
                                            "for more information."))
                     .size(),
                 1);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("information"));
        // The sample's two transformers are still there, so the failure did not replace the open
        // document.
        QCOMPARE(c.doc->mainDocument()->transformerNodes().size(), 2); // untouched
        QVERIFY(!QFileInfo::exists(directives));
    }

    void aWholeGenerationWithTheEngine()
    {
        Started s;
        QVERIFY(s.ok);
        const QString data = dir_.filePath(QStringLiteral("roads.csv"));
        // QFile::copy refuses to overwrite, so a copy from an earlier run must go first.
        QFile::remove(data);
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.csv"), data));
        const QString kept = dir_.filePath(QStringLiteral("kept.zqw"));
        const QByteArray text = "GENERATE CSV GEOJSON " + data.toUtf8() + " " + kept.toUtf8() + " DestDataset "
            + dir_.filePath(QStringLiteral("out.geojson")).toUtf8() + " +ID roads";
        const QString directives = genWrite(dir_, text);
        // Taken after the directives are written and before the generation starts, so the
        // comparison at the end covers just what the generation adds.
        const QStringList temporaries = genTemporaryEntries();
        QVERIFY(s.controller().generateFile(directives));
        // generateFile returns while the generation is still running; the next line keeps the
        // event loop going for up to 60 seconds until it is done.
        QVERIFY(!s.controller().generationDone());
        QTRY_VERIFY_WITH_TIMEOUT(s.controller().generationDone(), 60000);
        TLMainDoc* main = s.doc().mainDocument();
        QCOMPARE(main->readers().size(), 1);
        QCOMPARE(main->writers().size(), 1);
        // One record node for the reader's side and one for the writer's.
        QCOMPARE(main->recordNodeMgr()->getCount(), 2);
        QVERIFY(s.doc().pathName().isEmpty());
        QVERIFY(s.doc().operationStack().isModified());
        QCOMPARE(s.doc().operationStack().count(), 0);
        // The user's files are as they were; the workspace they name is never written; the session's go.
        QCOMPARE(zyvtest::readAll(directives), text);
        QVERIFY(!QFileInfo::exists(kept));
        QCOMPARE(genTemporaryEntries(), temporaries);
    }

    void aGenerationThatCannotStart()
    {
        Started s;
        QVERIFY(s.ok);
        QVERIFY(!s.controller().generateFile(dir_.filePath(QStringLiteral("missing.txt"))));
        // A refused start must leave the controller idle, or it would look as if a generation were
        // still running.
        QVERIFY(s.controller().generationDone());
        const QString shortFile = genWrite(dir_, "GENERATE CSV");
        // This file exists but holds two tokens, so the refusal comes after reading it; the
        // listing shows that no temporary file is left behind.
        const QStringList temporaries = genTemporaryEntries();
        QVERIFY(!s.controller().generateFile(shortFile));
        QVERIFY(s.controller().generationDone());
        QCOMPARE(genTemporaryEntries(), temporaries);
    }
};

ZYV_TEST_MAIN(TestGeneration)
#include "tst_generation.moc"
