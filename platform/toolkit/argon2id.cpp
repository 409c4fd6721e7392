/*
 * Makes and checks encoded Argon2id strings with the argon2 library. hash() writes its cost
 * figures and salt into the string, and verify() reads them back from there, so
 * argon2CostsBounded() has to pass the string before the library computes anything from it.
 */
#include "argon2id.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <argon2.h>

namespace vxk {

namespace {

constexpr uint32_t kArgon2Time = 2;
constexpr uint32_t kArgon2MemoryKiB = 19456;
constexpr uint32_t kArgon2Lanes = 1;
constexpr size_t kArgon2Salt = 16;
constexpr size_t kArgon2Hash = 32;

bool argon2CostsBounded(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,9}),t=(\\d{1,4}),p=(\\d{1,3})"
                                                        "\\$[A-Za-z0-9+/]{8,128}\\$[A-Za-z0-9+/]{16,256}$"));
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch())
        return false;
    const qint64 memory = m.captured(1).toLongLong();
    const qint64 passes = m.captured(2).toLongLong();
    const qint64 lanes = m.captured(3).toLongLong();
    // The constants of hash() are the upper limits: m=19456,t=2,p=1 passes, while t=3 or m=65536
    // is refused. Lowering a constant would thus make verify() refuse hashes written before;
    // raising one keeps them valid. The limited digit counts in the pattern keep toLongLong() from
    // overflowing.
    return memory >= 8 && memory <= kArgon2MemoryKiB && passes >= 1 && passes <= kArgon2Time && lanes >= 1
        && lanes <= kArgon2Lanes;
}

} // namespace

dll::expected<QString, QString> Argon2id::hash(const QByteArray& password)
{
    if (password.isEmpty())
        return dll::unexpected(QStringLiteral("the password is empty"));
    if (password.size() > kMaxPasswordBytes)
        return dll::unexpected(QStringLiteral("the password is longer than %1 bytes").arg(kMaxPasswordBytes));
    unsigned char salt[kArgon2Salt];
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt), reinterpret_cast<quint32*>(salt + kArgon2Salt));
    // argon2_encodedlen() counts the terminating zero, which the conversion from a C string at the
    // end leaves out.
    QByteArray encoded(qsizetype(argon2_encodedlen(kArgon2Time, kArgon2MemoryKiB, kArgon2Lanes, kArgon2Salt,
                                                   kArgon2Hash, Argon2_id)),
                       '\0');
    const int rc = argon2id_hash_encoded(kArgon2Time, kArgon2MemoryKiB, kArgon2Lanes, password.constData(),
                                         size_t(password.size()), salt, kArgon2Salt, kArgon2Hash, encoded.data(),
                                         size_t(encoded.size()));
    if (rc != ARGON2_OK)
        return dll::unexpected(QString::fromLatin1(argon2_error_message(rc)));
    return QString::fromLatin1(encoded.constData());
}

bool Argon2id::isHash(const QString& stored)
{
    // Tests the prefix alone, so a string accepted here can still be refused by verify().
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool Argon2id::verify(const QByteArray& password, const QString& stored)
{
    if (password.size() > kMaxPasswordBytes || !argon2CostsBounded(stored))
        return false;
    const QByteArray encoded = stored.toLatin1();
    return argon2id_verify(encoded.constData(), password.constData(), size_t(password.size())) == ARGON2_OK;
}

} // namespace vxk
