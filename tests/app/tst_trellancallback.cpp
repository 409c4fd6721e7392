/*
 * Checks what TrellanCallback passes between a workspace document, the application log and the
 * server client: item type, transformer name, log lines, dataset and the named connections to
 * reference. Each test builds an application and a TLSuperDoc, then a callback on both, so the
 * callback is destroyed first. The log manager and the server manager are reached through
 * instance() and outlive a callback, so tests flush the log before counting its messages and the
 * server test ends by disconnecting.
 */
#include "appfixture.h"
#include "zyvtest.h"

#include "app/trellancallback.h"
#include "connections/connectionstorageapi.h"
#include "log/qzyvlogmanager.h"
#include "prompter/qzyvtrellanlogger.h"
#include "server/manager.h"
#include "wsmodel/globalparametermgr.h"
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
    void serverClientLogsThroughTheCallback();
    void namedConnectionsManagerIsRebuilt();
};

namespace {

// Adds a global parameter to the main document whose value is the name of a connection. The GUI
// type holds the connection category and then its type, as in "NAMED_DB_CONNECTION POSTGRES" with
// the value "Roads DB".
void callbackConnectionParameter(TLSuperDoc& doc, const QString& name, const QString& guiType, const QString& value)
{
    GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

// Saves a connection to the store, where the rebuild looks up dependencies. A failed QVERIFY2
// returns only from this helper: the test is marked as failed, but its caller carries on.
void callbackStoreConnection(const QString& name, int kind, const QString& type, const QMap<QString, QString>& settings)
{
    ui::param::model::NamedConnection connection;
    connection.name = name;
    connection.kind = kind;
    connection.type = type;
    connection.settings = settings;
    QString error;
    QVERIFY2(ui::param::model::ConnectionStorageAPI(0).saveNamedConnection(connection, &error), qPrintable(error));
}

// Takes the text from the first argument of each recorded signal, in the order the messages were
// logged.
QStringList callbackLogTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& signal : spy)
        texts.append(signal.at(0).value<QZYVLogMessage>().text);
    return texts;
}

} // namespace

// Only types 1 and 3 have item types of their own, 2 and 3; types 0, 2 and 5 share item type 1,
// and types 4, 6 and 7 give 0.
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
    // The sub-document exists before the first check, so the empty name comes from the document
    // type and not from a lack of transformers.
    doc.createSubDocument(QStringLiteral("Cleaner"));
    QCOMPARE(callback.customTransformerName(), QString());
    // The type changes under an existing callback, which must therefore read the document at each
    // call.
    doc.setDocumentType(TLSuperDoc::TransformerDefinition);
    // Checked first, because two empty names would also compare equal.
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
    // Flush before reading the spy, so that a message still waiting in the manager is counted.
    QZYVLogManager::instance()->flush();
    QCOMPARE(logged.size(), 1);
    // A warning arrives as level 6 under "tl". The parentheses around the expected message keep
    // the commas inside its braces from splitting the macro's arguments.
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
    // The local record now becomes the expected value: dataset and refreshReader differ from what
    // was set, while server, repository, item and version must come back unchanged.
    record.dataset = QStringLiteral("parcels");
    record.refreshReader = true;
    QCOMPARE(doc.mainDocument()->dataVirtualizationMetadata(), std::optional(record));
}

