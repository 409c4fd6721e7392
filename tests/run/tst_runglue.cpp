#include "runactionfixture.h"
#include "zyvtest.h"

#include "document/documentcontroller.h"
#include "engine/istringarray.h"
#include "ipc/zyvcommclient.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tlstatusbar.h"
#include "mainwindow/tltranslationstatuswidget.h"
#include "prompter/qzyvstartpage.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/trellandebugger.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QImage>
#include <QSignalSpy>

namespace {

// The engine's side of a paused run: records the requests the editor sends it.
class PausedEngineChannel : public ZYVCommClient
{
public:
    explicit PausedEngineChannel(QStringList* requests) : requests_(requests) { }
    QString performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments) override
    {
        QStringList words{request};
        for (unsigned i = 0; i < arguments.entries(); ++i)
            words.append(QString::fromLocal8Bit(arguments.elementAt(i).data()));
        requests_->append(words.join(QLatin1Char(' ')));
        return QString();
    }

private:
    QStringList* requests_;
};

// Where the breakpoint the engine reports lies.
enum BreakpointPlace { OnMainCanvas = 0, InOpenCustomTab = 1, InClosedCustomTab = 2, OnNoLink = 3 };

// A link with a breakpoint between two junctions of a custom transformer definition.
TLFeatLink* customTransformerLink(TLSuperDoc& superDoc, bool visible)
{
    TLSubDoc* sub = superDoc.createSubDocument(QStringLiteral("Paused"));
    TLTransformerNode* from = sub->addTransformer(QStringLiteral("Junction"), QStringLiteral("P1"));
    TLTransformerNode* to = sub->addTransformer(QStringLiteral("Junction"), QStringLiteral("P2"));
    TLFeatLink* link = sub->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id());
    link->addBreakpoint();
    sub->setVisible(visible);
    return link;
}

} // namespace

