/*
 * Checks that QZYVStripLinkColorFromHtml takes the text colour out of inline styles on and inside
 * links while the other styles stay. A table of exact input and output strings feeds strip(). A
 * second test passes HTML written by QTextDocument through the function and loads the result into
 * a new document.
 */
#include "zyvtest.h"

#include "widgets/qzyvstriplinkcolorfromhtml.h"

#include <QTextDocument>

class TestStripLinkColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls strip() once per row; the column names and types must match its QFETCH lines.
    void strip_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("expected");

        QTest::newRow("span inside link")
            << "<p><a href=\"https://x.org\"><span style=\" text-decoration: underline; "
               "color:#0000ff;\">x</span></a></p>"
            << false << "<p><a href=\"https://x.org\"><span style=\"text-decoration: underline;\">x</span></a></p>";
        // With both declarations gone the style attribute goes too, leaving a bare span.
        QTest::newRow("span inside link, underline too")
            << "<a href=\"a\"><span style=\" text-decoration: underline; color:#0000ff;\">x</span></a>" << true
            << "<a href=\"a\"><span>x</span></a>";
        // The style is written anew: single quotes become double and the last declaration gains a
        // semicolon.
        QTest::newRow("style of the link itself") << "<a style='color: red; font-weight: bold' href=\"a\">x</a>"
                                                  << false << "<a style=\"font-weight: bold;\" href=\"a\">x</a>";
        QTest::newRow("colour outside links stays")
            << "<span style=\"color:#ff0000;\">red</span> <a href=\"a\">plain</a>" << true
            << "<span style=\"color:#ff0000;\">red</span> <a href=\"a\">plain</a>";
        // background-color ends in color, so the property name has to match as a whole.
        QTest::newRow("background colour stays")
            << "<a href=\"a\"><span style=\"background-color:#ffff00; color:#0000ff;\">x</span></a>" << false
            << "<a href=\"a\"><span style=\"background-color:#ffff00;\">x</span></a>";
        QTest::newRow("several links")
            << "<a href=\"1\" style=\"color:blue\">1</a><a href=\"2\" style=\"COLOR:blue\">2</a>" << false
            << "<a href=\"1\">1</a><a href=\"2\">2</a>";
        QTest::newRow("no links") << "<b>bold</b>" << true << "<b>bold</b>";
        QTest::newRow("empty") << "" << false << "";
    }

    void strip()
    {
        QFETCH(QString, html);
        QFETCH(bool, underline);
        QFETCH(QString, expected);
        QCOMPARE(QZYVStripLinkColorFromHtml(html, underline), expected);
    }

    void documentHtmlLosesOnlyTheLinkColour()
    {
        QTextDocument document;
        document.setHtml(QStringLiteral(
            "See <a href=\"https://example.org\">the page</a> and <span style=\"color:#00ff00\">green</span>."));
        // toHtml() adds a header and styles of its own, so the checks below look for fragments,
        // not one exact string.
        const QString stripped = QZYVStripLinkColorFromHtml(document.toHtml(), false);
        QTextDocument again;
        again.setHtml(stripped);
        QCOMPARE(again.toPlainText(), document.toPlainText());
        QVERIFY(stripped.contains(QStringLiteral("href=\"https://example.org\"")));
        QVERIFY(stripped.contains(QStringLiteral("color:#00ff00")));
        QVERIFY(!stripped.contains(QStringLiteral("color:#0000ff")));
    }
};

ZYV_TEST_MAIN(TestStripLinkColor)
#include "tst_striplinkcolor.moc"
