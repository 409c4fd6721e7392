/*
 * Exercises the tab view that shows a super document's main document, custom transformers and
 * start page, inside the test process and without a script. A fixture builds the document, two
 * custom transformers and the view; tests then change tabs or document visibility and compare tab
 * texts, canvases, signals and undo steps. The preview tests render the scene a second way or
 * inspect its items to check the generated image. Accounts, settings, server and telemetry are
 * process-wide objects, so the tests that use them put their sign-in, switches, connection or
 * session back at the end.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/openworkspacefolderaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "commands/tlfileexportcustomtransformeraction.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "navigator/tlsuperdocview.h"
#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "prompter/qzyvstartpage.h"
#include "prompter/zyvaccountmanager.h"
#include "server/qzyvservermanager.h"
#include "telemetry/telemetrysink.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvcopypathaction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"
#include "widgets/qzyvinteraction.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// A super document under a document controller, with custom transformers "A" (shown) and "B"
// (hidden), and a view over it.
struct ViewFixture
{
    // The custom transformers exist and B is hidden before the view is made, so the first layout
    // of the tabs is built from a finished document. Draining the events lets work queued by
    // showing the view finish before a test looks at it.
    explicit ViewFixture(bool withStartPage = true)
    {
        doc = std::make_unique<TLSuperDoc>(&controller);
        a = doc->createSubDocument(QStringLiteral("A"));
        b = doc->createSubDocument(QStringLiteral("B"));
        b->setVisible(false);
        view = std::make_unique<TLSuperDocView>(withStartPage, doc.get(), nullptr);
        view->resize(800, 600);
        view->show();
        zyvtest::drainEvents();
    }
    // The view holds a pointer to the document and the document one to the controller, so they go
    // in that order: view, document, then the controller, which as the first member is destroyed
    // last.
    ~ViewFixture()
    {
        view.reset();
        doc.reset();
    }
    // Gives the tab labels from left to right, so one comparison checks which tabs exist and their
    // order.
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < view->count(); ++i)
            texts.append(view->tabText(i));
        return texts;
    }
    // Tests ask for the main document's title instead of spelling it out, so the expected tab
    // lists do not depend on its wording.
    QString main() const { return doc->mainDocument()->title(); }

    DocumentController controller;
    std::unique_ptr<TLSuperDoc> doc;
    // Plain pointers to what doc created. They are not deleted here and must not be used once doc
    // is reset.
    TLSubDoc* a = nullptr;
    TLSubDoc* b = nullptr;
    std::unique_ptr<TLSuperDocView> view;
};

// Flattens the recorded events to strings so that QCOMPARE can show a whole list at once. An
// attribute that was not set turns into "0", since toInt of an empty value gives 0.
QList<QStringList> recordedTelemetry()
{
    QList<QStringList> events;
    for (const auto& record : zyv::internal::_v0::telemetry::TelemetrySink::instance().recordedEvents())
        events.append({record.span, record.event,
                       QString::number(record.attributes.value(QStringLiteral("action_context_component")).toInt()),
                       QString::number(record.attributes.value(QStringLiteral("action_context_input")).toInt())});
    return events;
}

// The image a preview data URL holds (null when it holds none).
QImage previewOf(const TLSuperDoc& doc)
{
    const QString preview = doc.previewImage();
    if (!preview.startsWith(QZYVStartPage::kImageUrlPrefix))
        return QImage();
    // The text after the prefix is base64 of a PNG. When nothing follows the prefix, the decoded
    // bytes are empty and fromData returns a null image.
    return QImage::fromData(QByteArray::fromBase64(preview.mid(QZYVStartPage::kImageUrlPrefix.size()).toLatin1()),
                            "PNG");
}

} // namespace

// Most tests here make a ViewFixture of their own, so tabs and undo steps do not carry over from
// one test to the next.
class TestTLSuperDocView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the tests, because several of them add "Sorter" transformers by name
        // and rely on the loaded catalogue.
        zyvtest::loadCatalogue();
    }

    void firstShowOrdersTheTabs_data()
    {
        QTest::addColumn<bool>("withStartPage");
        QTest::newRow("with a start page") << true;
        QTest::newRow("without a start page") << false;
    }
    void firstShowOrdersTheTabs()
    {
        QFETCH(bool, withStartPage);
        ViewFixture f(withStartPage);
        // B is missing from the expected list because the fixture hid it. With a start page the
        // full order is "Start", the main document, "A".
        QStringList expected = {f.main(), QStringLiteral("A")};
        if (withStartPage)
            expected.prepend(QStringLiteral("Start"));
        QCOMPARE(f.tabTexts(), expected);
        QCOMPARE(f.view->isStartPageActive(), withStartPage);
        if (withStartPage) {
            QVERIFY(TLSuperDocView::isStartpageWidget(f.view->currentWidget()));
            QVERIFY(!f.view->canvasWithTitle(QString())); // the start page is no canvas
            const QList<QAbstractButton*> buttons = f.view->startPage()->findChildren<QAbstractButton*>();
            QCOMPARE(buttons.size(), 6);
            // A null pixmap would mean that the button's icon could not be loaded; the button's
            // text then names the culprit in the failure.
            for (QAbstractButton* button : buttons)
                QVERIFY2(!button->icon().pixmap(16).isNull(), qPrintable(button->text()));
        } else {
            QCOMPARE(f.view->activeDocument(), f.doc->mainDocument());
        }
    }

    // The start page's request for the security options opens the options dialog on that page.
    void startPageShowsTheSecurityOptions()
    {
        ViewFixture f;
        // -1 is no page, so the test also fails when no dialog comes up or when the one that does
        // is not the options dialog.
        int shown = -1;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("ZYV Options");
        answer.answer = QStringLiteral("Cancel");
        answer.handler = [&shown](QDialog& dialog) {
            if (auto* options = qobject_cast<ZYVOptionsDialog*>(&dialog))
                shown = options->currentPage();
            return QString();
        };
        // The answer has to be queued before the signal. The dialog is opened and answered inside
        // the emit, which is why shown can be read on the very next line and why the handler may
        // capture it by reference.
        QZYVInteraction::pushAnswer(answer);
        emit f.view->startPage()->showSecurityOptions();
        QCOMPARE(shown, int(ZYVOptions::Security));
    }

    void hiddenDocumentKeepsItsCanvasAndPlace()
    {
        ViewFixture f;
        TLSubDoc* c = f.doc->createSubDocument(QStringLiteral("C"));
        f.view->setActiveDocument(c);
        QCOMPARE(f.tabTexts(), (QStringList{QStringLiteral("Start"), f.main(), QStringLiteral("A"), QStringLiteral("C")}));
        // The pointer is remembered so that the later checks can tell the same canvas from a newly
        // made one. Hiding A takes its tab away, yet canvasForDocument must still return this
        // canvas.
        TLCanvas* canvasA = f.view->canvasForDocument(f.a);
        f.a->setVisible(false);
        QCOMPARE(f.tabTexts(), (QStringList{QStringLiteral("Start"), f.main(), QStringLiteral("C")}));
        QCOMPARE(f.view->canvasForDocument(f.a), canvasA);
        f.a->setVisible(true);
        QCOMPARE(f.tabTexts(), (QStringList{QStringLiteral("Start"), f.main(), QStringLiteral("A"), QStringLiteral("C")}));
        // Index 2 is A's old place, after "Start" at 0 and the main document at 1.
        QCOMPARE(f.view->canvas(2), canvasA);
        f.b->setVisible(true); // B lies between A and C in the super document
        QCOMPARE(f.tabTexts(), (QStringList{QStringLiteral("Start"), f.main(), QStringLiteral("A"), QStringLiteral("B"),
                                            QStringLiteral("C")}));
    }

    void nextAndPreviousWrapAround()
    {
        ViewFixture f;
        // The fixture gives three tabs, so this starts at index 2. The next tab is then 0, and
        // going back from 0 leads to 2 again.
        f.view->setCurrentIndex(f.view->count() - 1);
        f.view->changeToNextTab();
        QCOMPARE(f.view->currentIndex(), 0);
        f.view->changeToPreviousTab();
        QCOMPARE(f.view->currentIndex(), f.view->count() - 1);
    }

    void changeToTabEdges()
    {
        ViewFixture f;
        QSignalSpy canvases(f.view.get(), &TLSuperDocView::currentCanvasChanged);
        QSignalSpy mode(f.view.get(), &TLSuperDocView::startPageModeChanged);
        // With the start page in front there is no canvas to report, and -1 must still give
        // exactly one signal, carrying a null canvas.
        f.view->changeToTab(-1);
        QCOMPARE(canvases.count(), 1);
        QCOMPARE(canvases.first().first().value<TLCanvas*>(), nullptr);
        f.view->setCurrentIndex(1);
        QVERIFY(!f.view->isStartPageActive());
        QCOMPARE(mode.last().first().toBool(), false);
        const int before = f.view->currentIndex();
        // Signals from the earlier switches are dropped, so the zero below speaks for the
        // out-of-range call alone. Valid indexes end at count() - 1, which makes count() the first
        // one past the end.
        canvases.clear();
        f.view->changeToTab(f.view->count()); // out of range: no switch, only the start-page mode
        QCOMPARE(canvases.count(), 0);
        QCOMPARE(f.view->currentIndex(), before);
    }

    void startTabClosesAndComesBack()
    {
        ViewFixture f;
        // Tab 0 is the start page in this fixture. Closing it leaves the document tabs as they
        // were, and hideStartTab then returns false because there is no start tab left to hide.
        f.view->closeViewTab(0);
        QCOMPARE(f.tabTexts(), (QStringList{f.main(), QStringLiteral("A")}));
        QVERIFY(!f.view->hideStartTab());
        // The tab returns to index 0 and becomes the current one, so the view is in start-page
        // mode again.
        f.view->showStartTab(true);
        QCOMPARE(f.view->tabText(0), QStringLiteral("Start"));
        QVERIFY(TLSuperDocView::isStartpageWidget(f.view->currentWidget()));
        QVERIFY(f.view->isStartPageActive());
    }

    void closingACustomTransformerTabUndoes_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("current tab") << true;
        QTest::newRow("other tab") << false;
    }
    void closingACustomTransformerTabUndoes()
    {
        QFETCH(bool, current);
        ViewFixture f;
        // Fetched while the tab is open. The same pointer is used after closing, undo and redo, so
        // the test also shows that undo brings back this canvas and not a fresh one.
        TLCanvas* canvasA = f.view->canvasForDocument(f.a);
        // The two branches have different pointer types, and the cast to the base class gives the
        // conditional a common one.
        f.view->setActiveDocument(current ? static_cast<TLDoc*>(f.a) : f.doc->mainDocument());
        TLSuperDocOperationStack& stack = f.doc->operationStack();
        // Taken after the setup, so the comparison below counts just what the close added: one
        // step.
        const int steps = stack.count();
        f.view->closeViewTab(f.view->indexOf(canvasA));
        QVERIFY(!f.view->hasTab(canvasA));
        QVERIFY(!f.a->isVisible());
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Close Custom Transformer Tab"));
        // Another tab is made current before the undo, so the result shows what the undo itself
        // restores. If A was current when it was closed, it has to come to the front again; if
        // not, its tab returns and the main document stays in front.
        f.view->setActiveDocument(f.doc->mainDocument());
        stack.undo();
        QVERIFY(f.view->hasTab(canvasA));
        QCOMPARE(f.view->currentWidget() == canvasA, current);
        stack.redo();
        QVERIFY(!f.view->hasTab(canvasA));
    }

    void closingTabsIntoOneStep()
    {
        ViewFixture f;
        f.b->setVisible(true);
        TLCanvas* canvasA = f.view->canvasForDocument(f.a);
        TLCanvas* canvasB = f.view->canvasForDocument(f.b);
        // Closing with a compound operation adds to that operation instead of acting at once, so
        // two closes give an operation count of 2 and both tabs stay open for the moment.
        auto* both = new TLSuperDocCompoundOperation(*f.doc);
        f.view->closeViewTab(canvasA, both);
        f.view->closeViewTab(canvasB, both);
        QCOMPARE(both->operationCount(), 2);
        QVERIFY(f.view->hasTab(canvasA)); // nothing happens before the step runs
        both->setDescription(QStringLiteral("Close Both"));
        // Running the compound hides both documents as a single step on the stack. That is why one
        // undo below brings back A and B together, in their old places.
        both->execute(false);
        QVERIFY(!f.view->hasTab(canvasA) && !f.view->hasTab(canvasB));
        f.doc->operationStack().undo();
        QCOMPARE(f.tabTexts(), (QStringList{QStringLiteral("Start"), f.main(), QStringLiteral("A"), QStringLiteral("B")}));
    }

    void closingTheMainTabOfAReadOnlyViewDoesNothing()
    {
        // Built by hand because the view needs the constructor with the additional flag. The
        // declaration order matters: locals are destroyed in reverse, so the view goes before the
        // document and the document before the controller.
        DocumentController controller;
        TLSuperDoc doc(&controller);
        TLSubDoc* a = doc.createSubDocument(QStringLiteral("A"));
        TLSuperDocView view(false, &doc, true, nullptr);
        view.show();
        zyvtest::drainEvents();
        view.toggleReadOnly();
        // Confirms the read-only state first; otherwise a close that does nothing could have some
        // other cause.
        QVERIFY(view.currentCanvasReadOnly());
        QVERIFY(!view.tabsClosable());
        // The tab asked to close is A's. The refusal has to be complete: A stays visible and no
        // step lands on the undo stack.
        view.closeViewTab(view.indexOf(view.canvasForDocument(a)));
        QVERIFY(a->isVisible());
        QCOMPARE(doc.operationStack().count(), 0);
    }

    void previewImage_data()
    {
        QTest::addColumn<bool>("withObjects");
        QTest::newRow("empty workspace: bare prefix, empty file") << false;
        QTest::newRow("workspace with nodes: PNG within 400 x 400") << true;
    }
    void previewImage()
    {
        QFETCH(bool, withObjects);
        ViewFixture f(false);
        if (withObjects) {
            // The nodes lie 3000 units apart on one line, which makes the scene much wider than
            // the image and forces scaling down.
            f.doc->mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Left"), QPointF(0, 0));
            f.doc->mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Right"), QPointF(3000, 0));
            // Lets the canvas catch up with the new nodes before the preview is made from its
            // scene.
            zyvtest::drainEvents();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preview.png"));
        // One call fills two targets, the file at path and the document's preview text, and the
        // checks below cover both.
        f.view->generatePreviewImage(path);
        const QString preview = f.doc->previewImage();
        QVERIFY(preview.startsWith(QZYVStartPage::kImageUrlPrefix));
        QVERIFY(QFile::exists(path));
        // An empty workspace still gets a file, with size 0, and a preview text that is the prefix
        // alone. The test returns here because there is no image to decode.
        if (!withObjects) {
            QCOMPARE(preview, QZYVStartPage::kImageUrlPrefix);
            QCOMPARE(QFileInfo(path).size(), 0);
            return;
        }
        const QImage image = QImage::fromData(
            QByteArray::fromBase64(preview.mid(QZYVStartPage::kImageUrlPrefix.size()).toLatin1()), "PNG");
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= 400 && image.height() <= 400);
        // The longer side has to be exactly 400, not merely within the limit, so a picture that
        // was left smaller than it could be fails.
        QCOMPARE(qMax(image.width(), image.height()), 400);
        QCOMPARE(QImage(path).size(), image.size());
    }

    // Far out (a workspace far wider than the image at the canvas's legible scale) the preview is what
    // a view zoomed that far out shows: the scene switched to its far-out detail and drawn by Qt's own
    // walk. Making it leaves the scene's detail and its count of changes as they were.
    void previewFarOutIsWhatTheCanvasShowsThatFar()
    {
        ViewFixture f(false);
        TLMainDoc* main = f.doc->mainDocument();
        TLTransformerNode* left = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Left"), QPointF(0, 0));
        // The far right and raised position, together with the bookmark below, spreads the scene
        // in both directions, and the link crosses it at a slant. A scaling or offset error would
        // then show in many pixels.
        TLTransformerNode* right =
            main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Right"), QPointF(3000, -900));
        main->addFeatureLink(left->outputs().first()->id(), right->inputs().first()->id());
        main->addBookmark(QStringLiteral("Area"), QRectF(1200, 600, 1000, 500));
        zyvtest::drainEvents();
        TLGraphicsScene* scene = f.view->canvasForDocument(main)->scene();
        QVERIFY(!scene->isSimplified());
        // Read before the preview is made and compared after it, to catch a preview that switches
        // the scene's detail and counts as a change to its content.
        const quint64 version = scene->contentVersion();

        // No path is given, so the result is taken from the document's preview text.
        f.view->generatePreviewImage(std::nullopt);
        // Both images use the same 32-bit format without alpha, so their pixel values can be
        // compared directly.
        const QImage preview = previewOf(*f.doc).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!scene->isSimplified());
        QCOMPARE(scene->contentVersion(), version);

        scene->setSimplified(true);
        // The size comes from the preview itself, which gives both drawings the same scale. The
        // fill is needed because a new QImage has undefined pixels and the scene need not cover
        // them.
        QImage reference(preview.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&reference);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            scene->render(&painter, QRectF(reference.rect()), scene->sceneRect(), Qt::KeepAspectRatioByExpanding);
        }
        // The scene belongs to the canvas in the view, so its normal detail is put back once the
        // reference is drawn.
        scene->setSimplified(false);
        // Nodes, link and bookmark are there, not just the ground.
        QSet<QRgb> colours;
        // Guards the comparison that follows: two blank images would also be equal. A picture with
        // fewer than three colours shows too little to prove anything.
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                colours.insert(reference.pixel(x, y));
        QVERIFY2(colours.size() >= 3, qPrintable(QString::number(colours.size())));
        int differing = 0;
        // Counts the differing pixels instead of stopping at the first, so that a failure tells
        // whether a few edges or the whole picture are off. Each comparison adds 0 or 1.
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                differing += preview.pixel(x, y) != reference.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    // Up close (a scene no wider than the image at the legible scale: the canvas keeps wide margins
    // round its objects, so the scene is narrowed here) the scene is drawn whole, its objects with the
    // parts they make only when first shown (names, buttons), also when the canvas was never painted
    // (another tab in front).
    void previewUpCloseHasTheObjectsDetail()
    {
        ViewFixture f(false);
        // Puts A's canvas in front before the nodes are added, so the main document's canvas has
        // had no reason to paint them by the time the preview is made.
        f.view->setCurrentIndex(f.view->indexOf(f.view->canvasForDocument(f.a)));
        zyvtest::drainEvents();
        TLMainDoc* main = f.doc->mainDocument();
        main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Left"), QPointF(0, 0));
        main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Right"), QPointF(400, 0));
        zyvtest::drainEvents();
        TLGraphicsScene* scene = f.view->canvasForDocument(main)->scene();
        // Narrows the scene to its objects plus 10 units on each side; otherwise the canvas's
        // margins would make it too wide for the close-up case.
        scene->setSceneRect(scene->tlGraphicsItemsBoundingRect().adjusted(-10, -10, 10, 10));
        // States the condition for the close-up case: a width below 400 / kLegibleScale means that
        // the width times the legible scale stays under the image's 400 pixels.
        QVERIFY(scene->sceneRect().width() < 400 / TLGraphicsTextItem::kLegibleScale);
        // Counts afresh on each call, so the same lambda serves before and after the preview: 2
        // for the two undetailed nodes, then 0 once the preview has made their parts.
        const auto lacking = [scene] {
            return std::count_if(scene->topLevelItems().cbegin(), scene->topLevelItems().cend(),
                                 [](const TLTopLevelGraphicsItem* item) { return item->lacksComponentDetail(); });
        };
        QCOMPARE(lacking(), 2);
        f.view->generatePreviewImage(std::nullopt);
        QCOMPARE(lacking(), 0);
        QVERIFY(previewOf(*f.doc).width() == 400 || previewOf(*f.doc).height() == 400);
    }

    void screenshotIsTakenOnce()
    {
        ViewFixture f(false);
        // A step made on its own, without an operation stack, is enough here, as the view just
        // stores the picture in it.
        TLSuperDocOperationItem item(nullptr, QStringLiteral("Step"), QDateTime::currentDateTime());
        f.view->generateScreenshot(&item);
        const QByteArray first = item.screenshot();
        QVERIFY(!first.isEmpty());
        // Held as long as the step is in the history: no more than the picture (the buffer it was
        // written into kept the room it grew by, up to as much again).
        QCOMPARE(first.capacity(), first.size());
        // The screenshot is a pixmap written through QDataStream, so it has to be read back the
        // same way and not with an image loader.
        QDataStream in(first);
        QPixmap pixmap;
        in >> pixmap;
        QVERIFY(!pixmap.isNull());
        // A marker that is plainly no picture. If the second call took a new screenshot, it would
        // overwrite this text.
        item.setScreenshot(QByteArray("kept"));
        f.view->generateScreenshot(&item);
        QCOMPARE(item.screenshot(), QByteArray("kept"));
    }

    void shortcutsOfTheViewsActions_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled action runs") << true;
        QTest::newRow("disabled action runs nothing") << false;
    }
    void shortcutsOfTheViewsActions()
    {
        QFETCH(bool, enabled);
        ViewFixture f(false);
        // The view is the action's parent and deletes it, so the test keeps a plain pointer.
        auto* action = new QAction(f.view.get());
        // A key no canvas command takes (the canvas in the view has the focus).
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
        action->setEnabled(enabled);
        f.view->addAction(action);
        QSignalSpy triggered(action, &QAction::triggered);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        // sendEvent delivers directly and returns when the key has been handled, so the trigger
        // count and the event's accepted flag can be read straight away.
        QApplication::sendEvent(f.view.get(), &event);
        QCOMPARE(triggered.count(), enabled ? 1 : 0);
        // An event left unaccepted is free for others to handle, so a disabled action must not
        // swallow its key.
        QCOMPARE(event.isAccepted(), enabled);
    }

    // The account's permission shows or hides the start page's "AI Assist" and re-asks whether the
    // canvases may give the assistant context.
    void assistantButtonFollowsTheAccount()
    {
        auto* accounts = ui::prompter::ZYVAccountManager::instance();
        ViewFixture f;
        QAbstractButton* button = f.view->assistantButton();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("AI Assist"));
        // isHidden asks for the button's own hidden flag and does not depend on whether its
        // parents are showing, as isVisible would.
        QVERIFY(button->isHidden()); // nobody signed in
        QSignalSpy available(f.view.get(), &TLSuperDocView::aiContextAvailabilityChanged);
        QVERIFY(accounts->simulateSignIn(QStringLiteral("ana"), QStringLiteral("Roads Inc")));
        QVERIFY(!button->isHidden());
        // Signing in may announce the availability more than once, so the check asks for at least
        // one signal. After the clear, the change of permission has to give exactly one, with the
        // value false.
        QVERIFY(available.count() >= 1);
        available.clear();
        accounts->setOrgAIAllowed(false);
        QVERIFY(button->isHidden());
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toBool(), false);
        // The account manager is shared by the whole process. The permission is put back before
        // signing out, and the button has to hide again although the organisation now allows the
        // assistant.
        accounts->setOrgAIAllowed(true);
        accounts->clearSimulatedSignIn();
        QVERIFY(button->isHidden());
    }

    void assistantContextSets()
    {
        ViewFixture f;
        TLCanvas* mainCanvas = f.view->canvasForDocument(f.doc->mainDocument());
        TLCanvas* canvasA = f.view->canvasForDocument(f.a);
        // The two results differ: a null canvas gives no set at all, which tests as false, while a
        // canvas with nothing chosen gives an empty set.
        QVERIFY(!f.view->getAIContextObjects(nullptr));
        QCOMPARE(f.view->getAIContextObjects(mainCanvas), TLObjectIDSet());
        QSignalSpy updated(f.view.get(), &TLSuperDocView::canvasAIContextObjectsUpdated);
        // The ids are kept as given, without a look at the document; they are resolved to objects
        // later, in getObjectsForAIContext.
        f.view->setAIContextObjects(mainCanvas, {1, 2});
        QCOMPARE(updated.count(), 1);
        QCOMPARE(f.view->getAIContextObjects(mainCanvas), (TLObjectIDSet{1, 2}));
        TLTransformerNode* node =
            f.doc->mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N"), QPointF());
        // One id belongs to a real node and the other to nothing in this document, so the resolved
        // set holds the node alone.
        f.view->setAIContextObjects(mainCanvas, {node->id(), 987654});
        QCOMPARE(f.view->getObjectsForAIContext(mainCanvas), QSet<TLObject*>{node}); // unknown ids skipped
        updated.clear();
        QSignalSpy available(f.view.get(), &TLSuperDocView::aiContextAvailabilityChanged);
        // Nobody is signed in, so the new availability is false. The contexts set above then have
        // to be emptied, and the signals report the empty sets.
        f.view->onAIContextSettingChanged();
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toBool(), false);
        // Collecting the canvases in a set leaves the order of the signals free. The expected pair
        // is the main document's canvas and A's; the hidden B is not among them.
        QSet<TLCanvas*> told;
        for (const QList<QVariant>& signal : updated) {
            QVERIFY(signal.at(1).value<TLObjectIDSet>().isEmpty());
            told.insert(signal.first().value<TLCanvas*>());
        }
        QCOMPARE(told, (QSet<TLCanvas*>{mainCanvas, canvasA}));
        QCOMPARE(f.view->getAIContextObjects(mainCanvas), TLObjectIDSet());
    }

    void tabContextMenu()
    {
        ViewFixture f;
        // count() is one past the last tab, and an index without a tab gives no menu.
        QVERIFY(!f.view->createTabContextMenu(f.view->count()));
        // The caller owns the returned menu, hence the unique_ptr. Actions found in it, such as
        // the one triggered below, live as long as it does.
        std::unique_ptr<QMenu> menu(f.view->createTabContextMenu(1)); // the main document's tab
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("ZYV_DOCUMENT_TAB_CTX_MENU"));
        QAction* others = menu->findChild<QAction*>(QStringLiteral("CloseAllButThisTab"));
        QVERIFY(others && others->isEnabled());
        // A custom transformer's tab offers its export; the main document's does not.
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("FileExportCustomTransformer")));
        // A's tab is looked up by its label; the check for -1 keeps a missing tab from being
        // passed on as an index.
        const int tabOfA = int(f.tabTexts().indexOf(QStringLiteral("A")));
        QVERIFY(tabOfA >= 0);
        std::unique_ptr<QMenu> menuOfA(f.view->createTabContextMenu(tabOfA));
        auto* exportA = qobject_cast<TLFileExportCustomTransformerAction*>(
            menuOfA->findChild<QAction*>(QStringLiteral("FileExportCustomTransformer")));
        QVERIFY(exportA);
        QCOMPARE(exportA->target(), f.a);
        // The menu was made for tab 1, so that is the tab that stays.
        others->trigger(); // closes the start page and hides custom transformer A
        QCOMPARE(f.tabTexts(), QStringList{f.main()});
        QVERIFY(!f.a->isVisible());
        std::unique_ptr<QMenu> single(f.view->createTabContextMenu(0));
        // With a single tab left the entry is still in the menu but disabled, so findChild has to
        // find it.
        QVERIFY(!single->findChild<QAction*>(QStringLiteral("CloseAllButThisTab"))->isEnabled());
    }

    // The entries after the separator, by object name with "+" for enabled and "-" for disabled, for the
    // clicked tab ("Start", the main document or "A"), a saved or unsaved workspace, a text editor set
    // (one that exists or one that does not) and the developer switch for the path.
    void tabMenuFileEntries_data()
    {
        // Names a tab by a short key: "main" is replaced by the main document's real title in the
        // test, and the other values are tab labels as they stand.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("editor"); // "", "exists", "missing"
        QTest::addColumn<bool>("copyPath");
        QTest::addColumn<QStringList>("entries");
        // Without a saved file the folder entry is present but disabled, while the text editor and
        // copy entries are left out because neither is set up.
        QTest::newRow("unsaved main, nothing set")
            << "main" << false << "" << false << QStringList{"EditDocumentProperties+", "OpenWorkspaceFolder-"};
        QTest::newRow("saved main, all set")
            << "main" << true << "exists" << true
            << QStringList{"EditDocumentProperties+", "OpenWorkspaceFolder+", "OpenWithTextEditor+", "CopyPath+"};
        QTest::newRow("unsaved main, all set")
            << "main" << false << "exists" << true
            << QStringList{"EditDocumentProperties+", "OpenWorkspaceFolder-", "OpenWithTextEditor-", "CopyPath-"};
        // A configured editor whose file is missing counts as no editor, so its entry is absent
        // and not merely disabled.
        QTest::newRow("editor that does not exist")
            << "main" << true << "missing" << false << QStringList{"EditDocumentProperties+", "OpenWorkspaceFolder+"};
        // On a custom transformer's tab the folder and text editor entries are disabled even
        // though the workspace is saved. The export entry sits between them, and the path can
        // still be copied.
        QTest::newRow("custom transformer's tab")
            << "A" << true << "exists" << true
            << QStringList{"EditDocumentProperties+", "OpenWorkspaceFolder-", "FileExportCustomTransformer+",
                           "OpenWithTextEditor-", "CopyPath+"};
        QTest::newRow("start page")
            << "Start" << true << "exists" << true
            << QStringList{"EditDocumentProperties-", "OpenWorkspaceFolder-", "OpenWithTextEditor-", "CopyPath-"};
    }
    void tabMenuFileEntries()
    {
        QFETCH(QString, tab);
        QFETCH(bool, saved);
        QFETCH(QString, editor);
        QFETCH(bool, copyPath);
        QFETCH(QStringList, entries);

        QTemporaryDir dir;
        // Opening for writing creates an empty file, and the QFile closes it when the lambda
        // returns. The result tells whether that worked.
        const auto touch = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly);
        };
        const QString editorPath = dir.filePath(QStringLiteral("editor"));
        if (editor == QLatin1String("exists"))
            QVERIFY(touch(editorPath));
        ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
        // The setting and the switch below are in place before the menu is created. For "missing"
        // the path is set as well, but no file was made for it, which separates that case from
        // having no editor at all.
        settings->setValue(ui::core::kStatValText, TLSettingsMgr::kTextEditorKey,
                           editor.isEmpty() ? QString() : editorPath);
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ShowCopyPathInTabMenu"),
                                                                      copyPath ? QStringLiteral("true")
                                                                               : QStringLiteral("false"));
        ViewFixture f;
        const QString path = dir.filePath(QStringLiteral("w.zqw"));
        if (saved) {
            QVERIFY(touch(path));
            // Giving the document a path is what makes it a saved workspace in this test; the
            // empty file made before lets the path exist on disk.
            f.doc->setPathName(path);
        }
        // The title is asked for here, after the path was set, so the lookup still works if the
        // title follows the file name.
        const int index = int(f.tabTexts().indexOf(tab == QLatin1String("main") ? f.main() : tab));
        QVERIFY(index >= 0);
        std::unique_ptr<QMenu> menu(f.view->createTabContextMenu(index));
        QVERIFY(menu);
        QStringList shown;
        // Entries before the first separator are skipped. From there on each action adds its name
        // and sign, for example "CopyPath-" for a disabled one, and further separators add
        // nothing.
        bool afterSeparator = false;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                afterSeparator = true;
            else if (afterSeparator)
                shown << action->objectName() + (action->isEnabled() ? "+" : "-");
        }
        QCOMPARE(shown, entries);
        auto* description = menu->findChild<QAction*>(QStringLiteral("EditDocumentProperties"));
        QCOMPARE(description->text(), QStringLiteral("Edit Description..."));
        // The folder is compared only where the entry is enabled, because an unsaved workspace has
        // none to name. A saved one has to point to the folder that holds w.zqw.
        if (auto* folder = qobject_cast<OpenWorkspaceFolderAction*>(
                menu->findChild<QAction*>(QStringLiteral("OpenWorkspaceFolder")));
            folder && folder->isEnabled())
            QCOMPARE(folder->folder(), QDir(dir.path()).absolutePath());
        if (auto* copy = qobject_cast<QZYVCopyPathAction*>(menu->findChild<QAction*>(QStringLiteral("CopyPath")));
            copy && copy->isEnabled()) {
            // Running the action puts the path on the clipboard, written with the platform's own
            // separators.
            copy->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(path));
        }
        // Both settings live in a shared manager, so they are cleared for the tests that follow.
        ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(QStringLiteral("ShowCopyPathInTabMenu"));
        settings->setValue(ui::core::kStatValText, TLSettingsMgr::kTextEditorKey, QString());
    }

    // The server's list of deployment parameters changed: every document hears of it, and the
    // workspace is not marked modified.
    void serverDeploymentParametersReachEveryDocument()
    {
        ViewFixture f;
        // Each document gets a parameter of its own, HOST_MAIN or HOST_A, so the checks below can
        // tell them apart. The casts give the list one element type.
        for (TLDoc* doc : {static_cast<TLDoc*>(f.doc->mainDocument()), static_cast<TLDoc*>(f.a)}) {
            DeploymentParameterStruct record;
            record.name = QStringLiteral("HOST_%1").arg(doc == f.a ? "A" : "MAIN");
            doc->globalParameterManager()->addOrUpdateDeploymentParameter(record, false);
        }
        QSignalSpy updated(&f.controller, &DocumentController::deploymentParametersUpdated);
        QZYVServerManager* server = QZYVServerManager::instance();
        // The connection is set before the list arrives, and it is dropped again at the end
        // because the server manager is shared.
        server->setConnectedState(QZYVServerManager::Connected);
        server->setDeploymentParameters({{QStringLiteral("HOST_MAIN"), QStringLiteral("db1")}}, false);
        QCOMPARE(updated.count(), 2);
        // The server's list holds HOST_MAIN alone. Syncing A therefore reports HOST_A, which the
        // server does not have, while the main document has nothing to report.
        QCOMPARE(f.a->syncDeploymentParameters(server->deploymentParameters()), QStringList{"HOST_A"});
        QVERIFY(f.doc->mainDocument()->syncDeploymentParameters(server->deploymentParameters()).isEmpty());
        QVERIFY(!f.doc->operationStack().isModified());
        server->setConnectedState(QZYVServerManager::Disconnected);
    }

    void tabNavigationIsRecorded()
    {
        auto& sink = zyv::internal::_v0::telemetry::TelemetrySink::instance();
        QVERIFY(sink.startTelemetrySession());
        // Cleared before the fixture is built. The list expected below holds just the two tab
        // changes, so building and showing the view must not record anything.
        sink.clearRecordedEvents();
        ViewFixture f;
        QTabBar* bar = f.view->tabBar();
        const QPoint mainTab = bar->tabRect(1).center();
        // A real press and release on the tab bar stands for a user's click on the main document's
        // tab. Calling setCurrentIndex instead would not go through the mouse handling.
        QMouseEvent press(QEvent::MouseButtonPress, mainTab, bar->mapToGlobal(mainTab), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, mainTab, bar->mapToGlobal(mainTab), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
        QCOMPARE(f.view->currentIndex(), 1);
        f.view->changeToPreviousTab(); // back to the start page
        // The last figure is where the two events differ in how they came about: 1 for the mouse
        // click, 2 for changeToPreviousTab. The component figure is the same for both.
        QCOMPARE(recordedTelemetry(), (QList<QStringList>{{"startpage", "hidden", "5", "1"},
                                                         {"startpage", "shown", "5", "2"}}));
        // Closing the start tab while the session runs leaves two of the three tabs. The session
        // is stopped afterwards, as the sink is shared by the process.
        sink.clearRecordedEvents();
        f.view->closeViewTab(0);
        QCOMPARE(f.view->count(), 2);
        sink.stopTelemetrySession();
    }
};

ZYV_TEST_MAIN(TestTLSuperDocView)
#include "tst_tlsuperdocview.moc"
