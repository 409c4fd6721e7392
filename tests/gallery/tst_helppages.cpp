/*
 * Feeds small inputs to the functions that build help HTML and compares the result, in places
 * character by character, so that even blanks and the order of attributes are fixed. Most tests
 * work on strings alone and start no editor. Two reach shared state: the category test reads the
 * keyword back from the help assistant's singleton, and the template test points ZYV_HOME at a
 * temporary folder while it runs.
 */
#include "zyvtest.h"

#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "widgets/qzyvhelpassistant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Help pages built at run time and the HTML helpers the gallery and the quick-add pane share.
class TestHelpPages : public QObject
{
    Q_OBJECT

private slots:
    // The history is one comma-separated string with three values to a table row. An incomplete
    // group at the end is dropped: five parts give one row, with "2025,bob" left out, and two
    // parts give none.
    void historyRows_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("two parts") << "a,b" << 0;
        QTest::newRow("five parts") << "2024,ann,first,2025,bob" << 1;
        QTest::newRow("six parts") << "2024,ann,first,2025,bob,second" << 2;
    }

    void historyRows()
    {
        QFETCH(QString, history);
        QFETCH(int, rows);
        const QString html = getHtmlFromProperties(QString(), {}, QString(), history, QString(), QString(), QString());
        QCOMPARE(html.count(QStringLiteral("<tr><td>")), rows);
        // The heading is there even when the history yields no row, while the Python section
        // appears only if a value for it is passed.
        QVERIFY(html.contains(QStringLiteral("<h2>Last Save Build</h2>")));
        QVERIFY(!html.contains(QStringLiteral("Python Compatibility")));
    }

    void historyValuesDecoded()
    {
        const QString html = getHtmlFromProperties(QStringLiteral("D"), {QStringLiteral("A"), QStringLiteral("B")},
                                                   QString(), QStringLiteral("2024,ann<space>lee,fixed"), QString(),
                                                   QString(), QStringLiteral("3.11"));
        // The description comes first without a heading, and the categories are joined with a
        // comma and a blank. In the history, the <space> mark is turned back into a real blank.
        QVERIFY(html.startsWith(QStringLiteral("D<h2>Category</h2>A, B")));
        QVERIFY(html.contains(QStringLiteral("<td>ann lee</td>")));
        QVERIFY(html.endsWith(QStringLiteral("<h2>Python Compatibility</h2>3.11")));
        // Called with two arguments, the function adds no further sections, but the Category
        // heading stays even for an empty list.
        QCOMPARE(getHtmlFromProperties(QStringLiteral("x"), {}), QStringLiteral("x<h2>Category</h2>"));
    }

    void categoryHelpKeyword()
    {
        // The slash, the colon and the blank each become an underscore, so ": " gives the two in a
        // row before "Checks".
        QZYVTgUtilities::instance()->showCategoryHelp(QStringLiteral("Data/Quality: Checks"));
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("zqxtopic_Data_Quality__Checks"));
    }

    void tooltipsOnLinks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("expected");
        QTest::newRow("double quoted") << "see <a href=\"https://x.org/a\">x</a>." << QString()
                                       << "see <a title=\"https://x.org/a\" href=\"https://x.org/a\">x</a>.";
        QTest::newRow("single quoted") << "<a class='c' href='zyv://help'>h</a>" << QString()
                                       << "<a title=\"zyv://help\" class='c' href='zyv://help'>h</a>";
        // An href without quotes is recognised too, and its value is quoted in the title. The
        // extra text goes in after the title with its own blanks kept, which is why the expected
        // result has three blanks before style.
        QTest::newRow("with style") << "<a href=u>u</a>"
                                    << " style=\"s\" "
                                    << "<a title=\"u\"   style=\"s\" href=u>u</a>";
        // Links without an href come back unchanged, and so do tags in capitals, as the match is
        // case-sensitive.
        QTest::newRow("no href") << "<a name=\"top\">t</a>" << QString() << "<a name=\"top\">t</a>";
        QTest::newRow("capitals") << "<A HREF=\"u\">u</A>" << QString() << "<A HREF=\"u\">u</A>";
    }

    void tooltipsOnLinks()
    {
        QFETCH(QString, html);
        QFETCH(QString, extra);
        QFETCH(QString, expected);
        QCOMPARE(QZYVTgUtilities::addTooltipsToLinks(html, extra), expected);
    }

    void helpLinkAndTitle()
    {
        QCOMPARE(QZYVTgUtilities::helpLink(QStringLiteral("Help"), QStringLiteral("https://x.org")),
                 QStringLiteral("<p><a href=\"https://x.org\">Help</a></p>"));
        QCOMPARE(getTransformerTitle(QStringLiteral("Roads")), QStringLiteral("<h2>Roads</h2>"));
    }

    void badges_data()
    {
        QTest::addColumn<int>("trust");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("badge");
        QTest::newRow("unknown trust, installed") << 0 << true << QString();
        QTest::newRow("trust 6") << 6 << false << QString();
        QTest::newRow("community") << 2 << false << "Community";
        QTest::newRow("verified at 4") << 4 << false << "Verified";
        QTest::newRow("official installed") << 5 << true << "Official";
    }

    void badges()
    {
        QFETCH(int, trust);
        QFETCH(bool, installed);
        QFETCH(QString, badge);
        const QString row = getPelloxStatusBadges(trust, 42, installed);
        // An empty badge in the data means that no row at all is expected, even for an installed
        // transformer, so the remaining checks do not apply.
        if (badge.isEmpty()) {
            QVERIFY(row.isEmpty());
            return;
        }
        QVERIFY(row.startsWith(QStringLiteral("<div><table><tr style=\"vertical-align: middle;\">")));
        QVERIFY(row.contains(QStringLiteral(">%1</td>").arg(badge)));
        QVERIFY(row.contains(QStringLiteral(">42</td>")));
        QCOMPARE(row.contains(QStringLiteral(">Installed</td>")), installed);
        // A leftover percent sign would be a template placeholder that was not filled in.
        QVERIFY(!row.contains(QLatin1Char('%')));
    }

    void badgeTableTemplate()
    {
        // The numbering of the cells starts at %2, so three cells take %2 to %4.
        QCOMPARE(QZYVTvIduviformerItem::badgeTableTemplate(3),
                 QStringLiteral("<div><table><tr style=\"vertical-align: middle;\">%2%3%4</tr></table></div>"));
    }

    void templatePage()
    {
        QTemporaryDir home;
        QDir().mkpath(home.filePath(QStringLiteral("res")));
        // Has to be set before the first call, as the template is looked up in the res folder
        // below it. The null result is not remembered: once the file exists, the next call finds
        // it.
        qputenv("ZYV_HOME", home.path().toLocal8Bit());
        // The template is read on first use; while it is missing the page is null.
        QVERIFY(QZYVTgUtilities::getTransformerHelpHtml(QStringLiteral("T"), QStringLiteral("B")).isNull());
        QFile file(home.filePath(QStringLiteral("res/transformer_desc_template.htm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>__template_title__</title><body>__template_body__ __template_body__</body>");
        file.close();
        // Both body marks are replaced, not just the first, and the body is inserted as HTML
        // without escaping.
        QCOMPARE(QZYVTgUtilities::getTransformerHelpHtml(QStringLiteral("Roads \xC3\xA9"), QStringLiteral("<p>x</p>")),
                 QStringLiteral("<title>Roads \xC3\xA9</title><body><p>x</p> <p>x</p></body>"));
        // The temporary folder is deleted on return, so the variable must not go on pointing at
        // it.
        qunsetenv("ZYV_HOME");
    }

    void pelloxDescriptions()
    {
        zyv::pellox_rest_api::Cache::Document entry;
        entry.name = QStringLiteral("Roads");
        entry.htmlDescription = QStringLiteral("<h1>About</h1><h4>Keep</h4>");
        QString html, markdown;
        // The top heading is lowered from h1 to h2, while h4 keeps its level.
        QZYVTvIduviformerItem::getPelloxTransformerDescriptions(entry, html, markdown, false);
        QVERIFY(html.startsWith(QLatin1Char('\n')));
        QVERIFY(html.contains(QStringLiteral("<h2>About</h2><h4>Keep</h4>")));
        QVERIFY(markdown.isEmpty());

        entry.htmlDescription.clear();
        entry.markdownDescription = QStringLiteral("## Roads\nText about Roads\n## Usage\nuse it");
        // Still holds the result of the first call; cleared so that finding it empty shows that a
        // description in markdown writes no HTML.
        html.clear();
        QZYVTvIduviformerItem::getPelloxTransformerDescriptions(entry, html, markdown, false);
        QVERIFY(html.isEmpty());
        // The opening heading repeats the entry's name, so it gives way to the HTML title and the
        // "Created By" paragraph. The other heading moves down a level, from "## Usage" to "###
        // Usage". The last check also rules out "### Roads", which contains "## Roads".
        QVERIFY2(markdown.contains(QStringLiteral("<h2>Roads</h2>\n<p>Created By")), qPrintable(markdown));
        QVERIFY2(markdown.contains(QStringLiteral("\nText about Roads\n### Usage\nuse it")), qPrintable(markdown));
        QVERIFY(!markdown.contains(QStringLiteral("## Roads")));
    }
};

ZYV_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
