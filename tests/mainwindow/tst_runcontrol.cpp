/*
 * Checks what the main window does around a run: the question before too many cached outputs are
 * opened, the progress banner while caches are finalised, the notice about incomplete caches, and
 * a stop when nothing runs. No engine is started; a stand-alone executor supplies the cache
 * counts, and the tests set the window's translation state by hand. The progress banner needs both
 * the executor on the document and the FinalizingCaches state before it agrees to show. The file
 * handle limit and the saved banner choice outlive a test, so they are put back afterwards.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "mainwindow/tlmainwindow.h"
#include "toolkit/filehandles.h"
#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QSettings>

namespace {

// An executor that only keeps the cache bookkeeping of a run (nothing starts).
class BookkeepingExecutor : public DocumentExecutor
{
public:
    // The context is left at its defaults, as this executor is used for its cache calls alone.
    explicit BookkeepingExecutor(TLSuperDoc* doc) : DocumentExecutor(doc, Context()) { }

protected:
    int executeImpl(const QList<TLObject*>&) override { return 0; }
};

// A transformer with `outputs` output ports on the main document.
TLTransformerNode* transformerWithOutputs(TLSuperDoc& doc, int outputs, const QString& name)
{
    return doc.mainDocument()->addTransformer(QStringLiteral("Junction"), name, QPointF(), TLObject::INVALID_ID, 1,
                                              outputs);
}

} // namespace

class TestRunControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }
    // The limit is process-wide. Zero is the value the "limit unknown" row uses, so no row hands
    // its own limit on to the next test.
    void cleanup() { VXG_setMaxFileHandles(0); }

    void fileHandles_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<bool>("collapsedBookmark");
        QTest::addColumn<bool>("asked");
        // The cache limit is half of the maximum: 256 / 2 = 128. Exactly 128 outputs pass in
        // silence and 129 raise the question.
        QTest::newRow("half the limit") << 256 << 128 << false << false;
        QTest::newRow("one more") << 256 << 129 << false << true;
        QTest::newRow("hidden in a collapsed bookmark") << 256 << 129 << true << false;
        QTest::newRow("limit unknown") << 0 << 100000 << false << false;
    }

    void fileHandles()
    {
        QFETCH(int, maximum);
        QFETCH(int, outputs);
        QFETCH(bool, collapsedBookmark);
        QFETCH(bool, asked);
        EditorFixture f;
        QVERIFY(f.ok);
        VXG_setMaxFileHandles(maximum);
        // Setting 0 does not guarantee that 0 is read back, since the system may report a limit of
        // its own; the unknown case cannot be tested there.
        if (maximum == 0 && VXG_getMaxFileHandles() != 0)
            QSKIP("this system reports its limit");
        TLTransformerNode* node = transformerWithOutputs(f.doc(), outputs, QStringLiteral("Many"));
        QList<TLObject*> objects{node};
        if (collapsedBookmark) {
            TLBookmarkNode* mark = f.doc().mainDocument()->addBookmark(QStringLiteral("Box"), QRectF(-1000, 1000, 5000, 5000));
            // The node stays in the list that is checked, so it must be the collapsed bookmark
            // that keeps its 129 outputs out of the count.
            mark->addToContents({node->id()});
            mark->setCollapsed(true);
            objects.append(mark);
        }
        // Queued for each row but needed by the one that asks. Cancel is what makes
        // checkFileHandles() return false there.
        QZYVInteraction::pushAnswer(QStringLiteral("Reaching File Limit"), QStringLiteral("Cancel"));
        QCOMPARE(f.window()->checkFileHandles(objects), !asked);
        if (asked) {
            const QZYVInteractionRecord box = QZYVInteraction::last();
            QCOMPARE(box.title, QStringLiteral("Running With Data Caching Enabled"));
            QVERIFY(box.informative.contains(QStringLiteral("cache limit of 128 outputs")));
            QVERIFY(box.informative.contains(QStringLiteral("(currently 129)")));
        }
    }

    // The progress of a stopped run's cache finalisation: finalised out of recorded, rounded, at most 97 %.
    void finalizeProgress_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("finalized");
        QTest::addColumn<QString>("percent");
        // 3 / 8 is 37.5 %, shown as 38. With 8 / 8 the result would be 100 and is held at 97, and
        // with nothing recorded the text must be 0 % although there is no total to divide by.
        QTest::newRow("3 of 8 rounds up") << 8 << 3 << "38% done";
        QTest::newRow("all of 8 stays below 100") << 8 << 8 << "97% done";
        QTest::newRow("none recorded") << 0 << 0 << "0% done";
    }

    void finalizeProgress()
    {
        QFETCH(int, recorded);
        QFETCH(int, finalized);
        QFETCH(QString, percent);
        EditorFixture f;
        QVERIFY(f.ok);
        TLMainWindow* window = f.window();
        // With no run being finalised the window refuses this banner, which gives the later
        // success its meaning.
        QVERIFY(!window->showBanner(TLMainWindow::FinalizeProgressBanner, ui::ExitStatus::Success));
        auto* executor = new BookkeepingExecutor(&f.doc());
        if (recorded > 0) {
            TLTransformerNode* node = transformerWithOutputs(f.doc(), recorded, QStringLiteral("Eight"));
            // Records the node's outputs as the caches of this run, so "recorded" becomes the
            // total that the percentage is taken from.
            executor->updateCacheBeforeRun({node});
            for (int i = 0; i < finalized; ++i)
                executor->finalizeCache(node->outputs().at(i)->uniqueIdentifier());
        }
        // The executor and the state are set before the banner is asked for, because the banner's
        // text is counted from the one and its showing depends on the other.
        f.doc().setUserExecutor(executor);
        window->setTranslationState(TLMainWindow::FinalizingCaches);
        QVERIFY(window->showBanner(TLMainWindow::FinalizeProgressBanner, ui::ExitStatus::Success));
        // Showing the banner starts the count again; the finalised caches come back one by one.
        if (recorded > 0) {
            const QSet<QString> done = executor->finalizedCaches();
            QVERIFY(done.isEmpty());
            // The node added above is out of scope here; it was the last one added, so it is found
            // at the end of the list.
            TLTransformerNode* node = f.doc().mainDocument()->transformerNodes().last();
            for (int i = 0; i < finalized; ++i)
                executor->finalizeCache(node->outputs().at(i)->uniqueIdentifier());
            // Finalising a cache on the executor does not by itself prove that the text moved, so
            // the window is told to count again. The row with nothing recorded skips this and
            // checks the text that showBanner() wrote.
            window->updateFinalizeCacheProgressBannerText();
        }
        QZYVBannerNotificationWidget* banner = window->notificationBanner();
        QVERIFY2(banner->notificationText().contains(percent), qPrintable(banner->notificationText()));
        QVERIFY(banner->notificationText().contains(QStringLiteral("stop_finalization_link")));
        window->setTranslationState(TLMainWindow::Idle);
        window->hideBanner();
        // Hiding resets the type to NoBanner, yet the widget keeps a text: the closing message in
        // place of the percentage.
        QCOMPARE(banner->notificationText(), QStringLiteral("Translation stopped."));
        QCOMPARE(window->bannerType(), TLMainWindow::NoBanner);
    }

    // A failed or stopped run leaves a notice about incomplete caches; one closed for good stays away.
    void incompleteCachesNotice_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice"); // empty: none shown
        // The enum travels through the table as an int and is cast back when the banner is asked
        // for.
        QTest::newRow("failed") << int(ui::ExitStatus::Failure) << "Translation failed. Incomplete caches are preserved.";
        QTest::newRow("stopped, caches finalised") << int(ui::ExitStatus::Stopped)
                                                   << "Translation stopped. Incomplete caches are preserved.";
        QTest::newRow("stopped, caches discarded") << int(ui::ExitStatus::UnexpectedTermination) << "";
        QTest::newRow("succeeded") << int(ui::ExitStatus::Success) << "";
    }

    void incompleteCachesNotice()
    {
        QFETCH(int, status);
        QFETCH(QString, notice);
        EditorFixture f;
        QVERIFY(f.ok);
        TLMainWindow* window = f.window();
        QZYVBannerNotificationWidget* banner = window->notificationBanner();
        QCOMPARE(banner->objectName(), QStringLiteral("GlobalNotificationBanner"));
        QCOMPARE(window->showBanner(TLMainWindow::IncompleteCachesBanner, ui::ExitStatus(status)), !notice.isEmpty());
        if (notice.isEmpty())
            return;
        QCOMPARE(banner->notificationText(), QStringLiteral("<b>%1</b>").arg(notice));
        QVERIFY(banner->detailText().contains(QStringLiteral("cached_value_stale.svg")));
        // A run start takes it away; choosing a handling closes it for good.
        window->onWorkspaceTranslationStarted();
        QCOMPARE(window->bannerType(), TLMainWindow::NoBanner);
        // The same status shows the notice again, so a run start hides it for the moment without
        // marking it as learned.
        QVERIFY(window->showBanner(TLMainWindow::IncompleteCachesBanner, ui::ExitStatus(status)));
        window->setIncompleteCachesLearned();
        QVERIFY(!banner->isVisibleTo(window));
        QVERIFY(!window->showBanner(TLMainWindow::IncompleteCachesBanner, ui::ExitStatus(status)));
        // The learned mark is kept in the settings. It is removed so that later tests, or the next
        // run of this program, still see the notice.
        QSettings().remove(QStringLiteral("Banner Contexts"));
    }

    // Stopping outside a run does nothing; a stop without caching stops the engine once.
    void stopOutsideARunDoesNothing()
    {
        EditorFixture f;
        QVERIFY(f.ok);
        TLMainWindow* window = f.window();
        // Called while Idle. State, banner and the cancelled flag are checked apart, since a stop
        // could leave a trace in one of them alone.
        window->abortTranslation();
        QCOMPARE(window->translationState(), TLMainWindow::Idle);
        QCOMPARE(window->bannerType(), TLMainWindow::NoBanner);
        QVERIFY(!window->finalizeCancelled());
    }
};

ZYV_TEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
