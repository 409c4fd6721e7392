// The account service of the suite as a local program (zyvaccountservice): an HTTP/1.1 service on
// 127.0.0.1 that signs the users of a users file in through a login form in the browser and hands the
// signed-in program a bearer token (authorisation code with an S256 proof key). Codes are single-use and
// short-lived, tokens are random and kept in memory only; neither is ever written to a log.
// docs/formats/account-service.md describes the endpoints and the users file.
#pragma once

#include "localhttp/loopbackhttpservice.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrlQuery>

class QTcpSocket;

class AccountService : public LoopbackHttpService
{
    Q_OBJECT

public:
    struct User
    {
        QString login;
        QString passwordHash; // Argon2id, encoded form
        QString name;
        QString organisation;
        bool assistant = false;
        bool assistantContext = false;
    };

    // One parsed request.
    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    // One answer.
    struct Reply
    {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
        QByteArray location;
    };

    AccountService(const QList<User>& users, const QString& clientId, QObject* parent = nullptr);

    // Reads the users file (a JSON array of users); false with the reason when it cannot be used.
    static bool readUsers(const QString& path, QList<User>* users, QString* error);
    // Adds the user to the users file (made when missing), or gives a user of that login the new password
    // (and the name, organisation and permissions given); the file is written whole, atomically, mode 0600.
    // False with the reason when the password is empty or cannot be hashed, or the file cannot be used.
    static bool addUser(const QString& path, User user, const QByteArray& password, QString* error);
    // The encoded Argon2id hash of a password, with a fresh random salt; empty with the reason on failure.
    static QString hashPassword(const QByteArray& password, QString* error);

    // The users file the service was started with: read again when it changed since, before a sign-in, so
    // that users added while it runs can sign in (a file that cannot be used then keeps the users known).
    void setUsersFile(const QString& path);

    // How long a code stays good (60 s unless changed).
    void setCodeLifetime(int ms) { codeLifetimeMs_ = ms; }

    // The answer to one request, without the network (the socket handler and tests use it).
    Reply handle(const Request& request);

    static constexpr int kMaxRequestBytes = 64 * 1024;

private:
    struct PendingCode
    {
        QString login;
        QString challenge;
        QString redirectUri;
        QDeadlineTimer expiry;
    };

    QByteArray refusal(Refusal why) const override;
    void respond(QTcpSocket* socket, const LoopbackHttpService::Request& raw) override;

    Reply authorizeForm(const QUrlQuery& query, const QString& problem, int status = 200) const;
    Reply authorize(const Request& request);
    Reply token(const Request& request);
    Reply userInfo(const Request& request) const;
    Reply revoke(const Request& request);
    const User* userFor(const QString& login) const;
    static Reply jsonError(int status, const QString& error);

    void reloadUsersWhenChanged();

    QList<User> users_;
    QString usersFile_;
    QDateTime usersFileTime_;
    qint64 usersFileSize_ = -1;
    QString clientId_;
    int codeLifetimeMs_ = 60 * 1000;
    QHash<QString, PendingCode> codes_;
    QHash<QString, QString> tokens_; // token -> login
};
