// The local server (zyvcorvix) of a test, as the real program: started over a temporary store (seeded with
// records when the test gives them), found through the server file it writes once it listens, and ended
// by its process id when the fixture goes.
#pragma once

#include "zyvfilesizelimit.h"
#include "zyvtest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <sys/types.h>

namespace zyvtest {

class CorvixServer
{
public:
    CorvixServer() = default;
    CorvixServer(const CorvixServer&) = delete;
    CorvixServer& operator=(const CorvixServer&) = delete;
    ~CorvixServer() { stop(); }

    // Starts the server; `state` is written as the store's records first (docs/formats/corvix-server.md),
    // `fault` asks for a misbehaving server ("malformed-json", "truncated-content", "slow",
    // "trickled-content"), a file size limit gives it a full disk past that many bytes and an open-file
    // limit few descriptors. False, with error(), when it does not come up.
    bool start(const QJsonObject& state = {}, const QString& fault = QString(), qint64 fileSizeLimit = 0,
               qint64 openFileLimit = 0)
    {
        stop();
        if (!state.isEmpty()) {
            QFile file(storeFolder() + QStringLiteral("/state.json"));
            if (!QDir().mkpath(storeFolder()) || !file.open(QIODevice::WriteOnly)
                || file.write(QJsonDocument(state).toJson()) < 0) {
                error_ = QStringLiteral("cannot seed the store");
                return false;
            }
        }
        const QString serverFile = storeFolder() + QStringLiteral("/corvix.json");
        QFile::remove(serverFile);
        QStringList arguments{QStringLiteral("--store"), storeFolder()};
        if (!fault.isEmpty())
            arguments << QStringLiteral("--fault") << fault;
        process_.setProgram(QDir(binDir()).filePath(QStringLiteral("zyvcorvix")));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setChildProcessModifier({});
        limitResources(process_, rlim_t(fileSizeLimit), rlim_t(openFileLimit));
        process_.start();
        if (!process_.waitForStarted(10000)) {
            error_ = QStringLiteral("zyvcorvix did not start");
            return false;
        }
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            QFile file(serverFile);
            if (file.open(QIODevice::ReadOnly)) {
                const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
                const int port = o.value(QStringLiteral("port")).toInt();
                if (port > 0) {
                    url_ = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
                    token_ = o.value(QStringLiteral("token")).toString().toLatin1();
                    return true;
                }
            }
            if (process_.state() == QProcess::NotRunning) {
                error_ = QStringLiteral("zyvcorvix ended with %1").arg(process_.exitCode());
                return false;
            }
            process_.waitForFinished(20);
        }
        error_ = QStringLiteral("zyvcorvix wrote no server file in time");
        return false;
    }

    // Ends the server by its process id and waits for it.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        const qint64 pid = process_.processId();
        if (pid > 0)
            ::kill(pid_t(pid), SIGTERM);
        if (!process_.waitForFinished(5000)) {
            ::kill(pid_t(pid), SIGKILL);
            process_.waitForFinished(5000);
        }
    }

    bool isRunning() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }
    QUrl url() const { return url_; }
    QByteArray token() const { return token_; }
    QString storeFolder() const { return dir_.filePath(QStringLiteral("store")); }
    QString error() const { return error_; }

    // The store's records as the server last wrote them.
    QJsonObject state() const
    {
        QFile file(storeFolder() + QStringLiteral("/state.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QUrl url_;
    QByteArray token_;
    QString error_;
};

} // namespace zyvtest
