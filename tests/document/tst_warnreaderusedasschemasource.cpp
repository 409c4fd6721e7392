/*
 * Checks the question put before a reader that serves as schema source is disabled, and the
 * undoable step that changes a document's metadata. Both are called directly on small documents
 * built in the test, without running the editor. The question gets its answer from the interaction
 * queue and is judged by the record it leaves; the metadata step is judged by the document's
 * values after it is executed and after it is undone.
 */
#include "zyvtest.h"

#include "document/documentcontroller.h"
#include "document/warnreaderusedasschemasource.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"

// The schema-source question before a reader is disabled, and the document metadata step.
class TestWarnReaderUsedAsSchemaSource : public QObject
{
    Q_OBJECT

private slots:
    // Leaves only the current row's box in the records, which the count of one and first() below
    // rely on.
    void init() { QZYVInteraction::clearRecords(); }
    void question_data();
    void question();
    void metadataStep();
};

void TestWarnReaderUsedAsSchemaSource::question_data()
{
    QTest::addColumn<bool>("directly");
    QTest::addColumn<QString>("answer");
    QTest::newRow("reader disabled directly, Yes") << true << "Yes";
    QTest::newRow("through its last feature types, No keeps it") << false << "No";
}

void TestWarnReaderUsedAsSchemaSource::question()
{
    QFETCH(bool, directly);
    QFETCH(QString, answer);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    // The keywords are taken from the new nodes instead of being written out, so the test does not
    // depend on how they are formed.
    const QString csv = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"))->keyword();
    const QString out = doc->addWriter(QStringLiteral("CSV"), QStringLiteral("b.csv"))->keyword();
    QZYVInteraction::pushAnswer(QStringLiteral("Disabling Reader"), answer);
    // The map names, for each writer keyword, the feature types that depend on the reader.
    const auto result = warnReaderUsedAsSchemaSource(
        doc, csv, {{out, {QStringLiteral("roads"), QStringLiteral("rivers")}}}, directly, nullptr);
    QCOMPARE(result, answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    const QZYVInteractionRecord record = QZYVInteraction::records().first();
    // Expected texts use the document's own description of the reader, as the box does.
    const QString reader = doc->keywordDescription(csv, true, -1);
    QCOMPARE(record.title, QStringLiteral("Disabling Reader"));
    QCOMPARE(record.text, QStringLiteral("Reader \"%1\" is used as schema source").arg(reader));
    QVERIFY(record.scripted);
    QCOMPARE(record.defaultAnswer, QStringLiteral("No"));
    QCOMPARE(record.detailed, QStringLiteral("Writer feature types that depend on \"%1\" reader:\n- %2 : roads, rivers")
                                  .arg(reader, doc->keywordDescription(out, true, -1)));
    const QString body = record.informative;
    // Only the opening depends on how the reader gets disabled; the closing question is the same
    // in both rows.
    QCOMPARE(body.startsWith(QLatin1String("Disabling all feature types")), !directly);
    QVERIFY(body.endsWith(QStringLiteral("<b>Continue to disable \"%1\" reader?</b>").arg(reader)));
}

// No step when nothing changes; otherwise one that sets the values and undoes to the old ones.
void TestWarnReaderUsedAsSchemaSource::metadataStep()
{
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    QHash<QString, QString> values = doc->metadataValues();
    // Unchanged values give a null pointer, so no empty step can reach the undo history.
    QVERIFY(!DocumentController::documentSetMetadataOperation(doc, values));
    const QHash<QString, QString> before = values;
    values.insert(QStringLiteral("DESCRIPTION"), QStringLiteral("Cleans roads"));
    std::unique_ptr<TLSuperDocOperation> step = DocumentController::documentSetMetadataOperation(doc, values);
    QVERIFY(step);
    step->setDescription(QStringLiteral("Set Metadata"));
    // release() gives up ownership because the undo below still needs the operation through the
    // document's stack; if step kept it, it would delete the operation at the end of the function.
    step.release()->execute(false);
    QCOMPARE(doc->metadataValues().value(QStringLiteral("DESCRIPTION")), QStringLiteral("Cleans roads"));
    sd.operationStack().undoLast();
    // value() returns an empty string for a missing key, so this holds whether or not a
    // description existed before.
    QCOMPARE(doc->metadataValues().value(QStringLiteral("DESCRIPTION")), before.value(QStringLiteral("DESCRIPTION")));
}

ZYV_TEST_MAIN(TestWarnReaderUsedAsSchemaSource)
#include "tst_warnreaderusedasschemasource.moc"
