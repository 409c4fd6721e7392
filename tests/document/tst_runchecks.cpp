/*
 * Tests checkInvalidTransformers, which looks for incomplete transformers and open loops before a
 * run and asks whether to go on. A RunCheckSetup describes a small workspace, and
 * buildRunCheckWorkspace creates it and returns the owners to pass to the check. The main test
 * then compares the return value, the single question box and the depth of the cursor stack with
 * the expected row. A last test passes no owners at all, to show that loops are found without
 * them.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "document/documentcontroller.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

using namespace docfixture;

namespace {

// What a run-check case builds.
struct RunCheckSetup
{
    bool mainIncomplete = false; // a Tester (its test clause empty) in the main document
    bool mainDisabled = false; // ... and that Tester disabled
    int customIncomplete = 0; // Testers inside a custom transformer
    bool customUsed = true; // the custom transformer has an instance in the main document
    QString customName = QStringLiteral("Cleaner");
    bool openLoop = false; // a loop whose loop-back port has no link, in the custom transformer
};

// The run's owners: every transformer of every document, and the loops (which are skipped).
QList<TLParameterOwner*> buildRunCheckWorkspace(TLSuperDoc& sd, const RunCheckSetup& setup)
{
    TLMainDoc* main = sd.mainDocument();
    QList<TLParameterOwner*> owners;
    // A transformer that counts as complete, so the "nothing found" case still has an owner to
    // examine.
    owners.append(main->addTransformer(QStringLiteral("Junction"), QStringLiteral("J")));
    if (setup.mainIncomplete) {
        TLTransformerNode* tester = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("MainTester"));
        tester->setEnabled(!setup.mainDisabled);
        owners.append(tester);
    }
    // The custom transformer's document is created only if something is to go into it. customName
    // and customUsed have no effect otherwise.
    if (setup.customIncomplete > 0 || setup.openLoop) {
        TLSubDoc* sub = sd.createSubDocument(setup.customName);
        sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output);
        for (int i = 0; i < setup.customIncomplete; ++i)
            owners.append(sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inner%1").arg(i)));
        if (setup.openLoop) {
            TLLoopNode* loop = sub->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 10, 10));
            // The port is added and left unlinked, which is what makes the loop an open one.
            loop->addLoopbackPort(QStringLiteral("Back"));
            owners.append(loop);
        }
        // The instance in the main document is what makes the custom transformer used. Without it,
        // the Testers inside are still in the returned list, but the check must pass over them.
        if (setup.customUsed)
            owners.append(main->addSubDocTransformer(sub, false));
    }
    return owners;
}

} // namespace

// The question before a run whose transformers are incomplete or whose loops are open.
class TestRunChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Junction and Tester are added by type name, so the catalogue is loaded once before the first
    // workspace is built.
    void initTestCase() { loadCatalogue(); }
    void init() { resetInteractions(); }

    void incompleteAndLoops_data()
    {
        QTest::addColumn<RunCheckSetup>("setup");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title"); // empty: no question
        QTest::addColumn<QString>("where"); // the document list, when one is shown
        QTest::addColumn<bool>("result");
        QTest::newRow("nothing found") << RunCheckSetup{} << QString() << QString() << QString() << true;
        QTest::newRow("main, Run") << RunCheckSetup{.mainIncomplete = true} << QStringLiteral("Run")
                                   << QStringLiteral("Incomplete Transformers") << QStringLiteral("Main") << true;
        QTest::newRow("main, Cancel") << RunCheckSetup{.mainIncomplete = true} << QStringLiteral("Cancel")
                                      << QStringLiteral("Incomplete Transformers") << QStringLiteral("Main") << false;
        // Same Tester as in the rows above, but disabled, so it must not hold up the run.
        QTest::newRow("disabled incomplete transformer")
            << RunCheckSetup{.mainIncomplete = true, .mainDisabled = true} << QString() << QString() << QString() << true;
        QTest::newRow("unused custom transformer")
            << RunCheckSetup{.customIncomplete = 1, .customUsed = false} << QString() << QString() << QString() << true;
        // Three incomplete Testers in two documents: the list names each document once, giving
        // "Main, Cleaner" and not Cleaner twice.
        QTest::newRow("custom twice and main once")
            << RunCheckSetup{.mainIncomplete = true, .customIncomplete = 2} << QStringLiteral("Run")
            << QStringLiteral("Incomplete Transformers") << QStringLiteral("Main, Cleaner") << true;
        // The name is placed in text that contains markup such as <br>, so "A<b>" has to appear as
        // "A&lt;b&gt;" to be shown literally.
        QTest::newRow("custom title escaped")
            << RunCheckSetup{.customIncomplete = 1, .customName = QStringLiteral("A<b>")} << QStringLiteral("Run")
            << QStringLiteral("Incomplete Transformers") << QStringLiteral("A&lt;b&gt;") << true;
        QTest::newRow("open loop only, Cancel") << RunCheckSetup{.openLoop = true} << QStringLiteral("Cancel")
                                                << QStringLiteral("Incomplete Loops") << QString() << false;
        // The open loop is inside Cleaner, yet only Main is listed, because the list covers
        // documents with incomplete transformers and not those with open loops.
        QTest::newRow("both") << RunCheckSetup{.mainIncomplete = true, .openLoop = true} << QStringLiteral("Run")
                              << QStringLiteral("Incomplete Transformers and Loops") << QStringLiteral("Main") << true;
    }

    void incompleteAndLoops()
    {
        QFETCH(RunCheckSetup, setup);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, where);
        QFETCH(bool, result);
        Controlled c;
        const QList<TLParameterOwner*> owners = buildRunCheckWorkspace(*c.doc, setup);
        // The box uses its title as its text too, so the title serves as the pattern to match.
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(title, answer);
        // Puts up a wait cursor before the depth is read, as the check has to take one back while
        // its question is shown.
        QZYVScopedCursor wait;
        const int depth = QZYVCursorDepth();
        QCOMPARE(c.controller->checkInvalidTransformers(owners), result);
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        // With nothing to ask, the check must also leave the cursor stack alone.
        if (title.isEmpty()) {
            QVERIFY(records.isEmpty());
            QCOMPARE(QZYVCursorDepth(), depth);
            return;
        }
        // Incomplete transformers and open loops share one box, so the "both" row expects a single
        // record as well.
        QCOMPARE(records.size(), 1);
        const QZYVInteractionRecord& box = records.first();
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, title);
        QVERIFY(box.scripted);
        QCOMPARE(box.buttons, (QStringList{QStringLiteral("Run"), QStringLiteral("Cancel")}));
        QCOMPARE(box.defaultAnswer, QStringLiteral("Run"));
        // When only loops are open there is no document to name, so the whole sentence must be
        // absent and not merely have an empty list.
        if (where.isEmpty())
            QVERIFY(!box.informative.contains(QLatin1String("The transformers are in")));
        else
            QVERIFY2(box.informative.contains(QStringLiteral("The transformers are in: %1. <br><br>").arg(where)),
                     qPrintable(box.informative));
        // The loop text must appear exactly when the setup has an open loop, which also rules it
        // out in the rows with transformers only.
        QCOMPARE(box.informative.contains(QLatin1String("The loop ports are not connected")), setup.openLoop);
        // "Cancel" leaves the cursor taken back; "Run" shows the wait cursor again.
        QCOMPARE(QZYVCursorDepth(), result ? depth : depth - 1);
    }

    // Loops count in every document, even when the run covers none of their owners.
    void loopsOutsideTheRunCount()
    {
        Controlled c;
        // The returned owners are dropped on purpose: the check gets an empty list below and must
        // find the loop through the document itself.
        buildRunCheckWorkspace(*c.doc, RunCheckSetup{.openLoop = true});
        QZYVInteraction::pushAnswer(QStringLiteral("Incomplete Loops"), QStringLiteral("Run"));
        QVERIFY(c.controller->checkInvalidTransformers({}));
        QCOMPARE(recordsWith(QStringLiteral("Incomplete Loops")).size(), 1);
    }
};

ZYV_TEST_MAIN(TestRunChecks)
#include "tst_runchecks.moc"
