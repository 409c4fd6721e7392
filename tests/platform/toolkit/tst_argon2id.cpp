#include "zyvtest.h"

#include "toolkit/argon2id.h"

#include <argon2.h>

// The suite's one password hash: what it makes verifies, and only for the password it was made from; what
// it refuses to make; and stored hashes it refuses to check because they would cost more than its own.
class TestArgon2id : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashVerifiesItsPasswordOnly()
    {
        const QByteArray password = QStringLiteral("grüne Straße 7").toUtf8();
        const vxk::dll::expected<QString, QString> first = vxk::Argon2id::hash(password);
        QVERIFY(first.has_value());
        QVERIFY2(first.value().startsWith(QLatin1String("$argon2id$v=19$m=19456,t=2,p=1$")), qPrintable(first.value()));
        QVERIFY(vxk::Argon2id::isHash(first.value()));
        QVERIFY(!first.value().contains(QString::fromUtf8(password)));
        QVERIFY(vxk::Argon2id::verify(password, first.value()));
        QVERIFY(!vxk::Argon2id::verify(password + "x", first.value()));
        QVERIFY(!vxk::Argon2id::verify(QByteArray(), first.value()));
        // A fresh salt each time.
        const vxk::dll::expected<QString, QString> second = vxk::Argon2id::hash(password);
        QVERIFY(second.has_value());
        QVERIFY(second.value() != first.value());
        QVERIFY(vxk::Argon2id::verify(password, second.value()));
    }

    void refusesToHash_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "the password is empty";
        QTest::newRow("overlong") << QByteArray(vxk::Argon2id::kMaxPasswordBytes + 1, 'a')
                                  << "the password is longer than 4096 bytes";
    }
    void refusesToHash()
    {
        QFETCH(QByteArray, password);
        QFETCH(QString, reason);
        const vxk::dll::expected<QString, QString> hashed = vxk::Argon2id::hash(password);
        QVERIFY(!hashed.has_value());
        QCOMPARE(hashed.error(), reason);
    }

    // Stored forms a file may hold that are refused before anything is computed: costs above the suite's
    // own (a hostile file asking for gigabytes), other variants, and malformed text.
    void refusesToCheck_data()
    {
        QTest::addColumn<QString>("stored");
        const QString salt = QStringLiteral("$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA");
        QTest::newRow("memory") << "$argon2id$v=19$m=4194304,t=2,p=1" + salt;
        QTest::newRow("passes") << "$argon2id$v=19$m=19456,t=3,p=1" + salt;
        QTest::newRow("lanes") << "$argon2id$v=19$m=19456,t=2,p=4" + salt;
        QTest::newRow("argon2i") << "$argon2i$v=19$m=19456,t=2,p=1" + salt;
        QTest::newRow("no hash") << QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0");
        QTest::newRow("clear text") << QStringLiteral("secret");
        QTest::newRow("empty") << QString();
    }
    void refusesToCheck()
    {
        QFETCH(QString, stored);
        QVERIFY(!vxk::Argon2id::verify("secret", stored));
    }

    // A cheaper hash than the suite makes (as the sign-in tests' users files hold) is checked.
    void checksCheaperHashes()
    {
        const QByteArray salt("saltsaltsaltsalt");
        QByteArray encoded(qsizetype(argon2_encodedlen(1, 1024, 1, uint32_t(salt.size()), 32, Argon2_id)), '\0');
        QCOMPARE(argon2id_hash_encoded(1, 1024, 1, "pw", 2, salt.constData(), size_t(salt.size()), 32, encoded.data(),
                                       size_t(encoded.size())),
                 int(ARGON2_OK));
        const QString cheap = QString::fromLatin1(encoded.constData());
        QVERIFY(vxk::Argon2id::verify("pw", cheap));
        QVERIFY(!vxk::Argon2id::verify("pv", cheap));
    }
};

ZYV_TEST_MAIN(TestArgon2id)
#include "tst_argon2id.moc"
