// Work held for the canvas's first frame after start-up: it waits for the view to draw, runs in the
// order it came (but for holders gone meanwhile), and is not held for ever when no frame is coming.
#include "canvasfixture.h"
#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlfirstframehold.h"
#include "canvas/tlgraphicsview.h"

#include <QSignalSpy>

#include <memory>

// The hold is reached through static calls and so is shared by the tests in this program. Each one
// waits until holding() is false before it ends, or the next would start with work still held.
class TestFirstFrameHold : public QObject
{
    Q_OBJECT

private slots:
    void holdsUntilTheViewHasDrawn()
    {
        canvasfixture::CanvasDoc d;
        TLCanvas canvas(d.main());
        canvas.resize(400, 300);
        // Set up before the canvas is shown, so that no paint is missed.
        QSignalSpy painted(canvas.view(), &TLGraphicsView::painted);
        QObject holder;
        auto gone = std::make_unique<QObject>();
        QStringList ran;
        QVERIFY(!TLFirstFrameHold::holding());
        // With nothing held, defer() returns false and does not run the work: that is left to the
        // caller.
        QVERIFY(!TLFirstFrameHold::defer(&holder, [&] { ran.append(QStringLiteral("not held")); }));
        QVERIFY(ran.isEmpty());

        TLFirstFrameHold::begin();
        QVERIFY(TLFirstFrameHold::holding());
        // Makes work that notes, when it runs, whether the view has painted by then. The name is
        // copied into the inner function, which outlives this call.
        const auto step = [&](const char* name) {
            return [&ran, &painted, name] {
                ran.append(QLatin1String(name) + (painted.isEmpty() ? QLatin1String(" before") : QLatin1String(" after"))
                           + QLatin1String(" the first frame"));
            };
        };
        QVERIFY(TLFirstFrameHold::defer(&holder, step("first")));
        QVERIFY(TLFirstFrameHold::defer(gone.get(), step("gone")));
        QVERIFY(TLFirstFrameHold::defer(&holder, [&] {
            // Work asked for while the held work runs is done by its caller.
            ran.append(QStringLiteral("second"));
            QVERIFY(!TLFirstFrameHold::holding());
            QVERIFY(!TLFirstFrameHold::defer(&holder, [&] { ran.append(QStringLiteral("held again")); }));
        }));
        // The holder dies with its work still queued; that work must be dropped, so "gone" appears
        // nowhere in the result.
        gone.reset();
        canvas.show();
        // Called after show(), as a view that is not shown has no frame to wait for. The hold must
        // still be on when this returns: the frame comes from the event loop, which QTRY_VERIFY
        // runs.
        TLFirstFrameHold::releaseAfterFirstFrame(canvas.view());
        QVERIFY(TLFirstFrameHold::holding());
        QTRY_VERIFY(!TLFirstFrameHold::holding());
        QCOMPARE(ran, (QStringList{QStringLiteral("first after the first frame"), QStringLiteral("second")}));
    }

    void releasedWithNoFrameToWaitFor_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("no view") << QStringLiteral("none");
        QTest::newRow("view not shown") << QStringLiteral("hidden");
        QTest::newRow("view closed before it drew") << QStringLiteral("closed");
        QTest::newRow("view of no size") << QStringLiteral("no size");
        QTest::newRow("view in a minimized window") << QStringLiteral("minimized");
        QTest::newRow("start-up without a window") << QStringLiteral("released");
    }

    // Each row takes away the frame in a different way; the held work must still run, exactly
    // once.
    void releasedWithNoFrameToWaitFor()
    {
        QFETCH(QString, view);
        canvasfixture::CanvasDoc d;
        auto canvas = std::make_unique<TLCanvas>(d.main());
        canvas->resize(400, 300);
        QObject holder;
        int ran = 0;
        TLFirstFrameHold::begin();
        QVERIFY(TLFirstFrameHold::defer(&holder, [&ran] { ++ran; }));
        if (view == QLatin1String("released")) {
            // An outright release runs the work before it returns, so the count is checked without
            // the event loop.
            TLFirstFrameHold::release();
            QCOMPARE(ran, 1);
        } else if (view == QLatin1String("none")) {
            TLFirstFrameHold::releaseAfterFirstFrame(nullptr);
        } else if (view == QLatin1String("hidden")) {
            TLFirstFrameHold::releaseAfterFirstFrame(canvas->view());
        } else if (view == QLatin1String("no size")) {
            canvas->resize(0, 0);
            canvas->show();
            TLFirstFrameHold::releaseAfterFirstFrame(canvas->view());
        } else if (view == QLatin1String("minimized")) {
            canvas->showMinimized();
            TLFirstFrameHold::releaseAfterFirstFrame(canvas->view());
        } else {
            canvas->show();
            TLFirstFrameHold::releaseAfterFirstFrame(canvas->view());
            // The view is destroyed while it is being waited for, before the test returns to the
            // event loop; the hold must not depend on it to end.
            canvas.reset();
        }
        QTRY_VERIFY(!TLFirstFrameHold::holding());
        // Not 0, which would mean lost work, nor 2, which would mean that two ways of release both
        // ran it.
        QCOMPARE(ran, 1);
    }
};

ZYV_TEST_MAIN(TestFirstFrameHold)
#include "tst_firstframehold.moc"
