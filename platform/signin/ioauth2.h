// The OAuth 2 client of a web service. authorize() renews the sign-in of a connection from its refresh
// token at the service's token address; a connection without a refresh token is signed in afresh through
// the browser: an authorisation code with an S256 proof key (PKCE) and a random state, the service's
// authorisation page opened in the system browser (QZYVOpenUrl), the redirect taken by a listener on
// 127.0.0.1 at a port the system chooses, at most browserTimeoutMs() of waiting (the user may cancel),
// then the code exchanged for the tokens. Service addresses are https (certificates checked) or http on
// the loopback only. apply() hands the new tokens to the connection, whose store seals them. Tokens and
// codes stay in memory and are never logged; errors name the service and the reason, never a token.
#pragma once

#include "connections/izyvnamedconnection.h"
#include "connections/izyvoauthv2webservice.h"
#include "toolkit/expected.h"
#include "toolkit/throwable.h"

#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

#include <memory>

class QWidget;

namespace auth {

class IOAuth2
{
public:
    enum class Status { Authorized };
    // The longest wait for one answer of the token address.
    static constexpr int kTimeoutMs = 30000;
    // The client the product signs in with where a web service uses the product's own client.
    static const QString kDefaultClientId;
    // Where the redirect is taken when the service names no loopback redirect address of its own.
    static const QString kDefaultRedirectPath;

    static std::unique_ptr<IOAuth2> make(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget);

    // With a refresh token: renews the sign-in from it. Without one, or when the service no longer takes
    // it (invalid_grant: expired or revoked), signs in through the browser.
    vxk::dll::expected<Status, vxk::Exception> authorize(const QString& refreshToken);
    // The tokens of the last successful authorize() into the connection.
    void apply(ui::param::model::IZYVOAuthV2Connection& connection) const;

    // How long a browser sign-in waits for the browser's answer (five minutes unless changed; tests
    // shorten it).
    static int browserTimeoutMs();
    static void setBrowserTimeoutMs(int ms);
    // Whether a browser sign-in is waiting for its answer now (scripted input waits for it to end).
    static bool isSigningIn();

private:
    IOAuth2(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget);

    vxk::dll::expected<Status, vxk::Exception> refresh(const QString& refreshToken);
    vxk::dll::expected<Status, vxk::Exception> signInWithBrowser();
    // Posts the form to the token address and takes the tokens of its answer; the reason when it fails.
    QString requestTokens(QUrlQuery form);
    QString clientId() const;

    ui::param::model::IZYVOAuthV2WebService service_;
    QWidget* widget_;
    QString accessToken_;
    QString refreshToken_;
    QString lastErrorCode_; // the service's error code of the last refused token request
};

} // namespace auth
