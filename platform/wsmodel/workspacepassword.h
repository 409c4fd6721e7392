// Workspace passwords: a protected workspace keeps only an Argon2id hash of its password (in the
// "PASSWORD" header tag), never the password itself. Hashing fails loudly instead of storing an
// empty or clear value.
#pragma once

#include "toolkit/expected.h"

#include <QtCore/QString>

class WorkspacePassword
{
public:
    static const QString kParmPassword; // "PASSWORD"

    // An encoded Argon2id hash ("$argon2id$v=19$m=...,t=...,p=...$salt$hash") of `password` with a
    // fresh random salt. Throws vxk::Exception when the hash cannot be made.
    static QString hash(const QString& password);
    // Whether `stored` is an encoded Argon2id hash.
    static bool isHash(const QString& stored);
    // Whether `answer` is the password `stored` stands for. A stored value that is not a hash
    // (written by hand) is compared as text in constant time.
    static bool verify(const QString& answer, const QString& stored);
    // The value to store for a password value: a hash stays as it is, anything else is hashed, and
    // an empty value stays empty.
    static QString toStoredForm(const QString& value);
};

namespace ui::core {
// Checks a password the user typed against the stored form of a workspace's "PASSWORD" tag.
bool verifyWorkspacePassword(const QString& answer, const QString& stored);
// The encoded Argon2id hash of a password (WorkspacePassword::hash), or why it could not be made: an
// empty or overlong password, or a failure of the hashing routine.
vxk::dll::expected<QString, QString> argon2Hash(const QString& password);
} // namespace ui::core
