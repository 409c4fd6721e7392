/*
 * Drives quick add inside a TLApp: key events go to the canvas and the popup's search field, and
 * the outcome is read from the undo stack, the recent list and the recorded dialogs. The app, its
 * document and the canvas are set up once and shared, so a transformer placed by one test is still
 * there in the next. Each test therefore notes the undo count first and compares with that.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "componentindex/tlquickaddresultsview.h"
#include "gallery/qzyvquicksearch.h"
#include "gallery/qzyvtransformergallery.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QLineEdit>

// Quick add in the running editor: typing on the canvas, Return, and what lands in the workspace.
class TestQuickAddInsert : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TLApp> app_;
    // Borrowed from the app's view, so it is valid only while app_ lives.
    TLCanvas* canvas_ = nullptr;

    TLSuperDocOperationStack& stack() const { return app_->activeDocument()->operationStack(); }

    // The first character goes to the canvas, which has to open the popup, and the rest to the
    // search field: "c", then "reator". The text must not be empty. Returns null when no popup is
    // showing, so callers check before using it.
    QZYVQuickSearch* popupAfterTyping(const QString& text)
    {
        QTest::keyClick(canvas_, text.at(0).toLatin1());
        QZYVQuickSearch* popup = TLCanvas::quickSearch();
        if (!popup || !popup->isVisible())
            return nullptr;
        QTest::keyClicks(popup->searchField(), text.mid(1));
        return popup;
    }

private slots:
    void initTestCase()
    {
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("QuickAddExplicitWindowClose"),
                                                                       QStringLiteral("true"));
        app_ = std::make_unique<TLApp>();
        app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
        QVERIFY(app_->initialize());
        QVERIFY(app_->isDocumentReady());
        QVERIFY(app_->mainWindow());
        TLSuperDocView* view = app_->mainWindow()->superView();
        // The view must show the main document before it is asked for its current canvas.
        view->setActiveDocument(app_->activeDocument()->mainDocument());
        canvas_ = view->currentCanvas();
        QVERIFY(canvas_);
    }

    void cleanupTestCase() { app_.reset(); }

    void init() { QZYVInteraction::clear(); }

    void typedTransformerIsInsertedAsOneStep()
    {
        const int steps = stack().count();
        QZYVQuickSearch* popup = popupAfterTyping(QStringLiteral("creator"));
        QVERIFY(popup);
        // The first key, typed on the canvas, starts the phrase once.
        QCOMPARE(popup->searchField()->text().toLower(), QStringLiteral("creator"));
        QTest::keyClick(popup->searchField(), Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        // The popup hides at once but the insert may follow from the event loop, so this waits.
        // One more step means that a single undo takes the insert back.
        QTRY_COMPARE(stack().count(), steps + 1);
        QVERIFY2(stack().undoText().contains(QLatin1String("Creator")), qPrintable(stack().undoText()));
        // value(0) gives an empty string for an empty list, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(QZYVTransformerGallery::recentTransformers().value(0), QStringLiteral("Creator"));
    }

    void readerOpensItsDialogAndCancelChangesNothing()
    {
        const int steps = stack().count();
        // Queued before Return is pressed, so the answer is waiting when the dialog opens.
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"));
        QZYVQuickSearch* popup = popupAfterTyping(QStringLiteral("csv"));
        QVERIFY(popup);
        TLQuickAddResultsView* results = popup->results();
        // No arrow key was pressed, so this is the result Return will act on; checking it first
        // shows what was selected if the wrong thing opens.
        const QString chosen = results->currentIndex().data().toString();
        QVERIFY2(chosen.contains(QLatin1String("[Reader]")), qPrintable(chosen));
        QTest::keyClick(popup->searchField(), Qt::Key_Return);
        // The record appears once the dialog has been asked, which may take some turns of the
        // event loop.
        QTRY_VERIFY(!QZYVInteraction::records().isEmpty());
        const QZYVInteractionRecord record = QZYVInteraction::records().first();
        QVERIFY2((record.title + record.text).contains(QLatin1String("Reader"), Qt::CaseInsensitive),
                 qPrintable(record.title + QLatin1Char('|') + record.text));
        QCOMPARE(stack().count(), steps);
    }

    void escapeHidesWithoutInserting()
    {
        const int steps = stack().count();
        QZYVQuickSearch* popup = popupAfterTyping(QStringLiteral("sorter"));
        QVERIFY(popup);
        QTest::keyClick(popup->searchField(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        // An insert can come after the popup has hidden, so a hidden popup alone does not prove
        // that nothing is on its way.
        QVERIFY(!popup->isInsertPending());
        // Lets queued events run, so a late insert would be counted below.
        zyvtest::drainEvents();
        QCOMPARE(stack().count(), steps);
    }
};

ZYV_TEST_MAIN(TestQuickAddInsert)
#include "tst_quickaddinsert.moc"
