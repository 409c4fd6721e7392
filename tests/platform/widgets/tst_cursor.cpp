#include "zyvtest.h"

#include "widgets/qzyvscopedcursor.h"

namespace {

Qt::CursorShape current()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor stands for "no override"
}

} // namespace

class TestCursor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QCOMPARE(QZYVCursorDepth(), 0);
        QCOMPARE(current(), Qt::BitmapCursor);
    }

    void scopedCursorsNest()
    {
        {
            QZYVScopedCursor wait;
            QCOMPARE(current(), Qt::WaitCursor);
            {
                QZYVScopedDefaultCursor arrow;
                QCOMPARE(current(), Qt::ArrowCursor);
            }
            QCOMPARE(current(), Qt::WaitCursor);
        }
        QCOMPARE(current(), Qt::BitmapCursor);
    }

    void setAndRestorePairAcrossCalls()
    {
        QZYVSetCursorToWait();
        QZYVSetCursorToWait();
        QCOMPARE(QZYVCursorDepth(), 2);
        QZYVRestoreCursor();
        QCOMPARE(current(), Qt::WaitCursor);
        QZYVRestoreCursor();
        QCOMPARE(current(), Qt::BitmapCursor);
        // One restore too many takes back nothing: not even a cursor set outside these helpers.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        QZYVRestoreCursor();
        QCOMPARE(current(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void restoreInsideAScopeIsNotUndoneTwice()
    {
        QGuiApplication::setOverrideCursor(Qt::CrossCursor); // someone else's
        {
            QZYVScopedCursor wait(Qt::WaitCursor);
            QCOMPARE(current(), Qt::WaitCursor);
            QZYVRestoreCursor(); // the caller restores early, as several commands do
            QCOMPARE(current(), Qt::CrossCursor);
        } // the scope ends without restoring a second time
        QCOMPARE(current(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void scopeEndingUnderALaterChangeKeepsThatChange()
    {
        auto* outer = new QZYVScopedCursor(Qt::WaitCursor);
        QZYVScopedDefaultCursor inner;
        delete outer; // ends first: the arrow of the inner scope stays in force
        QCOMPARE(current(), Qt::ArrowCursor);
        QCOMPARE(QZYVCursorDepth(), 1);
    }
};

ZYV_TEST_MAIN(TestCursor)
#include "tst_cursor.moc"
#include <QCursor>
#include <QGuiApplication>
