// The assistant service as a local program (zyvassistantservice): JSON lines over TCP on 127.0.0.1.
// A client first presents the signed-in user's token ("hello"), which the service checks at the account
// service's /userinfo; then each message of the user is matched against the rules (regular expressions,
// tried in order) and the first rule's steps run: ask the client for a workspace resource, reply with a
// Markdown text filled from what came back, ask for actions. It is rule-based and deterministic; it runs
// nothing it receives. With a record folder it keeps every line it received (the token masked).
// docs/formats/assistant-protocol.md describes the lines and the rules file.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QUrl>

class QNetworkAccessManager;
class QTcpServer;
class QTcpSocket;

class AssistantService : public QObject
{
    Q_OBJECT

public:
    struct Rule
    {
        QRegularExpression match;
        QJsonArray steps;
    };

    AssistantService(const QList<Rule>& rules, const QString& fallback, const QUrl& accountService,
                     const QString& recordFolder, QObject* parent = nullptr);

    // Reads the rules file; false with the reason when it cannot be used.
    static bool readRules(const QString& path, QList<Rule>* rules, QString* fallback, QString* error);

    bool listen();
    quint16 port() const;

    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

private:
    struct Session
    {
        bool welcomed = false;
        bool checking = false;
        QByteArray buffer;
        // The steps of the rule being answered, where they stopped to wait for a resource.
        QJsonArray steps;
        int next = 0;
        QStringList captures;
        QHash<QString, QString> values;
        int waitingFor = 0;
        int lastRequest = 0;
    };

    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const QJsonObject& message);
    void checkToken(QTcpSocket* socket, const QString& token);
    void runSteps(QTcpSocket* socket);
    QString fill(const Session& session, const QString& text) const;
    void send(QTcpSocket* socket, const QJsonObject& message);
    void record(const QByteArray& line) const;

    QList<Rule> rules_;
    QString fallback_;
    QUrl accountService_;
    QString recordFolder_;
    QTcpServer* server_ = nullptr;
    QNetworkAccessManager* network_ = nullptr;
    QHash<QTcpSocket*, Session> sessions_;
};
