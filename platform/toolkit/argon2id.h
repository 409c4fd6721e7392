// Argon2id password hashes: the one form in which the suite keeps a password (a protected workspace's
// "PASSWORD" tag, the account service's users file). 19 MiB of memory, two passes and one lane, a 16-byte
// salt and a 32-byte hash, in the encoded form "$argon2id$v=19$m=...,t=...,p=...$salt$hash".
#pragma once

#include "toolkit/expected.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vxk {

class Argon2id
{
public:
    // The longest password hashed or checked, in UTF-8 bytes.
    static constexpr qsizetype kMaxPasswordBytes = 4096;

    // The encoded hash of `password` with a fresh random salt, or the hashing routine's reason when it
    // could not be made. The callers refuse an empty or overlong password first, in their own words; here
    // either is refused with a plain reason.
    static dll::expected<QString, QString> hash(const QByteArray& password);
    // Whether `stored` has the form of an encoded Argon2id hash (its prefix).
    static bool isHash(const QString& stored);
    // Whether `password` is the one `stored` was made from. A stored hash comes from a file: one whose
    // cost figures exceed those hash() uses, or that is malformed, is refused without being computed, so
    // that a hostile file cannot make a check allocate more or run longer than a hash this suite wrote.
    static bool verify(const QByteArray& password, const QString& stored);
};

} // namespace vxk
