#include "appfixture.h"
#include "zyvtest.h"

#include "app/trellancallback.h"
#include "log/qzyvlogmanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSignalSpy>

class TestTrellanCallback : public QObject
{
    Q_OBJECT

private slots:
    void serverItemTypeByDocumentType_data();
    void serverItemTypeByDocumentType();
    void customTransformerNameOnlyForDefinitions();
    void logMessagesGoToTheApplicationLog();
    void dataVirtualizationDatasetIsKept();
};

void TestTrellanCallback::serverItemTypeByDocumentType_data()
{
    QTest::addColumn<int>("documentType");
    QTest::addColumn<int>("itemType");
    QTest::newRow("workspace") << 0 << 1;
    QTest::newRow("custom format") << 1 << 2;
    QTest::newRow("type 2") << 2 << 1;
    QTest::newRow("transformer definition") << 3 << 3;
    QTest::newRow("type 4") << 4 << 0;
    QTest::newRow("data virtualization") << 5 << 1;
    QTest::newRow("type 6") << 6 << 0;
    QTest::newRow("type 7") << 7 << 0;
}

void TestTrellanCallback::serverItemTypeByDocumentType()
{
    QFETCH(int, documentType);
    QFETCH(int, itemType);
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    doc.setDocumentType(documentType);
    TrellanCallback callback(app.get(), &doc);
    QCOMPARE(callback.serverItemType(), itemType);
}

void TestTrellanCallback::customTransformerNameOnlyForDefinitions()
{
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    TrellanCallback callback(app.get(), &doc);
    doc.createSubDocument(QStringLiteral("Cleaner"));
    QCOMPARE(callback.customTransformerName(), QString());
    doc.setDocumentType(TLSuperDoc::TransformerDefinition);
    QVERIFY(!callback.customTransformerName().isEmpty());
    QCOMPARE(callback.customTransformerName(), doc.customTransformerName());
}

void TestTrellanCallback::logMessagesGoToTheApplicationLog()
{
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    TrellanCallback callback(app.get(), &doc);
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    callback.logMessage(QStringLiteral("Published."), ui::core::LogLevel::kWarning);
    QZYVLogManager::instance()->flush();
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.first().at(0).value<QZYVLogMessage>(),
             (QZYVLogMessage{6, QStringLiteral("tl"), QStringLiteral("Published.")}));
}

// The dataset the server named replaces the record's and marks the reader for reading again; the rest of
// the record stays. A workspace without the record gets none.
void TestTrellanCallback::dataVirtualizationDatasetIsKept()
{
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    TrellanCallback callback(app.get(), &doc);
    callback.updateDvDataset(QStringLiteral("parcels"));
    QVERIFY(!doc.mainDocument()->dataVirtualizationMetadata());

    ZYVCorvixMetadata::DataVirtualization record;
    record.server = QStringLiteral("https://corvix.example");
    record.repository = QStringLiteral("Cadastre");
    record.item = QStringLiteral("Parcels");
    record.dataset = QStringLiteral("old");
    record.version = QStringLiteral("4");
    doc.setDocumentType(TLSuperDoc::DataVirtualization);
    doc.mainDocument()->setDataVirtualizationMetadata(record);
    callback.updateDvDataset(QStringLiteral("parcels"));
    record.dataset = QStringLiteral("parcels");
    record.refreshReader = true;
    QCOMPARE(doc.mainDocument()->dataVirtualizationMetadata(), std::optional(record));
}

ZYV_TEST_MAIN(TestTrellanCallback)
#include "tst_trellancallback.moc"
