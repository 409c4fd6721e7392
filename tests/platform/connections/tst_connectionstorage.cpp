/*
 * Checks that named connections survive being saved and read back, that their secrets are
 * encrypted on disk, and that a damaged key, seal or store is refused with a clear reason. Each
 * test has its own temporary folder, which holds both the store and the key. A
 * ConnectionSecretCipher made for the same folder uses the same key as the store, which lets a
 * test find or replace that key. Most failures come back as false or an empty result with an error
 * text, but getNamedConnections throws when the store cannot be read.
 */
#include "zyvfilesizelimit.h"
#include "zyvtest.h"

#include "connections/connectionsecretcipher.h"
#include "connections/connectionstorageapi.h"
#include "connections/connectionstoragenotifier.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using ui::param::model::ConnectionSecretCipher;
using ui::param::model::ConnectionStorageAPI;
using ui::param::model::ConnectionStorageError;
using ui::param::model::ConnectionStorageNotifier;
using ui::param::model::NamedConnection;

namespace {

// Only the name and the password vary between tests. The password goes into secrets and the rest
// into settings, and this split decides what is encrypted in the file and what stays readable.
NamedConnection connstoreSample(const QString& name, const QString& password)
{
    NamedConnection connection;
    connection.name = name;
    connection.kind = NamedConnection::Database;
    connection.type = QStringLiteral("POSTGRES");
    connection.settings.insert(QStringLiteral("HOST"), QStringLiteral("db.example.org"));
    connection.settings.insert(QStringLiteral("USER_NAME"), QStringLiteral("reader"));
    connection.secrets.insert(QStringLiteral("PASSWORD"), password);
    return connection;
}

// A file that cannot be opened reads as empty. A check that some text is absent would then pass
// for nothing, so it needs a check for text that must be present beside it.
QByteArray connstoreRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestConnectionStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesAndReadsBackWithSecretsSealed();
    void listsInNaturalOrderAndDeletes();
    void keyAndStoreArePrivate();
    void fullDiskKeepsTheStore();
    void refusesWhatItCannotTrust_data();
    void refusesWhatItCannotTrust();
    void sealIsBoundToItsContext();
};

void TestConnectionStorage::savesAndReadsBackWithSecretsSealed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ConnectionStorageAPI store(0, folder.path());
    // The spy has to exist before the save, because it records only the signals sent after it was
    // made. The notifier is shared by the whole process, not owned by this store.
    QSignalSpy changed(ConnectionStorageNotifier::instance(), &ConnectionStorageNotifier::connectionChanged);
    // The accented letter shows that text beyond ASCII survives encryption and decryption
    // unchanged.
    const QString password = QStringLiteral("s3cr\u00e9t pass");
    QString error;
    QVERIFY2(store.saveNamedConnection(connstoreSample(QStringLiteral("Roads DB"), password), &error), qPrintable(error));
    // Waits with the event loop running, so the test passes whether the signal arrives at once or
    // a little later.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("Roads DB"));

    // The file holds the plain settings but never the secret in clear.
    const QByteArray stored = connstoreRead(store.storeFile());
    QVERIFY(stored.contains("db.example.org"));
    // Looks for the plain ASCII start of the password, which would show up however the accented
    // letter after it was written in the file.
    QVERIFY(!stored.contains("s3cr"));
    QVERIFY(!stored.contains(password.toUtf8()));
    QVERIFY(stored.contains("zyvgcm1:"));

    const auto back = store.getNamedConnection(QStringLiteral("Roads DB"), &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->secrets.value(QStringLiteral("PASSWORD")), password);
    QCOMPARE(back->settings.value(QStringLiteral("HOST")), QStringLiteral("db.example.org"));
    QCOMPARE(back->type, QStringLiteral("POSTGRES"));
    QVERIFY(back->isDatabase());

    // Saving the same name replaces it; every save seals afresh (a new nonce).
    QVERIFY(store.saveNamedConnection(connstoreSample(QStringLiteral("Roads DB"), password), &error));
    QVERIFY(connstoreRead(store.storeFile()) != stored);
    QCOMPARE(store.getNamedConnections(), QStringList{QStringLiteral("Roads DB")});
}

