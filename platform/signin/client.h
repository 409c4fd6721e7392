// The sign-in client's end of a browser sign-in: hands the redirect URL that the browser received to the
// sign-in of this user that waits for it (auth::RedirectListener), over a local socket only this user
// can open. Only URLs of the registered scheme, of bounded length, are sent; the URL carries the
// sign-in's code, so it is never logged or shown.
#pragma once

#include <QString>
#include <QUrl>

namespace auth {

class Client
{
public:
    // Longest URL sent (and accepted by the listener), in bytes of its encoded form.
    static constexpr int kMaxUrlLength = 4096;
    // How long the waiting sign-in may take to connect and to answer.
    static constexpr int kTimeoutMs = 5000;

    Client();

    // The URL scheme the desktop hands to the redirect handler: the setting "SignIn/RedirectScheme",
    // "zyv-auth" by default.
    static QString registeredScheme();
    // The local socket the waiting sign-in listens on: in this user's private runtime folder.
    static QString socketPath();

    // Whether the URL may be sent at all: valid, of the registered scheme, not too long.
    static bool isSendable(const QUrl& url);

    // Delivers the whole URL, unchanged, to the waiting sign-in; true when that sign-in took it. False
    // when the URL is not sendable, no sign-in waits, or it refused the URL (another sign-in's state).
    bool sendAuthURL(const QUrl& url);
};

} // namespace auth
