// The tests' web service behind an OAuth 2 connection, as a real HTTP service on 127.0.0.1 that runs on a
// thread of its own (so that it answers while the test waits on a program it started). It signs the
// browser in at once (GET /authorize answers with the redirect), hands out tokens for a code with a
// matching S256 proof key, redirect address and client (POST /token, also for a refresh token), and
// serves resources to holders of a token it issued or was given (GET /data/<name>, bearer tokens).
// requests() lists what it was asked (method, path, status; never a query, code or token).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QThread;

namespace zyvtest {

class OAuthStandIn
{
public:
    struct Options
    {
        QString clientId = QStringLiteral("zyv-desktop");
        QString clientSecret; // checked when not empty
        bool deny = false;       // the user refuses: the redirect carries error=access_denied
        bool wrongState = false; // the redirect carries a state of its own
    };

    OAuthStandIn();
    explicit OAuthStandIn(const Options& options);
    ~OAuthStandIn();

    // Listens on 127.0.0.1 at a port the system chooses; false when it cannot.
    bool start();
    QUrl url() const;
    QString authorizationUrl() const { return url().toString() + QStringLiteral("/authorize"); }
    QString tokenUrl() const { return url().toString() + QStringLiteral("/token"); }

    void addResource(const QString& name, const QByteArray& body, const QByteArray& contentType = "application/json");
    void addToken(const QString& token);

    QStringList requests() const;
    QString lastAccessToken() const;
    QString lastRefreshToken() const;
    // The redirect address of the last authorisation request.
    QString lastRedirectUri() const;

    struct State; // shared with the service's thread

private:
    std::shared_ptr<State> state_;
    QThread* thread_ = nullptr;
    QObject* server_ = nullptr;
};

} // namespace zyvtest