void TestConnectionStorage::listsInNaturalOrderAndDeletes()
{
    QTemporaryDir folder;
    ConnectionStorageAPI store(0, folder.path());
    // A folder without a store yet is an empty list, not an error, so a first start needs no
    // preparation.
    QCOMPARE(store.getNamedConnections(), QStringList());
    QString error;
    // Saved in an order that is neither sorted nor the expected one, so the list below cannot come
    // out right by accident.
    for (const char* name : {"conn10", "conn2", "Alpha"})
        QVERIFY(store.saveNamedConnection(connstoreSample(QString::fromLatin1(name), QStringLiteral("pw")), &error));
    // Digits are compared as numbers, so conn2 comes before conn10. A comparison character by
    // character would put conn10 first, as '1' sorts before '2'.
    QCOMPARE(store.getNamedConnections(),
             (QStringList{QStringLiteral("Alpha"), QStringLiteral("conn2"), QStringLiteral("conn10")}));
    QSignalSpy deleted(ConnectionStorageNotifier::instance(), &ConnectionStorageNotifier::connectionDeleted);
    QVERIFY(store.deleteNamedConnection(QStringLiteral("conn2"), &error));
    QTRY_COMPARE(deleted.count(), 1);
    QCOMPARE(store.getNamedConnections(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("conn10")}));
    // Deleting a name that is no longer there is a failure whose text names the connection, so the
    // caller can tell it from a real deletion.
    QVERIFY(!store.deleteNamedConnection(QStringLiteral("conn2"), &error));
    QVERIFY(error.contains(QStringLiteral("conn2")));
    QVERIFY(!store.getNamedConnection(QStringLiteral("missing"), &error));
    // A name of blanks only is refused, although it is not an empty string.
    QVERIFY(!store.saveNamedConnection(connstoreSample(QStringLiteral("  "), QStringLiteral("pw")), &error));
}

// Both files must be readable and writable for their owner and closed to everyone else, since
// whoever has the key and the store can open the secrets.
void TestConnectionStorage::keyAndStoreArePrivate()
{
    QTemporaryDir folder;
    ConnectionStorageAPI store(0, folder.path());
    QString error;
    QVERIFY(store.saveNamedConnection(connstoreSample(QStringLiteral("A"), QStringLiteral("pw")), &error));
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const ConnectionSecretCipher cipher(folder.path());
    for (const QString& path : {cipher.keyFile(), store.storeFile()}) {
        const QFileDevice::Permissions permissions = QFile::permissions(path);
        // Qt also reports the rights of the current user in the same value, so the owner's bits
        // are tested for being present and the others for being absent, not the whole value for
        // equality.
        QVERIFY2((permissions & owner) == owner, qPrintable(path));
        QVERIFY2(!(permissions & others), qPrintable(path));
    }
    // The key file is 32 bytes long, that is 256 bits, with nothing else in it.
    QCOMPARE(QFile(cipher.keyFile()).size(), 32);
}

// A save the disk cannot take fails with the system's reason and the connections saved before stay
// (the store was left cut, every connection lost).
void TestConnectionStorage::fullDiskKeepsTheStore()
{
    QTemporaryDir folder;
    ConnectionStorageAPI store(0, folder.path());
    QString error;
    QVERIFY(store.saveNamedConnection(connstoreSample(QStringLiteral("A"), QStringLiteral("pw")), &error));
    const QByteArray before = connstoreRead(store.storeFile());
    bool saved = true;
    {
        // The limit equals the size of the store with one connection, so a store with two cannot
        // fit. The inner block ends the life of this object before the checks below read the
        // files.
        const zyvtest::FileSizeLimit full(rlim_t(before.size()));
        saved = store.saveNamedConnection(connstoreSample(QStringLiteral("B"), QStringLiteral("pw")), &error);
    }
    QVERIFY(!saved);
    // The system's own text for the failure has to be at the end of the message, so the user
    // learns why the save did not work.
    QVERIFY2(error.endsWith(QStringLiteral(": File too large.")), qPrintable(error));
    // Compared byte for byte: a failed save must leave the old file exactly as it was, not merely
    // readable.
    QCOMPARE(connstoreRead(store.storeFile()), before);
    QCOMPARE(store.getNamedConnections(), QStringList{QStringLiteral("A")});
}

// The damage column selects the branch to run in the test, and any text without a branch of its
// own falls through to the damaged store. The reason is a part of the error expected at the end.
void TestConnectionStorage::refusesWhatItCannotTrust_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    // A key that others may read is not used, neither to open nor to seal.
    QTest::newRow("key readable by others") << "open key" << "private file";
    // Another key cannot open what the first one sealed.
    QTest::newRow("key replaced") << "other key" << "cannot be decrypted";
    // An altered seal does not open.
    QTest::newRow("seal altered") << "alter seal" << "cannot be decrypted";
    QTest::newRow("secret stored in clear") << "clear secret" << "not encrypted";
    QTest::newRow("store damaged") << "damage store" << "damaged";
}

