/*
 * Seals and opens single secret strings with ConnectionSecretCipher, always under one fixed
 * context. Each direction first asks isSealed() and hands back a value that is already in the
 * wanted form, so sealing twice gives one seal. The free functions at the end lead to seal() with
 * the settings folder and without an error text.
 */
#include "embeddedsecret.h"

#include "connectionsecretcipher.h"

#include "uicore/settingsmanager.h"

namespace ui::param::model {

// Sealing and opening must pass the same context, so changing this text would cut off the values
// already sealed in workspaces.
const QString EmbeddedSecret::kContext = QStringLiteral("embedded-secret");

namespace {

QString keyFolder(const QString& folder)
{
    return folder.isEmpty() ? ui::core::SettingsManager::instance()->settingsDirectory() : folder;
}

} // namespace

std::optional<QString> EmbeddedSecret::seal(const QString& secret, const QString& folder, QString* error)
{
    // Nothing to keep secret in an empty value; a sealed one stays as it is.
    if (secret.isEmpty() || ConnectionSecretCipher::isSealed(secret))
        return secret;
    QString reason;
    const QString sealed = ConnectionSecretCipher(keyFolder(folder)).seal(secret, kContext, &reason);
    // An empty answer can only mean failure here, because an empty secret has already returned
    // above.
    if (sealed.isEmpty()) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return sealed;
}

std::optional<QString> EmbeddedSecret::open(const QString& text, const QString& folder, QString* error)
{
    if (!ConnectionSecretCipher::isSealed(text))
        return text;
    QString secret;
    QString reason;
    if (!ConnectionSecretCipher(keyFolder(folder)).open(text, kContext, &secret, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return secret;
}

} // namespace ui::param::model

namespace ui::core {

std::optional<QString> rsaEncrypt(const QString& text)
{
    return ui::param::model::EmbeddedSecret::seal(text);
}

} // namespace ui::core

namespace ui::param::def {

std::optional<QString> rsaPasswordEncrypt(const QString& text, bool embed)
{
    Q_UNUSED(embed)
    return ui::param::model::EmbeddedSecret::seal(text);
}

} // namespace ui::param::def
