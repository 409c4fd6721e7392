// Swap: the left document's edits are offered for saving first; Cancel keeps both sides as they
// are, Yes saves and swaps, No swaps without saving. A swap is one change of both paths.
#include "zyvtest.h"

#include "comparefixture.h"

#include "app/tlapp.h"
#include "compare/tldiffheader.h"
#include "compare/tldiffswapworkspacesaction.h"
#include "document/documentcontroller.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QTemporaryDir>

using namespace comparefixture;

class TestSwapWorkspaces : public QObject
{
    Q_OBJECT

private slots:
    // The columns hold the text of the button to press, whether the two header paths should trade
    // places, and whether the edit should end up saved. The last two are independent: "No" swaps
    // the paths and still leaves the document modified.
    void swapAfterSaveQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << "Cancel" << false << false;
        QTest::newRow("yes") << "Yes" << true << true;
        QTest::newRow("no") << "No" << true << false;
    }
    void swapAfterSaveQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, swapped);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString leftPath = dir.filePath(QStringLiteral("left.zqw"));
        const QString rightPath = dir.filePath(QStringLiteral("right.zqw"));
        TLApp app;
        DocumentController controller;
        // The document is created on the same controller that the swap action receives below, so
        // the edit made here belongs to a document that controller was given.
        TLSuperDoc doc(&controller);
        buildNetwork(doc);
        QVERIFY(doc.saveContent(leftPath));
        doc.mainDocument()->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("edited"));
        // The save just before this leaves a file at the left path. The modified state is then set
        // explicitly, so the outcome does not depend on whether the parameter edit marks the stack
        // by itself.
        doc.operationStack().setModified(true);

        TLDiffHeader left(QStringLiteral("Editable"), leftPath, false, false, nullptr);
        // Nothing is written at the right path; the test compares path strings and needs no second
        // workspace.
        TLDiffHeader right(QStringLiteral("Read-Only"), rightPath, true, false, nullptr);
        TLDiffSwapWorkspacesAction swap(nullptr);
        swap.setHeaders(&left, &right);
        swap.setDocumentController(&controller);
        QSignalSpy leftChanged(&left, &TLDiffHeader::docPathChanged);
        QSignalSpy rightChanged(&right, &TLDiffHeader::docPathChanged);

        // The answer has to be queued before the trigger, because the question is asked while the
        // swap runs. No pending answer afterwards shows that it was really asked.
        QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), answer);
        swap.trigger();
        zyvtest::drainEvents();
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        QCOMPARE(left.docPath(), swapped ? rightPath : leftPath);
        QCOMPARE(right.docPath(), swapped ? leftPath : rightPath);
        // Only the right header reports, so the comparison restarts once with both new paths.
        QCOMPARE(leftChanged.count(), 0);
        QCOMPARE(rightChanged.count(), swapped ? 1 : 0);
        // With "Yes" the flag must be cleared; with "Cancel" and "No" it must still be set.
        QCOMPARE(doc.operationStack().isModified(), !saved);
    }
};

ZYV_TEST_MAIN(TestSwapWorkspaces)
#include "tst_swapworkspaces.moc"
