// Which server addresses the client may speak to: any https address (its certificate is verified), and
// http only to this computer (127.0.0.0/8, ::1, localhost), so that a token never crosses a network in
// clear. An address is checked before any request is made.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace corvix_rest_api {

class ServerAddress
{
public:
    // Empty when the client may use the address; otherwise the message for the user, e.g. "Use an https
    // address for a server on another computer." for http to another host.
    static QString problem(const QUrl& address);
    static QString problem(const QString& address) { return problem(parse(address)); }

    // The typed address as a URL: surrounding blanks dropped, no user name or password, no query or
    // fragment, no trailing "/".
    static QUrl parse(const QString& address);

    static bool isLoopbackHost(const QString& host);
    // Same scheme, host and port: the token of one is never sent to the other.
    static bool sameOrigin(const QUrl& a, const QUrl& b);
};

} // namespace corvix_rest_api