// Saves one good connection, damages the key or the store in the way the row asks, and then reads
// the connection. The final checks are shared, so each kind of damage has to end in a refusal with
// the right reason.
void TestConnectionStorage::refusesWhatItCannotTrust()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    ConnectionStorageAPI store(0, folder.path());
    QString error;
    QVERIFY(store.saveNamedConnection(connstoreSample(QStringLiteral("A"), QStringLiteral("hunter2")), &error));
    const ConnectionSecretCipher cipher(folder.path());
    QByteArray text = connstoreRead(store.storeFile());
    // The file is closed when the lambda returns, so the new content is on disk before the store
    // is asked again.
    const auto rewrite = [&](const QByteArray& data) {
        QFile file(store.storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    };
    if (damage == QLatin1String("open key")) {
        QVERIFY(QFile::setPermissions(cipher.keyFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Saving seals too: it stops, and the store keeps what it had.
        QVERIFY(!store.saveNamedConnection(connstoreSample(QStringLiteral("B"), QStringLiteral("pw")), &error));
        QVERIFY(error.contains(reason));
        QCOMPARE(store.getNamedConnections(), QStringList{QStringLiteral("A")});
    } else if (damage == QLatin1String("other key")) {
        // With the key file gone, the next seal creates another key. The stored password was
        // sealed with the first one, so the new key cannot open it.
        QVERIFY(QFile::remove(cipher.keyFile()));
        QString sealed = cipher.seal(QStringLiteral("x"), QStringLiteral("y"), &error); // makes a new key
        QVERIFY(!sealed.isEmpty());
    } else if (damage == QLatin1String("alter seal")) {
        // The prefix is 8 characters long, so 12 further on is the fifth character of the sealed
        // text. It becomes 'A', or 'B' if it was 'A' already, so it changes in either case and the
        // file stays well formed.
        const qsizetype at = text.indexOf("zyvgcm1:") + 12;
        text[at] = text.at(at) == 'A' ? 'B' : 'A';
        rewrite(text);
    } else if (damage == QLatin1String("clear secret")) {
        const qsizetype from = text.indexOf("zyvgcm1:");
        // Replaces everything up to the closing quote, so the JSON stays valid and the only thing
        // wrong is that the secret is not encrypted.
        const qsizetype to = text.indexOf('"', from);
        text.replace(from, to - from, "hunter2");
        rewrite(text);
    } else {
        rewrite("{\"connections\": [");
        // A store that cannot be read must not look like an empty one, or a later save could
        // replace connections that are still there.
        QVERIFY_THROWS_EXCEPTION(ConnectionStorageError, store.getNamedConnections());
    }
    // The branch for the readable key has already left the expected reason in this string. Without
    // clearing it, the check below could pass on the old text.
    error.clear();
    QVERIFY(!store.getNamedConnection(QStringLiteral("A"), &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // No error text carries the secret.
    QVERIFY(!error.contains(QStringLiteral("hunter2")));
}

// The second argument of seal is tied to the encrypted text, and open needs the same one. A seal
// copied from one entry to another is therefore refused, although the key is the right one.
void TestConnectionStorage::sealIsBoundToItsContext()
{
    QTemporaryDir folder;
    const ConnectionSecretCipher cipher(folder.path());
    QString error;
    const QString sealed = cipher.seal(QStringLiteral("token"), QStringLiteral("A\nTOKEN"), &error);
    QVERIFY2(ConnectionSecretCipher::isSealed(sealed), qPrintable(error));
    QString secret;
    QVERIFY(cipher.open(sealed, QStringLiteral("A\nTOKEN"), &secret, &error));
    QCOMPARE(secret, QStringLiteral("token"));
    // The same seal moved to another connection does not open.
    QVERIFY(!cipher.open(sealed, QStringLiteral("B\nTOKEN"), &secret, &error));
    // An empty secret seals and opens too.
    const QString empty = cipher.seal(QString(), QStringLiteral("A\nX"), &error);
    // The result of open tells success from failure here, since an empty secret on its own could
    // mean either.
    QVERIFY(cipher.open(empty, QStringLiteral("A\nX"), &secret, &error));
    QVERIFY(secret.isEmpty());
}

ZYV_TEST_MAIN(TestConnectionStorage)
#include "tst_connectionstorage.moc"
