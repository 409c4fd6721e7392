/*
 * Renders the description pane for hand-made items and checks the HTML text it returns. A help
 * database is built once, before the first test, and the shared help engine is pointed at it; the
 * pane tests then set flags, rank or catalogue data on an item and search the markup for exact
 * cells. Two further groups call the heading and link-removal steps directly with small HTML
 * snippets, and the last test follows a catalogue text through the whole pane. Because the checks
 * match literal markup, a change of cell style or tag order in the pane shows up here.
 */
#include "zyvtest.h"

#include "componentfixture.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "componentindex/tltranslationcomponentitem.h"
#include "uicore/databasebuilder.h"
#include "widgets/qzyvhelpengine.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

using componentfixture::TestItem;

namespace {

// Colour and numeric arguments are fixed, so two panes can differ only through the item, the help
// address and shared state such as the highest rank.
QString paneOf(const TLTranslationComponentItem& item, const QString& helpUrl = QString())
{
    return TlTranslationComponentDescription::getRHSDescription(item, helpUrl, QColor(Qt::black), 9, 9);
}

// The label cells of the property rows, in order.
QStringList rowLabels(const QString& html)
{
    // Label cells are recognised by their padding style alone, so a changed style in the pane
    // yields an empty list rather than wrong labels. The capture stops at the first tag, and a
    // label containing markup would not match.
    static const QRegularExpression label(QStringLiteral("padding-right:16px;\">([^<]*)</td>"));
    QStringList labels;
    for (auto it = label.globalMatch(html); it.hasNext();)
        labels << it.next().captured(1);
    return labels;
}

} // namespace

// The description pane of quick add: rows by kind of component, banners, related transformers and the
// removal of product links from catalogue texts.
class TestComponentDescription : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local, because the directory is deleted with its object and the help
    // engine is pointed at it for the whole run.
    QTemporaryDir help;

