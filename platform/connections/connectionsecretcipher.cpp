/*
 * Seals secrets with AES-256-GCM and opens them again through OpenSSL's EVP calls. Both seal() and
 * open() get the key from key(), which goes to the key file on each call and creates it only for
 * seal(). A sealed text is the prefix plus base64 of nonce, cipher text and tag, in that order,
 * and both methods rely on the same sizes. The context is authenticated but not stored, so open()
 * must be given the very string that seal() had. Byte buffers with the key or the plain secret are
 * wiped after use.
 */
#include "connectionsecretcipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui::param::model {

namespace {

// Key size of AES-256. EVP reads this many bytes from the key pointer and is told no length, so
// key() must return exactly this many or nothing.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const char kSealPrefix[] = "zyvgcm1:";

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Wipes a buffer that held key or secret bytes before it is released.
void wipeBytes(QByteArray& bytes)
{
    // OPENSSL_cleanse is not optimised away as a plain memset before a release can be. QByteArray
    // shares its data between copies and data() detaches, so pass a buffer with no other holder,
    // or the other copy keeps the bytes.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void setCipherError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

ConnectionSecretCipher::ConnectionSecretCipher(const QString& folder) : folder_(QDir::cleanPath(folder)) { }

QString ConnectionSecretCipher::keyFile() const
{
    return folder_ + QStringLiteral("/connections.key");
}

bool ConnectionSecretCipher::isSealed(const QString& text)
{
    return text.startsWith(QLatin1String(kSealPrefix));
}

QByteArray ConnectionSecretCipher::key(bool create, QString* error) const
{
    const QString path = keyFile();
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link fails the regular-file test below.
    if (::lstat(native.constData(), &info) != 0) {
        // Only a missing file may lead to a new key. Any other failure stops here, as a new key
        // could not open what was sealed with the present one.
        if (errno != ENOENT) {
            setCipherError(error, QStringLiteral("The key file %1 cannot be read.").arg(path));
            return {};
        }
        if (!create) {
            setCipherError(error, QStringLiteral("There is no key file %1.").arg(path));
            return {};
        }
        if (!QDir().mkpath(folder_)) {
            setCipherError(error, QStringLiteral("The folder %1 cannot be made.").arg(folder_));
            return {};
        }
        QByteArray fresh(kKeyBytes, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeyBytes) != 1) {
            setCipherError(error, QStringLiteral("No random key could be made."));
            return {};
        }
        // Made only by us, readable only by us; a file that appeared meanwhile is read below instead.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // A short write counts as a failure, and the key is flushed before it is used: a
            // secret sealed under a key that was then lost could not be opened.
            const bool written = ::write(fd, fresh.constData(), size_t(fresh.size())) == fresh.size();
            const bool synced = ::fsync(fd) == 0;
            ::close(fd);
            if (!written || !synced) {
                ::unlink(native.constData());
                wipeBytes(fresh);
                setCipherError(error, QStringLiteral("The key file %1 cannot be written.").arg(path));
                return {};
            }
            return fresh;
        }
        wipeBytes(fresh);
        if (errno != EEXIST) {
            setCipherError(error, QStringLiteral("The key file %1 cannot be made.").arg(path));
            return {};
        }
        if (::lstat(native.constData(), &info) != 0) {
            setCipherError(error, QStringLiteral("The key file %1 cannot be read.").arg(path));
            return {};
        }
    }
    // A key that others may read, or that is not a plain file of ours, is not used.
    if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        setCipherError(error,
                       QStringLiteral("The key file %1 is not a private file of the user (mode 0600).").arg(path));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setCipherError(error, QStringLiteral("The key file %1 cannot be read.").arg(path));
        return {};
    }
    // Asks for 33 bytes so that a longer file shows up as the wrong size instead of passing with
    // its first 32.
    QByteArray bytes = file.read(kKeyBytes + 1);
    if (bytes.size() != kKeyBytes) {
        wipeBytes(bytes);
        setCipherError(error, QStringLiteral("The key file %1 does not hold a key.").arg(path));
        return {};
    }
    return bytes;
}

