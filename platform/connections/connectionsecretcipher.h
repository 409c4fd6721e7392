// Keeps the secrets of named connections (passwords, tokens) out of the clear. Each secret is sealed
// with AES-256-GCM under a random key of the user's, kept in a file only the user may read (mode 0600)
// in the product's settings folder and made on first use; the sealed form carries its own random nonce
// and the authentication tag, bound to the connection and secret it belongs to, so a value moved to
// another connection or altered does not open. Any failure (no randomness, a key file others may read,
// a broken seal) is an error with a reason that never contains the secret; nothing falls back to clear
// text. GUI or worker thread; one key file per folder.
#pragma once

#include <QByteArray>
#include <QString>

namespace ui::param::model {

class ConnectionSecretCipher
{
public:
    // The key lives in `folder` (created when missing).
    explicit ConnectionSecretCipher(const QString& folder);

    // The key file's path.
    QString keyFile() const;

    // The sealed text of a secret ("zyvgcm1:" and base64 of nonce, cipher text and tag), bound to
    // `context`; empty, with `error` set, on failure.
    QString seal(const QString& secret, const QString& context, QString* error) const;
    // The secret of a sealed text made for the same context; false, with `error` set, when the text is
    // not a seal, was altered, belongs to another context or the key is not the one it was made with.
    bool open(const QString& sealed, const QString& context, QString* secret, QString* error) const;
    static bool isSealed(const QString& text);

private:
    // The 32 key bytes, made and stored on first use; empty, with `error` set, on failure.
    QByteArray key(bool create, QString* error) const;

    QString folder_;
};

} // namespace ui::param::model
