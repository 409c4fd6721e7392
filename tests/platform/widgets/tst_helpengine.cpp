/*
 * Runs the help engine, the help assistant and the URL check against a temporary folder of small
 * HTML pages. initTestCase writes the pages, and the engine tests point the shared engine at that
 * folder with setHelpDirectory before using it. Engine and assistant are single instances that
 * outlive a test, so cleanup drops the opened URLs and the help cache. The viewer is built but not
 * shown in test mode, which windowOfAModalDialog switches off to work with real windows.
 */
#include "zyvtest.h"

#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "uicore/settingsmanager.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

class TestHelpEngine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir help_;

    // A topic is the file name without ".html". If the file can't be opened the failure is
    // recorded, but QVERIFY returns from this helper only and the caller carries on.
    void writePage(const QString& topic, const QByteArray& html)
    {
        QFile file(help_.filePath(topic + QStringLiteral(".html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html);
    }

private Q_SLOTS:
    void initTestCase()
    {
        writePage(QStringLiteral("tl_index"),
                  "<h1>Index</h1><a href=\"tl_compare.html\">compare</a> "
                  "<a href=\"zyvhelp://tl_compare\">again</a> "
                  "<a href=\"https://example.org\">out</a> "
                  "<a href=\"file:///etc/passwd\">bad</a>");
        writePage(QStringLiteral("tl_compare"), "<h1>Compare</h1>");
    }

    void cleanup()
    {
        QZYVClearOpenedUrls();
        QZYVHelpEngine::instance().clearHelpCache();
    }

    void initialisationReportsContent()
    {
        QZYVHelpEngine& engine = QZYVHelpEngine::instance();
        QSignalSpy initialized(&engine, &QZYVHelpEngine::helpInitialized);
        engine.setHelpDirectory(help_.path());
        // Checked without running the event loop: setHelpDirectory has finished its work and sent
        // the signal by the time it returns.
        QVERIFY(!engine.isInitializing());
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(initialized.first().first().toBool(), true);
        QVERIFY(engine.hasHelpContent());

        // A folder without pages counts as initialised without content, and the topics of the
        // former folder are gone. The engine is then pointed back, because this folder is deleted
        // at the end of the test.
        QTemporaryDir empty;
        engine.setHelpDirectory(empty.path());
        QCOMPARE(initialized.last().first().toBool(), false);
        QVERIFY(!engine.hasKeyword(QStringLiteral("tl_index")));
        engine.setHelpDirectory(help_.path());
    }

    void keywordsAndTheirData()
    {
        QZYVHelpEngine& engine = QZYVHelpEngine::instance();
        engine.setHelpDirectory(help_.path());
        const QString file = help_.filePath(QStringLiteral("tl_compare.html"));
        QVERIFY(engine.hasKeyword(QStringLiteral("tl_compare")));
        // The two flags choose the form of the result: false, false gives the file path; false,
        // true gives a URL; true, false gives the page's HTML. An unknown topic gives an empty
        // string.
        QCOMPARE(engine.keywordData(QStringLiteral("tl_compare"), false, false), file);
        QCOMPARE(engine.keywordData(QStringLiteral("tl_compare"), false, true), QUrl::fromLocalFile(file).toString());
        QCOMPARE(engine.keywordData(QStringLiteral("tl_compare"), true, false), QStringLiteral("<h1>Compare</h1>"));
        QCOMPARE(engine.keywordData(QStringLiteral("tl_unknown"), false, true), QString());
        // Topics are names, never paths out of the help folder.
        QVERIFY(!engine.hasKeyword(QStringLiteral("../tl_compare")));
        QVERIFY(engine.topicFile(QStringLiteral("../../etc/passwd")).isEmpty());

        // Registered pages come before files and go with the cache.
        engine->addKeywordForHtml(QStringLiteral("changelog_Tester"), QStringLiteral("<p>v2</p>"));
        QVERIFY(engine.isKeywordForHtml(QStringLiteral("changelog_Tester")));
        QCOMPARE(engine.keywordData(QStringLiteral("changelog_Tester"), true, false), QStringLiteral("<p>v2</p>"));
        // A registered page has no file behind it, so its URL uses the zyvhelp scheme with the
        // topic as host instead of a file URL.
        QCOMPARE(engine.keywordData(QStringLiteral("changelog_Tester"), false, true),
                 QStringLiteral("zyvhelp://changelog_Tester"));
        // Clearing through the assistant must reach the engine, which is where the page was
        // registered.
        QZYVHelpAssistant::instance()->clearHelpCache();
        QVERIFY(!engine.hasKeyword(QStringLiteral("changelog_Tester")));
    }

    void assistantShowsAndFollowsLinks()
    {
        QZYVHelpEngine::instance().setHelpDirectory(help_.path());
        QZYVHelpAssistant* assistant = QZYVHelpAssistant::instance();
        assistant->showHelp(QStringLiteral("tl_index"));
        QTextBrowser* browser = assistant->browser();
        QVERIFY(browser);
        QVERIFY(!browser->isVisible()); // test mode: built, not shown
        QCOMPARE(browser->accessibleDescription(), QStringLiteral("HelpViewer"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Index")));
        // What it would show is recorded instead.
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("help"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("tl_index"));
        QCOMPARE(QZYVInteraction::last().informative, browser->toPlainText());

        // Emitting the signal takes the place of a mouse click. A relative page name and a zyvhelp
        // URL both lead to a topic, while the https link goes to the list of opened URLs and
        // leaves the page as it is.
        emit browser->anchorClicked(QUrl(QStringLiteral("tl_compare.html")));
        QCOMPARE(assistant->currentKeyword(), QStringLiteral("tl_compare"));
        emit browser->anchorClicked(QUrl(QStringLiteral("zyvhelp://tl_index")));
        QCOMPARE(assistant->currentKeyword(), QStringLiteral("tl_index"));
        emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org")));
        // Has to be set up before the link is followed. It also fails the test if the warning
        // never comes, so the ftp link can't be dropped silently.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused"));
        emit browser->anchorClicked(QUrl(QStringLiteral("ftp://example.org/x")));
        emit browser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(assistant->currentKeyword(), QStringLiteral("tl_index"));
        QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});

        // An unknown topic replaces the former page with a notice, so the reader doesn't take the
        // old text for the answer.
        assistant->showHelp(QStringLiteral("tl_missing"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("No help is available")));
    }

    // Help asked for while a modal dialog runs: its window is not blocked by the dialog, closes when
    // asked, and stays (on its own) when the dialog ends.
    void windowOfAModalDialog()
    {
        QZYVHelpEngine::instance().setHelpDirectory(help_.path());
        ui::core::SettingsManager::instance()->setTestMode(false);
        // A failing QVERIFY returns from the test early, and the guard still restores test mode
        // then. The setting is shared, so otherwise later tests would open real windows.
        const auto restore = qScopeGuard([] { ui::core::SettingsManager::instance()->setTestMode(true); });
        // Keeps the set of objects that are blocked by a modal window at this moment: a
        // WindowBlocked event adds one and WindowUnblocked removes it. Returning false lets the
        // events travel on, so watching doesn't change the behaviour under test.
        struct BlockedWatch : QObject
        {
            QSet<QObject*> blocked;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::WindowBlocked)
                    blocked.insert(watched);
                else if (event->type() == QEvent::WindowUnblocked)
                    blocked.remove(watched);
                return false;
            }
        } watch;
        // Installed on the application before the dialog is shown, so that blocking caused by the
        // dialog opening is seen as well as blocking of a window created later.
        qApp->installEventFilter(&watch);
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);

        QZYVHelpAssistant* assistant = QZYVHelpAssistant::instance();
        assistant->showHelp(QStringLiteral("tl_index"));
        // QPointer becomes null when the viewer is deleted. That is what lets the test see that
        // closing also destroys it, where a raw pointer would dangle.
        QPointer<QTextBrowser> browser = assistant->browser();
        QVERIFY(browser);
        QTRY_VERIFY(browser->isVisible());
        QVERIFY(!watch.blocked.contains(browser.data()));
        QVERIFY(browser->close());
        QTRY_VERIFY(!browser); // closed, and gone

        // The first viewer is gone, so this asks for a new one. This time the dialog ends first
        // while the viewer stays open.
        assistant->showHelp(QStringLiteral("tl_compare"));
        browser = assistant->browser();
        QTRY_VERIFY(browser && browser->isVisible());
        QVERIFY(!watch.blocked.contains(browser.data()));
        dialog.hide();
        QVERIFY(browser);
        // With no parent left, the viewer can't be hidden or destroyed together with the dialog.
        QCOMPARE(browser->parentWidget(), nullptr);
        QTRY_VERIFY(browser->isVisible());
        qApp->removeEventFilter(&watch);
        browser->close();
    }

    void openUrlSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://example.org/a" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("mailto") << "mailto:support@example.org" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom handler") << "zyvpackage://install/x" << false;
        QTest::newRow("relative") << "page.html" << false;
        QTest::newRow("http without host") << "http:///x" << false;
    }

    void openUrlSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, openable);
        QCOMPARE(QZYVIsOpenableUrl(QUrl(url)), openable);
    }
};

ZYV_TEST_MAIN(TestHelpEngine)
#include "tst_helpengine.moc"
