/*
 * Checks how the scroll area and its contents size each other. In one direction the panel
 * stretches with the area until its minimum size forces a scroll bar; in the other the area's size
 * hint grows with its contents, up to a cap below the screen size.
 */
#include "zyvtest.h"

#include "widgets/qzyvscrollarea.h"

#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

class TestScrollArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contentsFollowTheArea()
    {
        QZYVScrollArea area;
        QVERIFY(area.widgetResizable());
        QCOMPARE(area.frameShape(), QFrame::NoFrame);

        auto* panel = new QWidget;
        // Fits into 400 x 300 but not into 150 x 100, the two sizes used below.
        panel->setMinimumSize(200, 120);
        area.setWidget(panel);
        area.resize(400, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Room to spare: the panel fills the area and no scroll bar shows.
        QCOMPARE(panel->width(), area.viewport()->width());
        QVERIFY(!area.verticalScrollBar()->isVisible());

        area.resize(150, 100);
        // Polls, as the new layout may need a pass through the event loop.
        QTRY_VERIFY(area.verticalScrollBar()->isVisible());
        QCOMPARE(panel->height(), 120);
    }

    void asksForWhatItsContentsWant()
    {
        QZYVScrollArea area;
        const QSize empty = area.sizeHint();
        QVERIFY(empty.isValid());

        auto* panel = new QWidget;
        auto* layout = new QVBoxLayout(panel);
        auto* label = new QLabel(QStringLiteral("Transformer Name: Clipper"));
        label->setMinimumSize(320, 240);
        layout->addWidget(label);
        area.setWidget(panel);
        const QSize hint = area.sizeHint();
        // The hint includes the width of a vertical scroll bar, so that one appearing doesn't
        // cover or squeeze contents 320 wide.
        QVERIFY(hint.width() >= 320 + area.verticalScrollBar()->sizeHint().width());
        QVERIFY(hint.height() >= 240);

        // Contents larger than the screen are capped.
        label->setMinimumSize(100000, 100000);
        const QSize capped = area.sizeHint();
        const QSize screen = area.screen()->availableSize();
        QVERIFY(capped.width() < screen.width());
        QVERIFY(capped.height() < screen.height());
    }
};

ZYV_TEST_MAIN(TestScrollArea)
#include "tst_scrollarea.moc"
