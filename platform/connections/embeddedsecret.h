// Secrets that a workspace carries itself (a dataset's embedded password, token or client secret): the
// value is stored sealed by ConnectionSecretCipher under the user's key, bound to the secret's kind,
// and opened only where it is used (the engine reads the dataset). The names are those the callers
// ask for; the seal is the same AES-256-GCM as the connection store's. A seal that cannot be made
// answers nothing: the caller stops, it never stores the value in clear.
#pragma once

#include <QString>

#include <optional>

namespace ui::param::model {

class EmbeddedSecret
{
public:
    static const QString kContext; // "embedded-secret"
    // The sealed text; an already sealed value is answered as it is. Nothing, with `error` set, when
    // it cannot be sealed. `folder`: the key's folder (the settings folder when empty).
    static std::optional<QString> seal(const QString& secret, const QString& folder = QString(), QString* error = nullptr);
    // The secret of a sealed text; a text that is not sealed is answered unchanged. Nothing, with
    // `error` set (never holding the secret), when a seal does not open.
    static std::optional<QString> open(const QString& text, const QString& folder = QString(), QString* error = nullptr);
};

} // namespace ui::param::model

namespace ui::core {
// The sealed form of a secret for a workspace, or nothing when it cannot be sealed.
std::optional<QString> rsaEncrypt(const QString& text);
} // namespace ui::core

namespace ui::param::def {
// The same for a password-like value (a client secret); `embed` true.
std::optional<QString> rsaPasswordEncrypt(const QString& text, bool embed);
} // namespace ui::param::def
