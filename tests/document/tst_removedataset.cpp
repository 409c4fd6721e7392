/*
 * Runs removeDataset on a sample document and compares the outcome with a table of cases. Each
 * case states whether a question is expected, whether the dataset goes, and which undo text
 * results. Feature types are added first where a case needs them, and counts taken before the call
 * serve as the baseline. Where a step was recorded, the test goes on to undo and redo it. A
 * separate test covers a custom format document, whose writer must stay.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace docfixture;

// Removing a reader or writer through the controller: the user's Delete asks first when feature types
// go with the dataset, and is one undo step; the program's own removals ask nothing and record nothing.
class TestRemoveDataset : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetInteractions(); }
    void removal_data();
    void removal();
    void customFormatKeepsItsWriter();
};

void TestRemoveDataset::removal_data()
{
    QTest::addColumn<bool>("reader");
    QTest::addColumn<bool>("keepFeatureTypes"); // false: a dataset without feature types
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("undoText"); // empty: no undo step
    const QString readerQuestion = QStringLiteral("Deleting this reader will remove all of its feature types.\nContinue?");
    const QString writerQuestion = QStringLiteral("Deleting this writer will remove all of its feature types.\nContinue?");
    QTest::newRow("reader, yes") << true << true << true << "Yes" << readerQuestion << true << "Delete Reader";
    QTest::newRow("reader, no") << true << true << true << "No" << readerQuestion << false << "";
    QTest::newRow("writer, yes") << false << true << true << "Yes" << writerQuestion << true << "Delete Writer";
    QTest::newRow("writer, no") << false << true << true << "No" << writerQuestion << false << "";
    // Without feature types nothing else is lost, so no question is asked, but the removal can
    // still be undone.
    QTest::newRow("no feature types") << true << false << true << "" << "" << true << "Delete Reader";
    // The counterpart of the first row: the feature types are there, yet the removal goes ahead
    // without a question and without an undo step.
    QTest::newRow("not interactive") << true << true << false << "" << "" << true << "";
}

void TestRemoveDataset::removal()
{
    QFETCH(bool, reader);
    QFETCH(bool, keepFeatureTypes);
    QFETCH(bool, interactive);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, removed);
    QFETCH(QString, undoText);
    Controlled c;
    buildSample(*c.doc);
    TLMainDoc* doc = c.doc->mainDocument();
    // value(0) gives an empty string when the list is empty, so the next check catches a sample
    // without a reader or writer.
    const QString keyword = reader ? doc->readers().value(0) : doc->writers().value(0);
    QVERIFY(!keyword.isEmpty());
    if (keepFeatureTypes) {
        doc->addFeatureType(keyword, QStringLiteral("roads"));
        doc->addFeatureType(keyword, QStringLiteral("rails"), QPointF(0, 100));
    }
    const int featureTypes = doc->recordNodeMgr()->getCount(keyword);
    // Guards the setup: if the sample itself came with feature types, the row without them would
    // not test what it says.
    QCOMPARE(featureTypes > 0, keepFeatureTypes);
    // Read now because the undo text is checked against it after the dataset has been removed.
    const QString description = doc->keywordDescription(keyword, true, -1);
    TLSuperDocOperationStack& stack = c.doc->operationStack();
    // Building the sample may already have recorded steps, so the checks below count from here and
    // not from zero.
    const int steps = stack.count();
    // Matches the words that the reader and writer questions share, so one pattern serves both.
    if (!answer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("Deleting this"), answer);

    c.controller->removeDataset(doc, keyword, interactive, true);

    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Deleting this"));
    if (question.isEmpty()) {
        QVERIFY(asked.isEmpty());
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, question);
        QCOMPARE(asked.first().title, c.doc->delegate()->appDisplayName());
        QVERIFY(asked.first().scripted);
    }
    QCOMPARE(doc->datasetMgr(keyword) == nullptr, removed);
    QCOMPARE(doc->recordNodeMgr()->getCount(keyword), removed ? 0 : featureTypes);
    // With no step recorded there is nothing to undo, so the refused and the non-interactive rows
    // end here.
    if (undoText.isEmpty()) {
        QCOMPARE(stack.count(), steps);
        return;
    }
    QCOMPARE(stack.count(), steps + 1);
    // The step names the dataset as well as the action, in the form Delete Reader 'description'.
    QCOMPARE(stack.undoText(), QStringLiteral("%1 '%2'").arg(undoText, description));
    // Undo brings the dataset back with its feature types; redo removes it again without asking.
    stack.undoLast();
    QVERIFY(doc->datasetMgr(keyword));
    QCOMPARE(doc->recordNodeMgr()->getCount(keyword), featureTypes);
    // Drops the record of the first question, so that the final check sees only what redo might
    // ask.
    resetInteractions();
    stack.redoLast();
    QVERIFY(!doc->datasetMgr(keyword));
    QVERIFY(recordsWith(QStringLiteral("Deleting this")).isEmpty());
}

void TestRemoveDataset::customFormatKeepsItsWriter()
{
    Controlled c;
    buildSample(*c.doc);
    // Set before the step count is taken, so a step recorded by the type change would not be
    // mistaken for one made by the removal.
    c.doc->setDocumentType(TLSuperDoc::CustomFormat);
    TLMainDoc* doc = c.doc->mainDocument();
    const QString writer = doc->writers().value(0);
    const int steps = c.doc->operationStack().count();
    // Called as the user's own Delete would be, and still refused silently: the writer stays,
    // nothing is asked and no step is recorded.
    c.controller->removeDataset(doc, writer, true, true);
    QVERIFY(doc->datasetMgr(writer));
    QCOMPARE(c.doc->operationStack().count(), steps);
    QVERIFY(recordsWith(QStringLiteral("Deleting this")).isEmpty());
}

ZYV_TEST_MAIN(TestRemoveDataset)
#include "tst_removedataset.moc"
