// The local ZYV Corvix server (zyvcorvix, built beside the benchmarks) of a benchmark: started over a
// temporary store seeded with the given records, found through the server file it writes once it listens,
// connected as the client's server, and ended by its process id when this goes.
#pragma once
#include "server/manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

class BenchCorvixServer
{
public:
    BenchCorvixServer() = default;
    BenchCorvixServer(const BenchCorvixServer&) = delete;
    BenchCorvixServer& operator=(const BenchCorvixServer&) = delete;
    ~BenchCorvixServer()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_.processId()), SIGTERM);
        process_.waitForFinished(5000);
    }

    // Starts the server over `state` and connects the client to it as `user`; false (said on stderr) when it
    // does not come up.
    bool start(const QJsonObject& state, const QString& user)
    {
        const QString store = dir_.filePath(QStringLiteral("store"));
        QDir().mkpath(store);
        QFile records(store + QStringLiteral("/state.json"));
        if (!records.open(QIODevice::WriteOnly) || records.write(QJsonDocument(state).toJson()) < 0)
            return false;
        records.close();
        process_.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zyvcorvix")),
                       {QStringLiteral("--store"), store});
        if (!process_.waitForStarted(10000)) {
            std::fprintf(stderr, "zyvcorvix did not start (build it beside the benchmark)\n");
            return false;
        }
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); process_.waitForFinished(20)) {
            QFile file(store + QStringLiteral("/corvix.json"));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            const int port = o.value(QStringLiteral("port")).toInt();
            if (port <= 0)
                continue;
            url_ = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
            corvix_rest_api::Manager::instance()->setConnection({url_.toString(), user, 0},
                                                                 o.value(QStringLiteral("token")).toString().toLatin1());
            return true;
        }
        std::fprintf(stderr, "zyvcorvix wrote no server file in time\n");
        return false;
    }

    QUrl url() const { return url_; }
    qint64 pid() const { return process_.processId(); }
    QString storeFolder() const { return dir_.filePath(QStringLiteral("store")); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QUrl url_;
};
