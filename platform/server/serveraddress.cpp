/*
 * Parses what a user typed as a server address, judges whether it may be used and compares two
 * addresses by origin. problem() takes a URL, normally one from parse(), and an invalid text
 * reaches it as an empty URL that gets the "Enter the server's address" message. Nothing here
 * keeps state or looks up a host name.
 */
#include "serveraddress.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QHostAddress>

namespace corvix_rest_api {

QUrl ServerAddress::parse(const QString& address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return QUrl();
    url = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    if (url.path() == QLatin1String("/"))
        url.setPath(QString());
    return url;
}

bool ServerAddress::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host that is not a literal IP address gives a null QHostAddress, so any name but localhost
    // counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString ServerAddress::problem(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QCoreApplication::translate("corvix_rest_api::ServerAddress",
                                           "Enter the server's address as https://host, or http://127.0.0.1:port for a "
                                           "server on this computer.");
    if (scheme == QLatin1String("http") && !isLoopbackHost(address.host()))
        return QCoreApplication::translate("corvix_rest_api::ServerAddress",
                                           "Use an https address for a server on another computer.");
    return QString();
}

bool ServerAddress::sameOrigin(const QUrl& a, const QUrl& b)
{
    const int defaultPort = a.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

} // namespace corvix_rest_api
