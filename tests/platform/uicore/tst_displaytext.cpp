/*
 * Covers small text helpers for the user interface, the server-macro check, the list of recent
 * searches and delayed connections. The text tests are plain tables of input and result. The
 * search test works on static state of SettingsManager, so its steps build on one another and
 * their order matters. The last test runs a real QTimer and therefore needs the event loop, which
 * QSignalSpy::wait turns.
 */
#include "zyvtest.h"

#include "uicore/builtinmacros.h"
#include "uicore/displaytext.h"
#include "uicore/settingsmanager.h"
#include "uicore/timedconnect.h"

#include <QSignalSpy>

namespace {

// Counts its calls. It does without Q_OBJECT because ping is handed over as a member-function
// pointer, not by name.
class DisplayTextReceiver : public QObject
{
public:
    void ping() { ++calls; }
    int calls = 0;
};

} // namespace

class TestDisplayText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void truncation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::newRow("fits") << "abc" << 3 << "abc";
        // The ellipsis counts towards the length: a limit of 4 leaves three letters and one
        // character for the ellipsis.
        QTest::newRow("cut with an ellipsis") << "abcdef" << 4 << QStringLiteral("abc") + QChar(0x2026);
        QTest::newRow("no room") << "abc" << 0 << "";
    }

    void truncation()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, result);
        QCOMPARE(ui::core::truncateAddEllipsis(text, length), result);
    }

    void nonWrappingHtml()
    {
        // A blank becomes a no-break space, the slash gets a word joiner (8288) on each side, and
        // the hyphen becomes the non-breaking one (8209), so no place is left where a line could
        // wrap.
        QCOMPARE(ui::core::nonWrappingHTML(QStringLiteral("a b/c-d")),
                 QStringLiteral("a&nbsp;b&#8288;/&#8288;c&#8209;d"));
        QCOMPARE(ui::core::makePrompt(QStringLiteral("Value")), QStringLiteral("Value:"));
        // A colon that is already there is not doubled, so makePrompt may be applied twice.
        QCOMPARE(ui::core::makePrompt(QStringLiteral("Value:")), QStringLiteral("Value:"));
        QCOMPARE(ui::core::noPrompt(QStringLiteral("&Find:")), QStringLiteral("&Find"));
    }

    void camelCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("two words") << "road_type" << "Road Type";
        QTest::newRow("one word") << "width" << "Width";
        QTest::newRow("empty words dropped") << "_road__type_" << "Road Type";
        // Only the first letter of a word is raised and the rest stays as it is, so "ROAD" is not
        // turned into "Road".
        QTest::newRow("capitals kept") << "ROAD_id" << "ROAD Id";
        QTest::newRow("empty") << "" << "";
    }
    void camelCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(ui::core::camelCase(text, QLatin1Char('_'), QStringLiteral(" ")), result);
    }

    void serverMacros_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("server macro") << "ZYV_JOB_ID" << true;
        QTest::newRow("encoded") << "ZYV_SERVER_HOST_ENCODED" << true;
        QTest::newRow("user typed, encoded") << "ZYV_TOPIC_USERTYPED_ENCODED" << true;
        QTest::newRow("desktop macro") << "ZYV_HOME" << false;
        QTest::newRow("user parameter") << "SourceDataset" << false;
    }

    void serverMacros()
    {
        QFETCH(QString, name);
        QFETCH(bool, builtIn);
        QCOMPARE(ui::core::BuiltInMacros::instance().isServerMacro(name), builtIn);
        QCOMPARE(ui::core::BuiltInMacros::instance().serverMacros().size(), 24);
    }

    void lastSearchesKeepNewestFirst()
    {
        using ui::core::SettingsManager;
        // The comparison below is with the whole list, so the list has to be empty at this point.
        // The empty search is not stored, and the second "a" moves to the front instead of
        // appearing twice: "a", then "**b".
        SettingsManager::addSearch(QStringLiteral("a"));
        SettingsManager::addSearch(QStringLiteral("**b"));
        SettingsManager::addSearch(QString());
        SettingsManager::addSearch(QStringLiteral("a"));
        QCOMPARE(SettingsManager::lastSearches(), (QStringList{QStringLiteral("a"), QStringLiteral("**b")}));
        // Twenty different searches push the list to its limit; the last one added, "19", must be
        // first.
        for (int i = 0; i < 20; ++i)
            SettingsManager::addSearch(QString::number(i));
        QCOMPARE(SettingsManager::lastSearches().size(), SettingsManager::kMaxLastSearches);
        QCOMPARE(SettingsManager::lastSearches().first(), QStringLiteral("19"));
    }

    void timedConnectRunsOnceAfterTheLastSignal()
    {
        QObject sender;
        DisplayTextReceiver receiver;
        QTimer* timer = ui::core::timedConnect(&sender, &QObject::objectNameChanged, &receiver,
                                               &DisplayTextReceiver::ping, 250);
        QCOMPARE(timer->interval(), 250);
        // Three signals in a row must lead to one call, and none may come before the timer has run
        // out.
        sender.setObjectName(QStringLiteral("a"));
        sender.setObjectName(QStringLiteral("b"));
        sender.setObjectName(QStringLiteral("c"));
        QVERIFY(timer->isActive());
        QCOMPARE(receiver.calls, 0);
        // The spy is attached before the interval is shortened, so it cannot miss the timeout.
        QSignalSpy fired(timer, &QTimer::timeout);
        // Setting the interval of a running QTimer restarts it, so it fires on the next turn of
        // the event loop instead of after 250 ms.
        timer->setInterval(0);
        QVERIFY(fired.wait(1000));
        QCOMPARE(receiver.calls, 1);
    }
};

ZYV_TEST_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
