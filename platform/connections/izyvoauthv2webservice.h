// A web service that OAuth 2 connections sign in to: its name, whether it uses the product's own client
// or the user's, the user's client identifier and secret, the redirect address, and the service's
// authorisation and token addresses. Web services are kept in "webservices.json" in the product's
// settings folder (docs/formats/named-connections.md), the client secret sealed like a connection's.
#pragma once

#include <QString>

#include <memory>

namespace ui::param::model {

class IZYVOAuthV2WebService
{
public:
    QString name;
    bool defaultClient = true;
    QString clientId;
    QString clientSecret; // opened; held only in memory
    QString redirectUri;
    QString authorizationUrl;
    QString tokenUrl;

    bool usesDefaultClient() const { return defaultClient; }
    QString getClientId() const { return clientId; }
    QString getClientSecret() const { return clientSecret; }
    QString getRedirectUri() const { return redirectUri; }

    // The service of that name in `folder` (the settings folder when empty); null when there is none,
    // the file cannot be read or its client secret does not open.
    static std::unique_ptr<IZYVOAuthV2WebService> find(const QString& name, const QString& folder = QString());
    // Adds or replaces the service in `folder`'s file, its client secret sealed; false, with `error`
    // set and nothing written, when the secret cannot be sealed or the file cannot be written.
    static bool store(const IZYVOAuthV2WebService& service, const QString& folder, QString* error);
};

} // namespace ui::param::model
