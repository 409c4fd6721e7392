/*
 * Covers how the notification widget builds its text and links, how it remembers dismissed
 * notices, and how the list helper shortens and escapes its items. A notice shown with a context
 * can be dismissed, and whether the same context shows again depends on the remembering switch and
 * the save duration. That memory can outlive the widget in the application settings, so it is
 * wiped after each test.
 */
#include "zyvtest.h"

#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvcreatelimitedunorderedlist.h"

#include <QSettings>
#include <QSignalSpy>

class TestBannerNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row as well, so a context dismissed for good in one row cannot hide
    // the notice in the next.
    void cleanup() { QSettings().remove(QStringLiteral("Banner Contexts")); }

    // Links take the place of "%1" (or follow the text), escaped; a click reports the link's id.
    void linksAndDetail()
    {
        QZYVBannerNotificationWidget banner;
        QVERIFY(banner.showNotification(QStringLiteral("Working ... | %1"),
                                        {{QStringLiteral("stop_link"), QStringLiteral("Stop <now>")}},
                                        QStringLiteral("Some detail")));
        QCOMPARE(banner.notificationText(),
                 QStringLiteral("Working ... | <a href=\"stop_link\">Stop &lt;now&gt;</a>"));
        QCOMPARE(banner.detailText(), QStringLiteral("Some detail"));
        QSignalSpy links(&banner, &QZYVBannerNotificationWidget::linkActivated);
        // The argument is the link's id, which is also its href, and not the visible label.
        banner.activateLink(QStringLiteral("stop_link"));
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first().first().toString(), QStringLiteral("stop_link"));
        // New text replaces the whole notice: the detail of the earlier one goes too, as the empty
        // detailText below shows.
        banner.setNotificationText(QStringLiteral("Done."));
        QCOMPARE(banner.notificationText(), QStringLiteral("Done."));
        QCOMPARE(banner.detailText(), QString());
    }

    void contextsRemembered_data()
    {
        QTest::addColumn<bool>("remembering");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("shownAgain");
        QTest::addColumn<bool>("shownInNextSession");
        // With remembering off the duration of 3 has no effect, and the dismissed notice comes
        // back at once.
        QTest::newRow("not remembered") << false << 3 << true << true;
        // Duration 0 keeps the dismissal within the first widget: it refuses the notice, but the
        // next widget shows it.
        QTest::newRow("this session only") << true << 0 << false << true;
        QTest::newRow("for good") << true << 3 << false << false;
    }

    // A notice closed with its context is not shown again while contexts are remembered.
    void contextsRemembered()
    {
        QFETCH(bool, remembering);
        QFETCH(int, duration);
        QFETCH(bool, shownAgain);
        QFETCH(bool, shownInNextSession);
        {
            // This widget is destroyed at the end of the block, before the next one is built,
            // which imitates a new session within one process.
            QZYVBannerNotificationWidget banner;
            banner.setContextRememberingEnabled(remembering);
            banner.setSaveDuration(duration);
            QVERIFY(banner.showNotification(QStringLiteral("<b>Note</b>"), {}, std::nullopt, QStringLiteral("Ctx")));
            QVERIFY(!banner.isHidden());
            banner.dismiss();
            QVERIFY(banner.isHidden());
            // The return value tells whether the notice was shown; false means its context was
            // remembered as dismissed.
            QCOMPARE(banner.showNotification(QStringLiteral("<b>Note</b>"), {}, std::nullopt, QStringLiteral("Ctx")),
                     shownAgain);
        }
        QZYVBannerNotificationWidget next;
        // No save duration is set here, so the result rests on what the first widget left behind.
        next.setContextRememberingEnabled(remembering);
        QCOMPARE(next.showNotification(QStringLiteral("<b>Note</b>"), {}, std::nullopt, QStringLiteral("Ctx")),
                 shownInNextSession);
        // Notices without a context always show.
        QVERIFY(next.showNotification(QStringLiteral("<b>Other</b>")));
    }

    void limitedList_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QStringList{} << 10 << "<ul></ul>";
        QTest::newRow("within the limit") << QStringList{"a", "b"} << 10 << "<ul><li>a</li><li>b</li></ul>";
        // The limit counts real items and the ellipsis comes on top: three items with limit 2 give
        // two items plus one "..." entry.
        QTest::newRow("cut") << QStringList{"a", "b", "c"} << 2 << "<ul><li>a</li><li>b</li><li>...</li></ul>";
        QTest::newRow("escaped") << QStringList{"<x> & y"} << 10 << "<ul><li>&lt;x&gt; &amp; y</li></ul>";
    }

    void limitedList()
    {
        QFETCH(QStringList, items);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(QZYVCreateLimitedUnorderedList(items, limit), expected);
    }
};

ZYV_TEST_MAIN(TestBannerNotification)
#include "tst_bannernotification.moc"
