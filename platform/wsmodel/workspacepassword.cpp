#include "workspacepassword.h"

#include "toolkit/throwable.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <argon2.h>

#include <vector>

namespace {
// Argon2id with 19 MiB of memory, two passes and one lane; a 16-byte salt and a 32-byte hash.
constexpr uint32_t kWorkspacePasswordTime = 2;
constexpr uint32_t kWorkspacePasswordMemoryKiB = 19456;
constexpr uint32_t kWorkspacePasswordLanes = 1;
constexpr size_t kWorkspacePasswordSalt = 16;
constexpr size_t kWorkspacePasswordHash = 32;
constexpr qsizetype kWorkspacePasswordMaxBytes = 4096;

// A stored hash comes from a file: its cost figures are checked before the hash is computed again,
// so that a hostile file cannot make verification allocate more or run longer than a hash this
// program wrote.
bool workspacePasswordCostsBounded(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,9}),t=(\\d{1,4}),p=(\\d{1,3})"
                                                        "\\$[A-Za-z0-9+/]{8,128}\\$[A-Za-z0-9+/]{16,256}$"));
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch())
        return false;
    const qint64 memory = m.captured(1).toLongLong();
    const qint64 passes = m.captured(2).toLongLong();
    const qint64 lanes = m.captured(3).toLongLong();
    // No more than the saver's own figures: verifying costs what hashing did.
    return memory >= 8 && memory <= kWorkspacePasswordMemoryKiB && passes >= 1 && passes <= kWorkspacePasswordTime
        && lanes >= 1 && lanes <= kWorkspacePasswordLanes;
}
} // namespace

const QString WorkspacePassword::kParmPassword = QStringLiteral("PASSWORD");

QString WorkspacePassword::hash(const QString& password)
{
    const QByteArray secret = password.toUtf8();
    if (secret.isEmpty())
        throw vxk::InvalidArgument(QStringLiteral("An empty password cannot protect a workspace."));
    if (secret.size() > kWorkspacePasswordMaxBytes)
        throw vxk::InvalidArgument(QStringLiteral("The password is too long."));
    unsigned char salt[kWorkspacePasswordSalt];
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt),
                                         reinterpret_cast<quint32*>(salt + kWorkspacePasswordSalt));
    const size_t length =
        argon2_encodedlen(kWorkspacePasswordTime, kWorkspacePasswordMemoryKiB, kWorkspacePasswordLanes,
                          kWorkspacePasswordSalt, kWorkspacePasswordHash, Argon2_id);
    std::vector<char> encoded(length + 1, 0);
    const int rc = argon2id_hash_encoded(kWorkspacePasswordTime, kWorkspacePasswordMemoryKiB, kWorkspacePasswordLanes,
                                         secret.constData(), size_t(secret.size()), salt, sizeof salt,
                                         kWorkspacePasswordHash, encoded.data(), encoded.size());
    if (rc != ARGON2_OK)
        throw vxk::Exception(QStringLiteral("The password could not be protected: %1")
                                 .arg(QString::fromLatin1(argon2_error_message(rc))));
    return QString::fromLatin1(encoded.data());
}

bool WorkspacePassword::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool WorkspacePassword::verify(const QString& answer, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    const QByteArray secret = answer.toUtf8();
    if (secret.size() > kWorkspacePasswordMaxBytes)
        return false;
    if (isHash(stored)) {
        if (!workspacePasswordCostsBounded(stored))
            return false;
        const QByteArray encoded = stored.toLatin1();
        return argon2id_verify(encoded.constData(), secret.constData(), size_t(secret.size())) == ARGON2_OK;
    }
    const QByteArray expected = stored.toUtf8();
    unsigned char diff = expected.size() == secret.size() ? 0 : 1;
    const qsizetype n = std::min(expected.size(), secret.size());
    for (qsizetype i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ secret[i]);
    return diff == 0;
}

QString WorkspacePassword::toStoredForm(const QString& value)
{
    if (value.isEmpty() || isHash(value))
        return value;
    return hash(value);
}

bool ui::core::verifyWorkspacePassword(const QString& answer, const QString& stored)
{
    return WorkspacePassword::verify(answer, stored);
}

vxk::dll::expected<QString, QString> ui::core::argon2Hash(const QString& password)
{
    try {
        return WorkspacePassword::hash(password);
    } catch (const vxk::Throwable& e) {
        return vxk::dll::unexpected(e.message());
    }
}
