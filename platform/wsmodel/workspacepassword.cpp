/*
 * Turns passwords into Argon2id hashes and checks answers against the stored value. Both work on
 * the UTF-8 bytes, so the length limit counts bytes, not characters. isHash() decides in verify()
 * and toStoredForm() whether a value is taken as a hash or as clear text; the free functions at
 * the end forward to the class.
 */
#include "workspacepassword.h"

#include "toolkit/argon2id.h"
#include "toolkit/throwable.h"

#include <algorithm>

const QString WorkspacePassword::kParmPassword = QStringLiteral("PASSWORD");

QString WorkspacePassword::hash(const QString& password)
{
    const QByteArray secret = password.toUtf8();
    if (secret.isEmpty())
        throw vxk::InvalidArgument(QStringLiteral("An empty password cannot protect a workspace."));
    if (secret.size() > vxk::Argon2id::kMaxPasswordBytes)
        throw vxk::InvalidArgument(QStringLiteral("The password is too long."));
    const vxk::dll::expected<QString, QString> hashed = vxk::Argon2id::hash(secret);
    if (!hashed)
        throw vxk::Exception(QStringLiteral("The password could not be protected: %1").arg(hashed.error()));
    return hashed.value();
}

bool WorkspacePassword::isHash(const QString& stored)
{
    return vxk::Argon2id::isHash(stored);
}

bool WorkspacePassword::verify(const QString& answer, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    const QByteArray secret = answer.toUtf8();
    if (secret.size() > vxk::Argon2id::kMaxPasswordBytes)
        return false;
    if (isHash(stored))
        return vxk::Argon2id::verify(secret, stored);
    const QByteArray expected = stored.toUtf8();
    // A difference in length is recorded first, and the loop then runs over the whole common
    // length without an early exit. For "abc" against "abcd" diff starts at 1 and stays non-zero,
    // since bits are only or-ed in.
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
