/*
 * Checks the installed help from three sides: which topics have a page in the help folder, what
 * text InstalledHelpPages generates, and how it writes a folder of pages. initTestCase loads the
 * catalogue and points the shared QZYVHelpEngine at the help folder; the two topic tests then ask
 * that engine for keywords. They gather the missing topics and fail once with the whole list. The
 * page and function tests read returned strings, and the writing test works in a temporary folder.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"

#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "gallery/installedhelppages.h"
#include "gallery/qzyvtgutilities.h"
#include "toolkit/zyvhome.h"
#include "widgets/qzyvhelpengine.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

// The installed help: the pages the build makes from the catalogues and the hand-written ones, read from
// the help folder the programs read (the product home's "help").
class TestInstalledHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs initTestCase once before the first test, so the catalogue singleton is
        // filled before the tests read it.
        zyvtest::loadCatalogue();
        QZYVHelpEngine::instance().setHelpDirectory(QDir(vxk::zyvHome()).filePath(QStringLiteral("help")));
    }

    // Every transformer of the catalogue, and every category and format help topic, has its installed page.
    void everyCatalogueTopicHasItsPage()
    {
        const TransformerMgr& catalogue = TransformerMgr::instance();
        QStringList missing;
        for (const QString& name : catalogue.getTransformerNames()) {
            const TransformerCfg* cfg = catalogue.getTransformer(name, ITransformerMgr::NEWEST_VERSION);
            // QVERIFY leaves the function when it fails, so first() below is not called on an
            // empty list.
            QVERIFY(cfg && !cfg->getHelpContexts().isEmpty());
            // The keyword is the first member of the first help context; further contexts of a
            // transformer are not looked up.
            if (!QZYVHelpEngine::instance().hasKeyword(cfg->getHelpContexts().first().first))
                missing << cfg->getHelpContexts().first().first;
        }
        // With no names the loop above would not run and missing would stay empty, a pass that
        // proves nothing. 50 names fail here, 51 pass.
        QVERIFY(catalogue.getTransformerNames().size() > 50);
        for (const QString& category : catalogue.getCategories())
            if (!QZYVHelpEngine::instance().hasKeyword(QZYVTgUtilities::categoryHelpKeyword(category)))
                missing << QZYVTgUtilities::categoryHelpKeyword(category);
        // A format can carry several topics. Each one that is not empty is looked up; empty ones
        // are passed over.
        for (const QString& format : ui::param::model::FormatUtil::instance().formatNames())
            for (const QString& topic : ui::param::model::FormatUtil::instance().definition(format)->helpContexts)
                if (!topic.isEmpty() && !QZYVHelpEngine::instance().hasKeyword(topic))
                    missing << topic;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // Every help topic the programs name in their code has a page: a dialog's help button, F1, the Help
    // menus, a message's help link.
    void everyTopicTheProgramsNameHasAPage()
    {
        // The quotes belong to the match, so the whole string literal must be a topic, and its
        // last character must be a letter or digit. "tl_index" yields tl_index, while a prefix
        // such as "tl_page_" yields nothing.
        static const QRegularExpression literal(QStringLiteral("\"((?:tl|qt)_[A-Za-z0-9_]*[A-Za-z0-9])\""));
        static const QRegularExpression link(QStringLiteral("zyvhelp://((?:tl|qt)_[A-Za-z0-9_]*[A-Za-z0-9])"));
        const QDir source(zyvtest::sourceDir());
        // A set, so a topic named in several files is looked up and reported once.
        QSet<QString> topics;
        for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // The names are tested at the top level only: build-debug is skipped, but a tests
            // folder deeper down is still read. A topic named just in the skipped folders needs no
            // page.
            if (folder.startsWith(QLatin1String("build")) || folder == QLatin1String("tests") || folder == QLatin1String("bench")
                || folder == QLatin1String("data") || folder.startsWith(QLatin1Char('.')))
                continue;
            QDirIterator files(source.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString text = QString::fromUtf8(zyvtest::readAll(files.next()));
                // Both patterns keep the topic in capture group 1, so one loop serves them.
                for (const QRegularExpression* pattern : {&literal, &link})
                    for (auto it = pattern->globalMatch(text); it.hasNext();)
                        topics.insert(it.next().captured(1));
            }
        }
        // Names of temporary files and of canvas items, not topics.
        for (const QString& other : {QStringLiteral("tl_fetch_XXXXXX"), QStringLiteral("tl_publish_XXXXXX")})
            topics.remove(other);
        // Proves that the scan read real sources and found both prefixes; an empty set would pass
        // the check below.
        QVERIFY(topics.contains(QStringLiteral("tl_index")) && topics.contains(QStringLiteral("qt_contents")));
        QStringList missing;
        for (const QString& topic : std::as_const(topics))
            if (!QZYVHelpEngine::instance().hasKeyword(topic))
                missing << topic;
        // QSet has no stable order; sorting keeps the failure message the same from run to run.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // A transformer's page says what it does, its ports as the canvas names them, its parameters and the
    // form their values take.
    void transformerPageTellsPortsParametersAndForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("says");
        // The expected texts are pieces of HTML, so "<b>Passed</b>" asks for the port's name in
        // bold and not just for the word somewhere on the page.
        QTest::newRow("Tester") << "Tester"
                                << QStringList{"Tests each feature", "<b>Passed</b>", "<b>Failed</b>", "<b>Test Conditions</b>",
                                               "each three fields separated by commas", "One of: All Tests Pass, Any Test Passes",
                                               "Default: All Tests Pass", "tl_expression_functions.html"};
        QTest::newRow("Sorter") << "Sorter" << QStringList{"<b>Sort By</b>", "pop_millions,numeric,descending"};
        QTest::newRow("VertexCreator") << "VertexCreator"
                                       << QStringList{"<b>X Value</b>", "A number, or a value from each feature", "@Value(lon)"};
        QTest::newRow("deprecated, and what replaces it")
            << "AttributeRenamer" << QStringList{"Deprecated", "zqx_AttributeManager.html", "park_name,name"};
        QTest::newRow("one the engine refuses") << "PythonCaller" << QStringList{"does not run it"};
    }

    // Runs once for each data row. The page is generated here from the loaded catalogue, not read
    // from the help folder, so a stale installed page cannot change the result.
    void transformerPageTellsPortsParametersAndForms()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, says);
        const TransformerCfg* cfg = TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        QVERIFY(cfg);
        const QString page = InstalledHelpPages::transformerPage(*cfg, TransformerMgr::instance());
        for (const QString& text : says)
            QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral("\n") + page));
        // What the user reads, never the parameters' own names.
        QVERIFY(!page.contains(QStringLiteral("XFORMER_NAME")));
    }

    // The engine's functions, listed from the engine.
    void functionsPageListsTheEngineFunctions()
    {
        const QString page = InstalledHelpPages::functionsPage();
        QVERIFY(page.contains(QStringLiteral("@Value(name)")));
        QVERIFY(page.contains(QStringLiteral("@Evaluate(expression)")));
        // Without a parameter list, unlike the two above, so the check does not depend on how the
        // arguments are written.
        QVERIFY(page.contains(QStringLiteral("@round")));
    }

    // A build keeps the hand-written pages and drops the pages of the build before that it no longer makes.
    void writingReplacesOnlyItsOwnPages()
    {
        QTemporaryDir folder;
        // Put in the folder before the first write and never passed to write(), so it stands for a
        // hand-written page.
        QVERIFY(zyvtest::writeAll(folder.filePath(QStringLiteral("tl_index.html")), "<h1>mine</h1>"));
        QString error;
        // The first build makes both pages, which gives the second one something to drop.
        QVERIFY(InstalledHelpPages::write(folder.path(), {{"zqx_Old.html", "old"}, {"zqx_Kept.html", "kept"}}, &error));
        // zqx_Old.html is left out and zqx_Kept.html has new text: the first must disappear and
        // the second must be overwritten.
        QVERIFY(InstalledHelpPages::write(folder.path(), {{"zqx_Kept.html", "kept again"}}, &error));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("zqx_Old.html"))));
        QCOMPARE(zyvtest::readAll(folder.filePath(QStringLiteral("zqx_Kept.html"))), QByteArray("kept again"));
        QCOMPARE(zyvtest::readAll(folder.filePath(QStringLiteral("tl_index.html"))), QByteArray("<h1>mine</h1>"));
        // The manifest holds one file name per line and just the latest build's pages; neither the
        // dropped page nor the hand-written one is listed.
        QCOMPARE(zyvtest::readAll(folder.filePath(QString::fromLatin1(InstalledHelpPages::kManifest))),
                 QByteArray("zqx_Kept.html\n"));
    }
};

ZYV_TEST_MAIN(TestInstalledHelpPages)
#include "tst_installedhelppages.moc"
