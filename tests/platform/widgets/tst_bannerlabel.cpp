/*
 * Checks that a banner label turns a style number into a border colour and that a clicked link is
 * opened for some schemes and refused for others. Both tests are table-driven: the _data slot
 * fills the rows, and the slot of the same name runs once per row and fetches the columns by name.
 * Opened links are read back from a list outside the label, so the link test empties it before
 * each click.
 */
#include "zyvtest.h"

#include "widgets/qzyvbannerlabel.h"
#include "widgets/qzyvopenurl.h"

#include <QUrl>

class TestBannerLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("border");

        QTest::newRow("information") << 0 << 0 << "#0078d4";
        QTest::newRow("warning") << 1 << 1 << "#e0b100";
        QTest::newRow("error") << 2 << 2 << "#d13438";
        // Numbers outside 0 to 2 are corrected on the way in: 7 and -1 both read back as 0.
        QTest::newRow("unknown reads as information") << 7 << 0 << "#0078d4";
        QTest::newRow("negative reads as information") << -1 << 0 << "#0078d4";
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        QFETCH(QString, border);
        QZYVBannerLabel banner(style);
        QCOMPARE(banner.bannerStyle(), expected);
        QVERIFY(banner.styleSheet().contains(border));

        // Restyling replaces the look.
        banner.setBannerStyle(expected == QZYVBannerLabel::kError ? QZYVBannerLabel::kWarning : QZYVBannerLabel::kError);
        QVERIFY(!banner.styleSheet().contains(border));
    }

    void linksOpenOnlyWhenSafe_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");

        QTest::newRow("https") << "https://example.org/help" << true;
        QTest::newRow("mailto") << "mailto:support@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }

    void linksOpenOnlyWhenSafe()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QZYVBannerLabel banner(QZYVBannerLabel::kWarning);
        banner.setText(QStringLiteral("See <a href=\"%1\">here</a>").arg(link));
        // With this property on, QLabel would open the link itself and not emit linkActivated, so
        // the label's own scheme check would be bypassed.
        QVERIFY(!banner.openExternalLinks());
        QZYVClearOpenedUrls();
        Q_EMIT banner.linkActivated(link);
        QCOMPARE(QZYVOpenedUrls().contains(QUrl(link)), opened);
        // The count also catches a link opened twice or a different address opened in its place.
        QCOMPARE(QZYVOpenedUrls().size(), opened ? 1 : 0);
    }
};

ZYV_TEST_MAIN(TestBannerLabel)
#include "tst_bannerlabel.moc"