QString ConnectionSecretCipher::seal(const QString& secret, const QString& context, QString* error) const
{
    QByteArray keyBytes = key(true, error);
    if (keyBytes.isEmpty())
        return {};
    QByteArray plain = secret.toUtf8();
    const QByteArray aad = context.toUtf8();
    // An 8-byte secret gives 12 + 8 + 16 = 36 bytes, which is 48 base64 characters after the
    // prefix.
    QByteArray out(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* body = nonce + kNonceBytes;
    // Each seal needs a fresh nonce: GCM loses its protection when one nonce serves twice under
    // the same key.
    bool ok = RAND_bytes(nonce, kNonceBytes) == 1;
    CipherContext cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    int total = 0;
    // The order matters: cipher, nonce length, key and nonce, then the context (a null output
    // marks it as data to authenticate only), then the secret. The chain stops at the first
    // failure.
    ok = ok && cipher
        && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && EVP_EncryptInit_ex(cipher.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(keyBytes.constData()),
                              nonce) == 1
        && EVP_EncryptUpdate(cipher.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.constData()),
                             int(aad.size())) == 1
        && EVP_EncryptUpdate(cipher.get(), body, &length, reinterpret_cast<const unsigned char*>(plain.constData()),
                             int(plain.size())) == 1;
    total = length;
    ok = ok && EVP_EncryptFinal_ex(cipher.get(), body + total, &length) == 1;
    total += length;
    // GCM has a tag to give only after the final step.
    ok = ok && total == plain.size()
        && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, body + total) == 1;
    wipeBytes(keyBytes);
    wipeBytes(plain);
    if (!ok) {
        setCipherError(error, QStringLiteral("The secret could not be encrypted."));
        return {};
    }
    return QLatin1String(kSealPrefix) + QString::fromLatin1(out.toBase64());
}

bool ConnectionSecretCipher::open(const QString& sealed, const QString& context, QString* secret, QString* error) const
{
    if (!isSealed(sealed)) {
        setCipherError(error, QStringLiteral("The stored secret is not encrypted."));
        return false;
    }
    const QByteArray data = QByteArray::fromBase64(sealed.mid(int(std::strlen(kSealPrefix))).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    // Malformed base64 decodes to nothing and fails here too. The least that passes is 28 bytes, a
    // nonce and a tag; with fewer, bodySize would be negative.
    if (data.size() < kNonceBytes + kTagBytes) {
        setCipherError(error, QStringLiteral("The stored secret is damaged."));
        return false;
    }
    // No key is made here, since a new one could not open an existing seal.
    QByteArray keyBytes = key(false, error);
    if (keyBytes.isEmpty())
        return false;
    const QByteArray aad = context.toUtf8();
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* body = nonce + kNonceBytes;
    const int bodySize = int(data.size()) - kNonceBytes - kTagBytes;
    QByteArray tag = data.right(kTagBytes);
    QByteArray plain(bodySize, '\0');
    CipherContext cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    int total = 0;
    bool ok = cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(keyBytes.constData()),
                              nonce) == 1
        && EVP_DecryptUpdate(cipher.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.constData()),
                             int(aad.size())) == 1
        && EVP_DecryptUpdate(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, body, bodySize) == 1;
    total = length;
    // The tag must be set before the final step, which checks it against the context and cipher
    // text. Until that succeeds plain holds unverified bytes, so on failure they are wiped and not
    // handed out.
    ok = ok && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
        && EVP_DecryptFinal_ex(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &length) == 1;
    wipeBytes(keyBytes);
    if (!ok) {
        wipeBytes(plain);
        setCipherError(error, QStringLiteral("The stored secret cannot be decrypted (altered, or made with another key)."));
        return false;
    }
    if (secret)
        *secret = QString::fromUtf8(plain);
    wipeBytes(plain);
    return true;
}

} // namespace ui::param::model
