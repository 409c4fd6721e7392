/*
 * Checks how DocumentController contains an exception thrown while a document is being changed.
 * FailingEdit writes a new expression and then throws a chosen kind of error, so an edit that
 * fails halfway leaves something to roll back. The tests send it through executeOperation, or a
 * plain function through runReported, and then compare the boolean answer, the recorded message
 * boxes and the state of the model and its operation stack.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "toolkit/throwable.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QSignalSpy>

#include <stdexcept>

using namespace docfixture;

namespace {

enum class Failure { None, Model, Toolkit, Standard };

// Changes the first transformer's expression, then fails the way it was told to.
class FailingEdit : public TLSuperDocOperation
{
public:
    FailingEdit(TLSuperDoc& doc, TLTransformerNode* node, Failure failure)
        : TLSuperDocOperation(doc),
          node_(node),
          failure_(failure)
    { }
    void doOperation() override
    {
        // The old value is read before the write because undoOperation has no other source for it.
        // The write comes before the throw, so a failed edit has really changed the model and its
        // rollback can be observed.
        old_ = node_->getParameterValue(kExpression);
        node_->setParameterValue(kExpression, QStringLiteral("broken"));
        switch (failure_) {
        case Failure::None: return;
        case Failure::Model: throw TLModelError(QStringLiteral("The node lost its port."));
        case Failure::Toolkit: throw vxk::IOError(QStringLiteral("Cannot write"), QStringLiteral("/nowhere/x.kdq"));
        case Failure::Standard: throw std::runtime_error("out of range");
        }
    }
    void undoOperation() override { node_->setParameterValue(kExpression, old_); }

private:
    TLTransformerNode* node_;
    Failure failure_;
    QString old_;
};

// Emits a signal whose slot runs an edit through the editor's entry point, as a gesture's slot does.
class Gesture : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void released();
};

} // namespace

// Qt Test carries data columns as QVariant, so addColumn and QFETCH need the enum as a meta type.
// The macro specialises a Qt template and must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class TestOperationErrors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. Boxes left from an earlier
    // row would break the checks for exactly one box, since the rows share the description "Edit
    // Expression".
    void init() { resetInteractions(); }
    void failureInsideASlotIsReportedAndUndone_data();
    void failureInsideASlotIsReportedAndUndone();
    void successfulOperationGoesOnTheStack();
    void workOutsideAnOperationIsGuardedToo();
};

void TestOperationErrors::failureInsideASlotIsReportedAndUndone_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("model error") << Failure::Model << "The node lost its port.";
    // The two IOError arguments are expected as one text joined by a colon and a space.
    QTest::newRow("toolkit error") << Failure::Toolkit << "Cannot write: /nowhere/x.kdq";
    QTest::newRow("standard exception") << Failure::Standard << "out of range";
}

void TestOperationErrors::failureInsideASlotIsReportedAndUndone()
{
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    Controlled c;
    const Sample sample = buildSample(*c.doc);
    // Counted after the sample is built, so the later comparison covers the failed edit alone.
    const int steps = c.doc->operationStack().count();

    Gesture gesture;
    // Both flags start at the value that fails the test: answered must be turned to false by
    // executeOperation, and slotReturned becomes true only if no exception leaves that call.
    bool answered = true;
    bool slotReturned = false;
    // Queued, so that the slot runs from Qt's event dispatch.
    connect(
        &gesture, &Gesture::released, &gesture,
        [&] {
            auto edit = std::make_unique<FailingEdit>(*c.doc, sample.first, failure);
            edit->setDescription(QStringLiteral("Edit Expression"));
            answered = DocumentController::executeOperation(std::move(edit));
            slotReturned = true;
        },
        Qt::QueuedConnection);
    Q_EMIT gesture.released();
    QTRY_VERIFY(slotReturned);

    QVERIFY(!answered);
    const QList<QZYVInteractionRecord> boxes = recordsWith(QStringLiteral("Edit Expression"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, QStringLiteral("error"));
    QVERIFY2(boxes.first().informative.contains(message), qPrintable(boxes.first().informative));
    // The stack rolled the step back: the model is as before and no step was added.
    QCOMPARE(sample.first->getParameterValue(kExpression), QStringLiteral("width * 2"));
    QCOMPARE(c.doc->operationStack().count(), steps);
    QVERIFY(!c.doc->operationStack().isModified());
}

void TestOperationErrors::successfulOperationGoesOnTheStack()
{
    Controlled c;
    const Sample sample = buildSample(*c.doc);
    auto edit = std::make_unique<FailingEdit>(*c.doc, sample.first, Failure::None);
    edit->setDescription(QStringLiteral("Edit Expression"));
    QVERIFY(DocumentController::executeOperation(std::move(edit)));
    QCOMPARE(sample.first->getParameterValue(kExpression), QStringLiteral("broken"));
    // An exact count of one also relies on buildSample leaving no steps on the stack.
    QCOMPARE(c.doc->operationStack().count(), 1);
    QVERIFY(QZYVInteraction::records().isEmpty());
    QVERIFY(!DocumentController::executeOperation(nullptr));
}

void TestOperationErrors::workOutsideAnOperationIsGuardedToo()
{
    Controlled c;
    bool after = false;
    const bool ran = DocumentController::runReported(c.controller.get(), QStringLiteral("Paste"), [&] {
        throw TLModelError(QStringLiteral("Nothing to paste."));
        // Reached only if the throw above did not end the function, which the check of this flag
        // rules out.
        after = true;
    });
    QVERIFY(!ran);
    QVERIFY(!after);
    const QList<QZYVInteractionRecord> boxes = recordsWith(QStringLiteral("Paste"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().informative.contains(QStringLiteral("Nothing to paste.")));
    QVERIFY(DocumentController::runReported(c.controller.get(), QStringLiteral("Paste"), [] {}));
}

ZYV_TEST_MAIN(TestOperationErrors)
#include "tst_operationerrors.moc"