// The callback hands the server client its logger for as long as it lives: the client's lines reach the
// editor's log; afterwards they go to the log manager as the client's own.
void TestTrellanCallback::serverClientLogsThroughTheCallback()
{
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    corvix_rest_api::Manager* manager = corvix_rest_api::Manager::instance();
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    {
        // The inner scope ends the callback while the manager and the spy live on, so both halves
        // of the logger's life can be checked.
        TrellanCallback callback(app.get(), &doc);
        QVERIFY(callback.logger());
        QCOMPARE(manager->logger(), static_cast<corvix_rest_api::Logger*>(callback.logger()));
        manager->setConnectionInfo({QStringLiteral("https://corvix.example"), QStringLiteral("ana"), 0});
        QZYVLogManager::instance()->flush();
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.first().at(0).value<QZYVLogMessage>(),
                 (QZYVLogMessage{4, QStringLiteral("tl"),
                                 QStringLiteral("Connected to ZYV Corvix server 'https://corvix.example' as 'ana'.")}));
        // The same connection again is no change.
        manager->setConnectionInfo({QStringLiteral("https://corvix.example"), QStringLiteral("ana"), 0});
        QZYVLogManager::instance()->flush();
        QCOMPARE(logged.size(), 1);
    }
    // The manager outlives the callback, so the logger must be withdrawn on destruction or the
    // next line logged would go through a dangling pointer.
    QVERIFY(!manager->logger());
    // Empty connection info means disconnecting. The line still names the server being left, and
    // comes under "Corvix" instead of "tl" now that no callback is there to log it.
    manager->setConnectionInfo({});
    QZYVLogManager::instance()->flush();
    QCOMPARE(logged.size(), 2);
    QCOMPARE(logged.last().at(0).value<QZYVLogMessage>(),
             (QZYVLogMessage{4, QStringLiteral("Corvix"),
                             QStringLiteral("Disconnected from ZYV Corvix server 'https://corvix.example'.")}));
}

