#include "zyvtest.h"

#include "uicore/qzyvapplicationoperationstack.h"

#include <QRegularExpression>
#include <QStringList>

// The application-operation stack: preDo runs once, redo never repeats it, a new operation drops the
// redo side, clear empties both sides, and stackChanged follows every change.
class TestApplicationOperationStack : public QObject
{
    Q_OBJECT

    // Appends what happens to it to a shared journal.
    class JournalOperation : public QZYVApplicationOperation
    {
    public:
        JournalOperation(QString name, QStringList& journal) : name_(std::move(name)), journal_(journal) { }
        ~JournalOperation() override { journal_.append(QStringLiteral("~") + name_); }
        void preDoOperation() override { journal_.append(QStringLiteral("pre ") + name_); }
        void doOperation() override { journal_.append(QStringLiteral("do ") + name_); }
        void undoOperation() override { journal_.append(QStringLiteral("undo ") + name_); }

    private:
        QString name_;
        QStringList& journal_;
    };

private slots:
    void doUndoRedoOrder()
    {
        QStringList journal;
        QZYVApplicationOperationStack stack;
        QSignalSpy changed(&stack, &QZYVApplicationOperationStack::stackChanged);
        QVERIFY(!stack.canUndo());
        QVERIFY(!stack.canRedo());

        stack.doOperation(std::make_unique<JournalOperation>(QStringLiteral("a"), journal));
        stack.doOperation(std::make_unique<JournalOperation>(QStringLiteral("b"), journal));
        QCOMPARE(journal, QStringList({"pre a", "do a", "pre b", "do b"}));
        QVERIFY(stack.canUndo());

        journal.clear();
        stack.undo();
        stack.undo();
        stack.undo(); // nothing left: no change, no signal
        QCOMPARE(journal, QStringList({"undo b", "undo a"}));
        QVERIFY(!stack.canUndo());
        QVERIFY(stack.canRedo());

        journal.clear();
        stack.redo();
        QCOMPARE(journal, QStringList({"do a"})); // preDo is never run again
        QCOMPARE(stack.undoCount(), 1);
        QCOMPARE(stack.redoCount(), 1);

        // A new operation discards what could be redone.
        journal.clear();
        stack.doOperation(std::make_unique<JournalOperation>(QStringLiteral("c"), journal));
        QCOMPARE(journal, QStringList({"pre c", "do c", "~b"}));
        QVERIFY(!stack.canRedo());
        QCOMPARE(changed.count(), 6);

        journal.clear();
        stack.clear();
        QVERIFY(!stack.canUndo());
        QVERIFY(journal.contains(QStringLiteral("~a")) && journal.contains(QStringLiteral("~c")));
        QCOMPARE(changed.count(), 7);

        stack.doOperation(nullptr);
        QCOMPARE(changed.count(), 7);
    }

    // An operation that pushes another from inside its own do is refused, the stack stays whole.
    void reentrantPushRefused()
    {
        QStringList journal;
        QZYVApplicationOperationStack stack;
        class Pusher : public QZYVApplicationOperation
        {
        public:
            Pusher(QZYVApplicationOperationStack& s, QStringList& j) : stack_(s), journal_(j) { }
            void doOperation() override
            {
                journal_.append(stack_.isBusy() ? QStringLiteral("busy") : QStringLiteral("idle"));
                stack_.doOperation(std::make_unique<JournalOperation>(QStringLiteral("inner"), journal_));
            }
            void undoOperation() override { }

        private:
            QZYVApplicationOperationStack& stack_;
            QStringList& journal_;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        stack.doOperation(std::make_unique<Pusher>(stack, journal));
        QCOMPARE(stack.undoCount(), 1);
        QCOMPARE(journal, QStringList({"busy", "~inner"}));
        QVERIFY(!stack.isBusy());
    }
};

ZYV_TEST_MAIN(TestApplicationOperationStack)
#include "tst_applicationoperationstack.moc"