// The controller's glue to the main window around a run: the breakpoint debugger with the canvas, the
// status bar and the inspector; the idle work; the save before a run.
class TestRunGlue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pausedAtBreakpoint_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("hitMark");
        QTest::addColumn<bool>("statusMessage");
        QTest::addColumn<bool>("featureShown");
        QTest::addColumn<bool>("switchesDocument");
        QTest::newRow("link on the main canvas") << int(OnMainCanvas) << true << true << true << true << false;
        QTest::newRow("custom transformer tab open, not active")
            << int(InOpenCustomTab) << true << true << true << true << true;
        QTest::newRow("custom transformer tab closed: continues at once")
            << int(InClosedCustomTab) << false << false << false << false << false;
        QTest::newRow("id of no link: the feature only") << int(OnNoLink) << true << false << false << true << false;
    }

    void pausedAtBreakpoint()
    {
        QFETCH(int, place);
        QFETCH(bool, paused);
        QFETCH(bool, hitMark);
        QFETCH(bool, statusMessage);
        QFETCH(bool, featureShown);
        QFETCH(bool, switchesDocument);
        RunActionFixture f;
        QVERIFY(f.ok);
        DocumentController* controller = f.app->activeController();
        TLSuperDoc* superDoc = f.app->activeDocument();
        TLFeatLink* link = nullptr;
        if (place == OnMainCanvas) {
            link = f.mainDoc()->featureLinks().first();
            link->addBreakpoint();
        } else if (place != OnNoLink) {
            link = customTransformerLink(*superDoc, place == InOpenCustomTab);
        }
        const QString id = link ? link->breakpointId() : QStringLiteral("no-such-breakpoint");
        QStringList requests;
        auto debugger = std::make_unique<TrellanDebugger>(std::make_unique<PausedEngineChannel>(&requests));
        debugger->setFeatureRequest(id, QStringLiteral("feature{id=1}"), QStringLiteral("roads"),
                                    QStringLiteral("LL84"), {QStringLiteral("UNITS=DEGREE")});
        controller->setDebugger(std::move(debugger));
        TLMainWindow* window = f.window();
        window->setStatusBarTranslating(true, 0);
        QSignalSpy switched(controller, &DocumentController::activeDocChanged);

        controller->onDebuggingMsg();

        QCOMPARE(controller->isDebuggingPaused(), paused);
        if (paused)
            QCOMPARE(superDoc->currentBreakpointId(), id);
        if (link)
            QCOMPARE(link->breakpointHit(), hitMark);
        TLStatusBar* statusBar = window->statusBarWidget();
        QCOMPARE(statusBar->leftMessage() == QStringLiteral("Translation paused at breakpoint"), statusMessage);
        // Paused at a link, the busy display gives way; continuing sets it to the debugging state (off).
        QCOMPARE(statusBar->statusWidget()->isTranslating(), !statusMessage && place != InClosedCustomTab);
        QZYVBreakpointInspector* inspector = controller->featureInspector();
        QVERIFY(inspector);
        QCOMPARE(inspector->isPaused(), featureShown);
        if (featureShown) {
            QCOMPARE(inspector->feature(), QStringLiteral("feature{id=1}"));
            QCOMPARE(inspector->requestText(), QStringLiteral("roads"));
            QCOMPARE(inspector->coordSysDef(), QStringLiteral("LL84"));
            QCOMPARE(inspector->coordSysParameters(), QStringList{QStringLiteral("UNITS=DEGREE")});
        }
        QCOMPARE(requests, place == InClosedCustomTab ? QStringList{QStringLiteral("MODE CONTINUE")} : QStringList());
        QCOMPARE(switched.size(), switchesDocument ? 1 : 0);
        if (switchesDocument)
            QCOMPARE(switched.first().first().value<TLDoc*>(), link->document());

        // The user continues: the engine is told, the mark and the pause go.
        if (featureShown) {
            inspector->setContinue();
            QCOMPARE(requests.last(), QStringLiteral("MODE CONTINUE"));
            QVERIFY(!controller->isDebuggingPaused());
            if (link)
                QVERIFY(!link->breakpointHit());
            QCOMPARE(statusBar->statusWidget()->isTranslating(), window->isDebugging());
        }
    }

    // Saving (as before a run) renders the canvas into the workspace's preview image first.
    void saveRendersThePreview()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        TLSuperDoc* superDoc = f.app->activeDocument();
        superDoc->setPreviewImage(QString());
        QVERIFY(f.app->activeController()->save(f.folder.filePath(QStringLiteral("saved.zqw"))));
        const QString preview = superDoc->previewImage();
        QVERIFY(preview.startsWith(QZYVStartPage::kImageUrlPrefix));
        const QByteArray png = QByteArray::fromBase64(preview.mid(QZYVStartPage::kImageUrlPrefix.size()).toLatin1());
        QImage image;
        QVERIFY(image.loadFromData(png, "PNG"));
        QVERIFY(image.width() <= 400 && image.height() <= 400 && !image.isNull());
        // An unwritable path still fails the save.
        QVERIFY(!f.app->activeController()->save(f.folder.filePath(QStringLiteral("no/such/folder/saved.zqw"))));
    }

    // Sub-documents removed outside a journal are deleted at the controller's idle moment, not before.
    void idleDeletesRemovedDocuments()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        TLSuperDoc* superDoc = f.app->activeDocument();
        TLSubDoc* sub = superDoc->createSubDocument(QStringLiteral("Unused"));
        QPointer<QObject> watch(sub->appNotifier());
        QVERIFY(superDoc->removeUnreferencedSubDocument(sub));
        QVERIFY(!superDoc->subDocuments().contains(sub));
        QCOMPARE(superDoc->removedDocCount(), 1);
        f.app->activeController()->onIdle();
        QCOMPARE(superDoc->removedDocCount(), 0);
    }
};

ZYV_TEST_MAIN(TestRunGlue)
#include "tst_runglue.moc"