// Every connection the workspace uses is referenced (not one publishing leaves out), with its default
// upload as the workspace remembers it, and then the connections it depends on as the store describes
// them; connections the store lacks are logged and passed over.
void TestTrellanCallback::namedConnectionsManagerIsRebuilt()
{
    using Reference = QZYVServerNamedConnectionsManager::Reference;
    auto app = appfixture::appWith();
    TLSuperDoc doc;
    // The order of these four parameters fixes the order of the references expected below. "Blob"
    // and "Ghost" are never put in the store.
    callbackConnectionParameter(doc, QStringLiteral("ROADS"), QStringLiteral("NAMED_DB_CONNECTION POSTGRES"),
                                QStringLiteral("Roads DB"));
    callbackConnectionParameter(doc, QStringLiteral("PARCELS"), QStringLiteral("NAMED_DB_CONNECTION POSTGIS"),
                                QStringLiteral("Parcels DB"));
    callbackConnectionParameter(doc, QStringLiteral("STORAGE"), QStringLiteral("NAMED_CONNECTION Azure"),
                                QStringLiteral("Blob"));
    callbackConnectionParameter(doc, QStringLiteral("GONE"), QStringLiteral("NAMED_CONNECTION Box"),
                                QStringLiteral("Ghost"));
    ServerParameterMgr* server = doc.mainDocument()->serverParameterMgr();
    // The two modes differ: UploadOff keeps the reference but turns its default upload off, while
    // NotUploaded drops the reference altogether. Connections with no mode set, such as "Roads
    // DB", upload by default.
    server->setConnectionUploadMode(QStringLiteral("Parcels DB"), ZYVCorvixMetadata::NamedConnection::UploadOff);
    server->setConnectionUploadMode(QStringLiteral("Blob"), ZYVCorvixMetadata::NamedConnection::NotUploaded);
    using ui::param::model::NamedConnection;
    // Covers the ways a setting can name a dependency. Keys ending in _CONNECTION count in either
    // letter case, so "replica_connection" is followed and HOST is not. "Roads DB" naming itself
    // must not add a second reference, and "Missing" is absent from the store. QMap sorts
    // uppercase keys before lowercase ones, which puts "Sign-in" ahead of "Replica".
    callbackStoreConnection(QStringLiteral("Roads DB"), NamedConnection::Database, QStringLiteral("POSTGRES"),
                            {{QStringLiteral("HOST"), QStringLiteral("db.example")},
                             {QStringLiteral("AUTH_CONNECTION"), QStringLiteral("Sign-in")},
                             {QStringLiteral("replica_connection"), QStringLiteral("Replica")},
                             {QStringLiteral("SELF_CONNECTION"), QStringLiteral("Roads DB")},
                             {QStringLiteral("TUNNEL_CONNECTION"), QStringLiteral("Missing")}});
    callbackStoreConnection(QStringLiteral("Parcels DB"), NamedConnection::Database, QStringLiteral("POSTGIS"), {});
    callbackStoreConnection(QStringLiteral("Sign-in"), NamedConnection::Web, QStringLiteral("OAuth"), {});
    callbackStoreConnection(QStringLiteral("Replica"), NamedConnection::Database, QStringLiteral("POSTGRES"), {});

    TrellanCallback callback(app.get(), &doc);
    // Counts the connections named by parameters, including "Blob", which is not uploaded;
    // dependencies are not part of this list.
    QCOMPARE(callback.namedConnections().size(), 4);
    // Created just before the rebuild, so only messages from the rebuild are counted.
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    callback.resetNamedConnectionsManager(false);
    QZYVLogManager::instance()->flush();

    // Held by reference, so the checks after the second rebuild see the refilled manager.
    const QZYVServerNamedConnectionsManager& manager = callback.namedConnectionsManager();
    // In the order the workspace uses them (STORAGE is left out), each followed by what it depends on.
    const QList<Reference> expected{
        {QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"), QZYVServerNamedConnectionsManager::DatabaseReference,
         QStringLiteral("POSTGRES")},
        {QStringLiteral("OAuth"), QStringLiteral("Sign-in"), QZYVServerNamedConnectionsManager::WebReference, QString()},
        {QStringLiteral("POSTGRES"), QStringLiteral("Replica"), QZYVServerNamedConnectionsManager::DatabaseReference,
         QStringLiteral("POSTGRES")},
        {QStringLiteral("POSTGIS"), QStringLiteral("Parcels DB"), QZYVServerNamedConnectionsManager::DatabaseReference,
         QStringLiteral("POSTGIS")},
        {QStringLiteral("Box"), QStringLiteral("Ghost"), QZYVServerNamedConnectionsManager::WebReference, QString()},
    };
    // "Roads DB" brings "Sign-in" and "Replica", then come "Parcels DB" and "Ghost": five in all.
    // "Ghost" is referenced although the store lacks it, with the type "Box" from its GUI type.
    // Database references repeat the type in the last field; web references leave it empty.
    QCOMPARE(manager.references(), expected);
    QVERIFY(manager.defaultUpload(QStringLiteral("Roads DB")));
    QVERIFY(manager.defaultUpload(QStringLiteral("Ghost")));
    QVERIFY(!manager.defaultUpload(QStringLiteral("Parcels DB")));
    QVERIFY(!manager.hasReference(QStringLiteral("Blob")));
    const QStringList texts = callbackLogTexts(logged);
    // One line for "Missing", met while following "Roads DB", and one for "Ghost". "Blob" is not
    // in the store either, but being left out it is not reported. The size is checked before the
    // list is indexed.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith(QStringLiteral("The named connection 'Missing' could not be read")), qPrintable(texts[0]));
    QVERIFY2(texts[1].startsWith(QStringLiteral("The named connection 'Ghost' could not be read")), qPrintable(texts[1]));

    // A second rebuild starts from nothing.
    server->setConnectionUploadMode(QStringLiteral("Roads DB"), ZYVCorvixMetadata::NamedConnection::NotUploaded);
    // Dropping "Roads DB" also drops "Sign-in" and "Replica", which were there only as its
    // dependencies, so the five references shrink to two.
    callback.resetNamedConnectionsManager(true);
    QVERIFY(!manager.hasReference(QStringLiteral("Roads DB")));
    QVERIFY(!manager.hasReference(QStringLiteral("Sign-in")));
    QCOMPARE(manager.references().size(), 2); // Parcels DB and Ghost
}

ZYV_TEST_MAIN(TestTrellanCallback)
#include "tst_trellancallback.moc"