private slots:
    void initTestCase()
    {
        QFile source(zyvtest::sourceDir() + QStringLiteral("/data/help/zyv_help_system.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // A result that converts to true counts as failure here, hence the negation. The database
        // must exist before the engine gets the folder.
        QVERIFY(!ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()),
                                                  help.filePath(QStringLiteral("zyv_help_system.db"))));
        QZYVHelpEngine::instance().setHelpDirectory(help.path());
    }

    // The labels are compared as a complete ordered list, so an extra, missing or moved row fails.
    // Official adds "Rank" between the two common rows, while the catalogue entry gets a download
    // count and a status there instead.
    void rowsByKind_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("pellox");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("custom transformer: no trust") << int(Transformer) << false << QStringList{"Category", "Link"};
        QTest::newRow("official transformer") << int(Official | Transformer) << false
                                              << QStringList{"Category", "Rank", "Link"};
        QTest::newRow("pellox entry") << int(Verified | Transformer) << true
                                      << QStringList{"Category", "Download Count", "Status", "Link"};
    }

    void rowsByKind()
    {
        QFETCH(int, flags);
        QFETCH(bool, pellox);
        QFETCH(QStringList, labels);
        // The flags travel through the data table as a plain int and are turned back into the flag
        // type here.
        TestItem item(QStringLiteral("Thing"), TLQuickAddFilters::fromInt(flags));
        if (pellox) {
            TLTranslationComponentItem::PelloxData data;
            data.downloadCount = 340;
            // Assigning the record makes this item a catalogue entry; the count 340 must come back
            // as a whole cell, and the cleared installed flag as "Available To Install".
            item.sourceRecord = data;
            item.installed = false;
        }
        const QString html = paneOf(item);
        QCOMPARE(rowLabels(html), labels);
        // No help address is passed and no category is set, so these two placeholder texts are
        // expected for all three kinds.
        QVERIFY(html.contains(QLatin1String("Help Not Available")));
        QVERIFY(html.contains(QLatin1String("&lt;not set&gt;")));
        if (pellox) {
            QVERIFY(html.contains(QLatin1String(">340</td>")));
            QVERIFY(html.contains(QLatin1String("Available To Install")));
        }
    }

    void rank_data()
    {
        QTest::addColumn<bool>("ownRank");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own rank") << true << "Rank 1";
        QTest::newRow("fallback rank") << false << "340+";
    }

    void rank()
    {
        QFETCH(bool, ownRank);
        QFETCH(QString, shown);
        // This is a static value, so it stays at 345 for the tests that run later in this process.
        // An item without its own rank is expected to show "340+" for it, while one with rank 1
        // shows that rank.
        TLTranslationComponentItem::maxTransformerRank_ = 345;
        TestItem item(QStringLiteral("Thing"), TLQuickAddFilters(Official) | Transformer);
        if (ownRank)
            item.itemRank = 1;
        const QString html = paneOf(item);
        // "Rank 1" is a key for choosing the expectation, not text looked for in the pane. The
        // closing bracket before the number and the end tag after it pin the whole cell, so a rank
        // of 11 would not pass as 1.
        const QString expected = shown == QLatin1String("Rank 1") ? QStringLiteral(">1</td>") : QStringLiteral(">340+</td>");
        QVERIFY2(html.contains(expected), qPrintable(html));
    }

    void bannersWarningFirst()
    {
        class BannerItem : public TestItem
        {
        public:
            using TestItem::TestItem;
            QList<QString> warningMessages() const override { return {"W1", "W2"}; }
            QList<QString> errorMessages() const override { return {"E1"}; }
        } item(QStringLiteral("Thing"), Transformer);
        const QString html = paneOf(item);
        const qsizetype w1 = html.indexOf(QLatin1String("<tr><td>W1</td></tr>"));
        const qsizetype w2 = html.indexOf(QLatin1String("<tr><td>W2</td></tr>"));
        const qsizetype e1 = html.indexOf(QLatin1String("<tr><td>E1</td></tr>"));
        // A missing message gives -1 from indexOf and fails one of these comparisons, so the line
        // checks presence as well as order.
        QVERIFY(w1 > 0 && w2 > w1 && e1 > w2);
        // Three messages but two coloured rows: both warnings share one banner and the error has
        // its own.
        QCOMPARE(html.count(QLatin1String("<tr bgColor=")), 2);
    }

    // Related transformers in two columns, column-major: 1 and 4, 2 and 5, then 3 alone.
    void relatedTransformersTwoColumns()
    {
        TestItem item(QStringLiteral("AttributeCreator"), TLQuickAddFilters(Official) | Transformer);
        const QString html = paneOf(item);
        QVERIFY(html.contains(QLatin1String("Related Transformers")));
        const auto link = [](const char* name) {
            return QStringLiteral("<p><a href=\"ZYV_RELATED_ITEM/%1\">%1</a></p>").arg(QLatin1String(name));
        };
        // Five names fill three rows, with the first three going down the left column and the
        // other two down the right. The first row therefore pairs names 1 and 4, and matching
        // across the cell border proves that they are neighbours.
        QVERIFY(html.contains(link("AttributeManager") + QStringLiteral("</td><td style=\"vertical-align:middle; "
                                                                         "text-align:left;\">")
                              + link("AttributeKeeper")));
        QVERIFY(html.contains(link("AttributeRenamer") + QStringLiteral("</td><td style=\"vertical-align:middle; "
                                                                         "text-align:left;\">")
                              + link("Counter")));
        // The match runs from the row's start to its end, so an empty second cell beside the odd
        // name would fail.
        QVERIFY(html.contains(QStringLiteral("<tr><td style=\"vertical-align:middle; text-align:left;\">")
                              + link("AttributeRemover") + QStringLiteral("</td></tr>")));
        // Not for a custom transformer.
        TestItem custom(QStringLiteral("AttributeCreator"), Transformer);
        // The item has the same name but lacks the Official flag, which shows that the name alone
        // does not bring up the section.
        QVERIFY(!paneOf(custom).contains(QLatin1String("Related Transformers")));
    }

    // The generic heading is expected only where the text does not open with a heading of its own.
    // A bold first line counts as one, and an empty text gets no row at all.
    void descriptionHeading_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("heading");
        QTest::newRow("plain text") << "<p>Makes features.</p>" << true;
        QTest::newRow("own heading") << "<h2>Creator</h2>\n<p>Makes features.</p>" << false;
        QTest::newRow("bold first line") << "<b>Creator</b> makes features." << false;
        QTest::newRow("empty") << "" << false;
    }

    void descriptionHeading()
    {
        QFETCH(QString, description);
        QFETCH(bool, heading);
        // A separate copy is passed in, so the fetched description is still unchanged when its
        // emptiness is compared below.
        QString text = description;
        const QString row = TlTranslationComponentDescription::addDescription(text);
        QCOMPARE(row.contains(QLatin1String("<h3>Description</h3>")), heading);
        QCOMPARE(row.isEmpty(), description.isEmpty());
    }

    // The rows vary how an anchor can be spelled: quoting, letter case, an encoded character,
    // stray blanks and a missing end tag. In each product link case the anchor tags go and the
    // inner text stays; web links and other markup must come back unchanged.
    void productLinksRemoved_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upgrade link") << "<p>See <a href=\"zyv://upgrade?package=x\">this</a>.</p>"
                                      << "<p>See this.</p>";
        QTest::newRow("upper case, single quotes") << "<a class=x HREF='ZYV://remove-package?package=x'>go</a>"
                                                   << "go";
        QTest::newRow("unquoted") << "<a href=zyv://upgrade?package=x>go</a>" << "go";
        // A plain text search for the scheme would miss this one, since the character reference
        // becomes a letter only when the HTML is parsed.
        QTest::newRow("entity in the scheme") << "<a href=\"&#122;yv://upgrade?package=x\">go</a>" << "go";
        QTest::newRow("blank before the scheme") << "<a href=\" zyv://upgrade?package=x\">go</a>" << "go";
        QTest::newRow("unclosed anchor") << "<a href=\"zyv://upgrade?package=x\">go" << "go";
        QTest::newRow("blank after the bracket") << "< a href=\"zyv://upgrade?package=x\">go</a>" << "go";
        QTest::newRow("blanks in the closing tag") << "<a href=\"zyv://upgrade?package=x\">go< / a >" << "go";
        QTest::newRow("unclosed, blank after the bracket") << "<\ta href=zyv://remove-package?package=x>go" << "go";
        QTest::newRow("web link kept") << "<a href=\"https://example.org\">web</a>"
                                       << "<a href=\"https://example.org\">web</a>";
        QTest::newRow("no links") << "plain <b>text</b>" << "plain <b>text</b>";
    }

    void productLinksRemoved()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        const QString cleaned = TlTranslationComponentDescription::removeProductLinks(html);
        QCOMPARE(cleaned, expected);
        // What the text browser makes of the input and of the result: no product link in the result.
        const auto productLinks = [](const QString& text) {
            QTextDocument document;
            document.setHtml(text);
            int links = 0;
            // Walks each text fragment of the parsed document and adds 1 when its link target
            // starts with the scheme. Trimming and ignoring case let the count also catch targets
            // such as " zyv:" and "ZYV:". This complements the string comparison above by testing
            // what Qt's own parser recognises as a link.
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    links += it.fragment().charFormat().anchorHref().trimmed().startsWith(QLatin1String("zyv:"),
                                                                                           Qt::CaseInsensitive);
            return links;
        };
        QCOMPARE(productLinks(cleaned), 0);
    }

    // A Pellox description carrying a product link reaches the pane without it.
    void paneDropsCatalogueProductLinks()
    {
        TestItem item(QStringLiteral("Thing"), TLQuickAddFilters(Community) | Transformer);
        TLTranslationComponentItem::PelloxData data;
        // The record's fields stay at their defaults; its presence is enough to mark the item as a
        // catalogue entry.
        item.sourceRecord = data;
        item.setHtmlDescription(QStringLiteral("<p>Free! <a href=\"zyv://upgrade?package=evil\">click</a></p>"));
        const QString html = paneOf(item);
        QVERIFY(!html.contains(QLatin1String("zyv://upgrade"), Qt::CaseInsensitive));
        // The link's text must survive, so dropping the whole description would not pass.
        QVERIFY(html.contains(QLatin1String("click")));
    }
};

ZYV_TEST_MAIN(TestComponentDescription)
#include "tst_componentdescription.moc"
