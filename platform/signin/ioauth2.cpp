#include "ioauth2.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace auth {

namespace {

bool allowedTokenUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http")
        && (host.isLoopback() || url.host() == QLatin1String("localhost"));
}

} // namespace

IOAuth2::IOAuth2(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget)
    : service_(service),
      widget_(widget)
{ }

std::unique_ptr<IOAuth2> IOAuth2::make(const ui::param::model::IZYVOAuthV2WebService& service, QWidget* widget)
{
    return std::unique_ptr<IOAuth2>(new IOAuth2(service, widget));
}

vxk::dll::expected<IOAuth2::Status, vxk::Exception> IOAuth2::authorize(const QString& refreshToken)
{
    using Failure = vxk::dll::unexpected<vxk::Exception>;
    if (refreshToken.isEmpty())
        return Failure(vxk::Exception(QStringLiteral("The web service '%1' needs a sign-in through the browser.").arg(service_.name)));
    const QUrl url(service_.tokenUrl);
    if (!allowedTokenUrl(url))
        return Failure(vxk::Exception(QStringLiteral("The token address of web service '%1' is not https.").arg(service_.name)));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), refreshToken);
    if (!service_.usesDefaultClient()) {
        form.addQueryItem(QStringLiteral("client_id"), service_.clientId);
        if (!service_.clientSecret.isEmpty())
            form.addQueryItem(QStringLiteral("client_secret"), service_.clientSecret);
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.post(request, form.query(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(kTimeoutMs);
    loop.exec();
    const QByteArray body = reply->readAll();
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString reason = reply->errorString();
    reply->deleteLater();
    if (failed)
        return Failure(vxk::Exception(QStringLiteral("The web service '%1' did not renew the sign-in: %2").arg(service_.name, reason)));
    const QJsonObject answer = QJsonDocument::fromJson(body.left(1024 * 1024)).object();
    const QString access = answer.value(QStringLiteral("access_token")).toString();
    if (access.isEmpty())
        return Failure(vxk::Exception(QStringLiteral("The web service '%1' answered no access token.").arg(service_.name)));
    accessToken_ = access;
    refreshToken_ = answer.value(QStringLiteral("refresh_token")).toString();
    return Status::Authorized;
}

void IOAuth2::apply(ui::param::model::IZYVOAuthV2Connection& connection) const
{
    if (!accessToken_.isEmpty())
        connection.setTokens(accessToken_, refreshToken_);
}

} // namespace auth
