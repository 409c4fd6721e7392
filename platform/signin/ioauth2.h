// The OAuth 2 client of a web service: authorize() renews the sign-in of a connection from its refresh
// token at the service's token address (https with certificates checked, or http on the loopback only),
// waiting at most kTimeoutMs; apply() hands the new tokens to the connection. Tokens stay in memory and
// are never logged; errors name the service and the reason, never a token. Signing in afresh through the
// browser, for a connection without a refresh token, is not offered by this client: it answers an error.
#pragma once

#include "connections/izyvnamedconnection.h"
#include "connections/izyvoauthv2webservice.h"
#include "toolkit/expected.h"
#include "toolkit/throwable.h"

#include <QString>

#include <memory>

class QWidget;

namespace auth {

class IOAuth2
{
public:
    enum class Status { Authorized };
    static constexpr int kTimeoutMs = 30000;

    static std::unique_ptr<IOAuth2> make(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget);

    vxk::dll::expected<Status, vxk::Exception> authorize(const QString& refreshToken);
    // The tokens of the last successful authorize() into the connection.
    void apply(ui::param::model::IZYVOAuthV2Connection& connection) const;

private:
    IOAuth2(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget);

    ui::param::model::IZYVOAuthV2WebService service_;
    QWidget* widget_;
    QString accessToken_;
    QString refreshToken_;
};

} // namespace auth
