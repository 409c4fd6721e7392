#include "zyvtest.h"

#include "widgets/qzyvmodalfocuskeeper.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

// When a modal window closes, the window that comes next asks for the keyboard: a modal window still
// open, else the window the closed one stood over, else the main window. Without a window manager
// nobody else gives it back (the offscreen platform, like X11 without one, leaves no window active).
class TestModalFocusKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QZYVModalFocusKeeper::install(); }

    // A question over no window (asked while the program starts): the main window takes the keyboard.
    void mainWindowTakesTheKeyboardBack()
    {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog question;
        question.setModal(true);
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        question.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &question);
        question.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }

    // A dialog over a dialog: the inner one gives the keyboard to the outer one, which is still open;
    // the outer one gives it to the window below it.
    void theOuterDialogComesFirst()
    {
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog outer(&main);
        outer.setModal(true);
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        QDialog inner;
        inner.setModal(true);
        inner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inner));
        inner.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &inner);
        inner.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &outer);
        outer.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }
};

ZYV_TEST_MAIN(TestModalFocusKeeper)
#include "tst_modalfocuskeeper.moc"
